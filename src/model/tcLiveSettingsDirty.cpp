// Live dirty flags: one mutex and 96 flags per processor.
#include "model/tcLiveSettingsDirty.h"

// A count of zero or less gives no entries, so every later call finds no entry and does nothing;
// each entry's flags start at zero from the Entry member initializer.
tcLiveSettingsDirty::tcLiveSettingsDirty(int count)
    : m_entries(std::make_unique<Entry[]>(count > 0 ? count : 0)), m_count(count > 0 ? count : 0)
{}

tcLiveSettingsDirty::~tcLiveSettingsDirty() = default;

// Answers none for a negative processor or one not below m_count; a const method can hand out a
// writable Entry because the entries live behind m_entries, not in the object itself.
tcLiveSettingsDirty::Entry* tcLiveSettingsDirty::entry(int processor) const
{
    return processor >= 0 && processor < m_count ? &m_entries[processor] : nullptr;
}

void tcLiveSettingsDirty::mark(int processor, uint16_t id)
{
    Entry* e = entry(processor);
    // An id outside the processor table, such as the global 0x8001, maps to -1 here, so the call
    // returns without locking.
    const int i = param_index(id);
    if (!e || i < 0)
        return;
    tcMutexLocker hold(e->mutex);
    e->flags[i] = 1;
}

bool tcLiveSettingsDirty::test(int processor, uint16_t id) const
{
    Entry* e = entry(processor);
    const int i = param_index(id);
    if (!e || i < 0)
        return false;
    tcMutexLocker hold(e->mutex);
    return e->flags[i] != 0;
}

void tcLiveSettingsDirty::clear(int processor, uint16_t id)
{
    Entry* e = entry(processor);
    const int i = param_index(id);
    if (!e || i < 0)
        return;
    tcMutexLocker hold(e->mutex);
    e->flags[i] = 0;
}

bool tcLiveSettingsDirty::take(int processor, uint16_t id)
{
    Entry* e = entry(processor);
    const int i = param_index(id);
    if (!e || i < 0)
        return false;
    tcMutexLocker hold(e->mutex);
    const bool was = e->flags[i] != 0;
    e->flags[i] = 0;
    return was;
}
