// tcPresetList: an ordered list of presets, each a summary with its own parameter set; the unit of copy,
// paste and drag and drop in the preset library. The list owns the sets of its items.
#pragma once

#include "model/tcPresetSummary.h"
#include "model/tcSettings.h"

#include <memory>

struct tcPresetListItem
{
    tcPresetSummary summary;
    std::unique_ptr<SETTINGS> settings;
    tcPresetListItem* next = nullptr; // owned by the list
};

class tcPresetList
{
public:
    tcPresetList() = default;
    tcPresetList(const tcPresetList&) = delete;
    tcPresetList& operator=(const tcPresetList&) = delete;
    ~tcPresetList();

    // A new item with a copy of the summary and a new set filled from set by copy_params (options 0);
    // with no set the new set keeps its defaults. Answers the item.
    tcPresetListItem* append(const tcPresetSummary& summary, const tcSettings* set);
    // The n-th item (from 0), or none.
    tcPresetListItem* item(int n) const;
    void clear();

    int count() const { return m_count; }
    tcPresetListItem* head() const { return m_head; }
    tcPresetListItem* tail() const { return m_tail; }

private:
    tcPresetListItem* m_head = nullptr;
    tcPresetListItem* m_tail = nullptr;
    int m_count = 0;
};
