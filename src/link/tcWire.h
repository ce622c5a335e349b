// Wire forms of the model's records: the 160-byte summary entry, parameter entry values, and the frames
// that carry whole parameter sets and summaries. Shared by the console's link and the unit's side.
#pragma once

#include "link/tcMessages.h"
#include "model/tcParamSet.h"
#include "model/tcPresetSummary.h"

class tcSettings;

// Writes the summary entry for `slot`; the two opaque blocks go out complemented byte by byte.
void summary_to_wire(const tcPresetSummary& summary, uint8_t slot, uint8_t* entry);
// Replaces name through sg_flag of `out` from an entry (opaque blocks complemented back). The name is
// taken up to its first NUL, at most 40 characters, NUL padded; `spare` does not travel and is kept.
void summary_from_wire(const uint8_t* entry, tcPresetSummary& out);

// The 4-byte value of a parameter entry: IEEE-754 single for a float parameter, the 32-bit integer for
// an integer parameter, 0 or 1 for a flag. `type` is the id's type in its table (1, 2, 3).
uint32_t wire_value(const tcParamSet& set, uint16_t id, uint8_t type);
// Applies a received entry value with `source`. Answers 1 changed, 0 unchanged, -1 skipped (unknown type,
// or a float that is not a finite number).
int apply_wire_value(tcParamSet& set, uint16_t id, uint8_t type, uint32_t value, int source);

// PSET_MSG part `part` (1-based) of `parts` for `slot`: the processor parameters from table position
// (part - 1) * 100 on, at most 100; always 812 bytes.
int build_preset_part(tcFrame& f, uint8_t slot, const tcSettings& set, int part, int parts);
// Number of PSET_MSG parts a whole processor set takes (96 parameters: 1).
int preset_part_count();
// PSET_SUM_MSG with one entry for `slot`; 808 bytes.
int build_preset_summary(tcFrame& f, uint8_t slot, const tcPresetSummary& summary);
// SETTINGS_INFO_MSG for `processor`; 168 bytes, entry slot number 0.
int build_settings_info(tcFrame& f, uint8_t processor, const tcPresetSummary& summary);
