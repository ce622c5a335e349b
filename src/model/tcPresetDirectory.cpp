// Preset directory: the 80 slot summaries mirrored from the unit.
#include "model/tcPresetDirectory.h"

tcPresetSummary* tcPresetDirectory::row(int slot)
{
    // Both overloads answer null outside 0 .. 79, which is how every other operation here ignores
    // bad slots.
    return slot >= 0 && slot < kSlots ? &m_rows[slot] : nullptr;
}

const tcPresetSummary* tcPresetDirectory::row(int slot) const
{
    return slot >= 0 && slot < kSlots ? &m_rows[slot] : nullptr;
}

void tcPresetDirectory::set_name(int slot, const char* text)
{
    if (tcPresetSummary* r = row(slot))
        r->set_name(text);
}

void tcPresetDirectory::store(int slot, const tcPresetSummary& summary, const tcSettings& set)
{
    tcPresetSummary* r = row(slot);
    if (!r)
        return;
    // Cleared first because copy_from leaves unit_word1, unit_word2 and both opaque blocks alone;
    // without it a stored row would keep those fields from the slot's previous preset.
    r->clear();
    r->copy_from(summary);
    r->used = 1;
    r->set_checksums(set);
}

void tcPresetDirectory::clear(int first, int count)
{
    // A negative start shortens the run instead of being skipped. Example: first -3, count 5
    // becomes first 0, count 2, so slots 0 and 1 are cleared.
    if (first < 0) {
        count += first;
        first = 0;
    }
    for (int slot = first; slot < kSlots && count > 0; ++slot, --count)
        m_rows[slot].clear();
}

void tcPresetDirectory::set_lock(int slot, uint8_t state)
{
    if (tcPresetSummary* r = row(slot))
        r->lock = state;
}
