// Tweak rules over the parameter map: applying a knob position and the fix that stops at a range edge.
#include "groups/tcTweakRules.h"

#include "model/tcParamDesc.h"
#include "model/tcSettings.h"
#include "storage/tcSgMaps.h"

#include <algorithm>
#include <cstdio>

namespace {
constexpr int kLastPosition = tcSgAdjust::kPositions - 1; // positions run 0 to 10

uint16_t tweak_id(int n)
{
    return uint16_t(kIdFirstTweak + n);
}

int position(int i)
{
    return std::clamp(i, 0, kLastPosition);
}

} // namespace

bool apply_tweak(SETTINGS& set, const tcSgMaps* maps, int n, int i, const tcTweakLog& log)
{
    const int old = position(int(set.get_int(tweak_id(n))));
    i = position(i); // the knob's range is the tweak value's range, 0 to 10
    set.set_int(tweak_id(n), uint32_t(i), kSourceOperator);
    const tcSgMapTable* table = maps ? maps->get_table(n) : nullptr;
    if (!table)
        return false;
    if (i == old)
        return true;
    if (log) {
        char line[160];
        std::snprintf(line, sizeof line, "TWEEK: %s  %d (%d)", table->name.c_str(), i, i - old);
        log(line);
    }
    for (const tcSgAdjust& a : table->adjusts) {
        if (a.type == tcSgAdjust::kAbsolute) {
            set.set_value(a.param_id, a.values[i], kSourceOperator);
        } else if (a.type == tcSgAdjust::kRelative) {
            // The preset's own offset from the curve is kept: value at old plus the curve's move.
            const float d = set.get_value(a.param_id) - a.values[old];
            set.set_value(a.param_id, a.values[i] + d, kSourceOperator);
        }
    }
    return true;
}

bool tweak_blocked(const SETTINGS& set, const tcSgMaps* maps, int n, int x)
{
    const int current = position(int(set.get_int(tweak_id(n))));
    if (x == current || !maps)
        return true;
    const tcSgMapTable* table = maps->get_table(n);
    if (!table)
        return true;
    x = position(x);
    for (const tcSgAdjust& a : table->adjusts) {
        // Only float parameters take the map's values; any other id (0 for an unknown name) is never
        // moved, so it cannot leave a range either.
        if (a.type != tcSgAdjust::kRelative || param_type(a.param_id) != 1)
            continue;
        const float v = set.get_value(a.param_id) - a.values[current] + a.values[x];
        if (v < set.get_min_value(a.param_id) || v > set.get_max_value(a.param_id))
            return true;
    }
    return false;
}

int tweak_fix(const SETTINGS& set, const tcSgMaps* maps, int n, int pos, const tcTweakLog& log)
{
    if (!tweak_blocked(set, maps, n, pos))
        return pos;
    const int old = int(set.get_int(tweak_id(n)));
    int b = pos < old ? old - 1 : pos > old ? old + 1 : pos;
    if (tweak_blocked(set, maps, n, b))
        b = old;
    if (log) {
        char line[96];
        std::snprintf(line, sizeof line, "TWEEK FIX:  pos=%d  old=%d  new=%d", pos, old, b);
        log(line);
    }
    return b;
}
