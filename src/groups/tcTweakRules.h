// The tweak rules: a tweak knob's position moves the parameters of its map table (apply_tweak), and the
// tweak fix keeps an operator's move from driving a relatively adjusted parameter out of its range.
#pragma once

#include <functional>

class SETTINGS;
class tcSgMaps;

// Receives each debug line ("TWEEK: ..." and "TWEEK FIX: ...").
using tcTweakLog = std::function<void(const char* line)>;

// Sets tweak value n (0x1200 + n) of the set to position i with source 2 and, when the map has table n
// and i differs from the old position, applies the table: absolute adjustments take the table's value at
// i, relative ones move by the difference of the table's values at the old and new positions. Answers
// false when there is no map (the position is still stored).
bool apply_tweak(SETTINGS& set, const tcSgMaps* maps, int n, int i, const tcTweakLog& log);

// Whether position x of knob n is refused: x is the current position, there is no map, or a relative
// adjustment of table n would leave its parameter's range.
bool tweak_blocked(const SETTINGS& set, const tcSgMaps* maps, int n, int x);

// The position an operator's move of knob n to pos comes to: pos when allowed, otherwise one step from
// the current position toward pos when that is allowed, otherwise the current position (logged).
int tweak_fix(const SETTINGS& set, const tcSgMaps* maps, int n, int pos, const tcTweakLog& log);
