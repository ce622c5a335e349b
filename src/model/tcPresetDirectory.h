// tcPresetDirectory: the summaries of the unit's 80 preset slots (0 .. 79, shown as 1 .. 80), filled from
// the unit's summary messages. No lock: receive handlers only replace whole rows.
#pragma once

#include "model/tcPresetSummary.h"

class tcSettings;

class tcPresetDirectory
{
public:
    static constexpr int kSlots = 80;

    // Every row a new summary; the main window zeroes them with clear(0, kSlots) when it goes off line.
    tcPresetDirectory() = default;

    // The row of a slot, or none for a slot outside 0 .. 79.
    tcPresetSummary* row(int slot);
    const tcPresetSummary* row(int slot) const;

    // Slots outside 0 .. 79 are ignored by every operation below.
    void set_name(int slot, const char* text);
    // The row is cleared, the summary copied in, used set to 1 and the checksums computed from the set.
    void store(int slot, const tcPresetSummary& summary, const tcSettings& set);
    // Zeroes whole rows from first on, stopping at slot 79.
    void clear(int first, int count);
    void set_lock(int slot, uint8_t state);

private:
    tcPresetSummary m_rows[kSlots];
};
