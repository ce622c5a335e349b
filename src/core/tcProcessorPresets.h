// Presets and the current processor: storing its live settings into a unit slot, and taking a favorite
// file into it. Both work on the console's context (live sets, directory, link) and answer what they did.
#pragma once

#include "core/tcUnitOpResult.h"

class QString;
struct tcAppContext;

// Stores the current processor's live settings into unit slot (0 .. 79) under name: not with no unit
// logged in, refused when the slot is used and locked. The directory row is filled at once and the unit is
// sent the preset, its name, its summary and the processor's new summary; this does not wait for the
// unit, so the slot's outcome is "sent" (kDone), the unit's echo refreshes the row.
tcUnitOpResult save_to_slot(tcAppContext& ctx, int slot, const char* name);

// Reads the preset file whole into the current processor: every parameter is set with source 4 (so it is
// sent to the unit), the file's summary becomes the processor's summary and the unit is told. Answers the
// read's result code (kPresetSuccess, or why nothing was taken).
int take_file(tcAppContext& ctx, const QString& path);
