// tcLiveSettingsDirty: per-processor, per-parameter dirty flags of one direction, "map" (towards the unit)
// or "gui" (towards the display). Repeated changes before the listener runs cost one message or redraw.
#pragma once

#include "base/tcMutex.h"
#include "model/tcParamDesc.h"

#include <memory>

class tcLiveSettingsDirty
{
public:
    explicit tcLiveSettingsDirty(int count = 8);
    tcLiveSettingsDirty(const tcLiveSettingsDirty&) = delete;
    tcLiveSettingsDirty& operator=(const tcLiveSettingsDirty&) = delete;
    ~tcLiveSettingsDirty();

    int count() const { return m_count; }

    // Nothing happens for a processor not below count or an id outside the processor table.
    void mark(int processor, uint16_t id);
    bool test(int processor, uint16_t id) const;
    void clear(int processor, uint16_t id);
    // Test and clear in one locked step: the flag is down before the caller reads the value, so a change
    // arriving after the read marks it again and is taken by the next pass.
    bool take(int processor, uint16_t id);

private:
    struct Entry
    {
        tcMutex mutex;
        uint8_t flags[kProcessorParamCount] = {};
    };
    Entry* entry(int processor) const;

    std::unique_ptr<Entry[]> m_entries;
    int m_count;
};
