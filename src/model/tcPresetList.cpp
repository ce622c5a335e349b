// Preset list: append, index and clear over a singly linked list of owned items.
#include "model/tcPresetList.h"

tcPresetList::~tcPresetList()
{
    clear();
}

tcPresetListItem* tcPresetList::append(const tcPresetSummary& summary, const tcSettings* set)
{
    auto item = std::make_unique<tcPresetListItem>();
    item->summary = summary;
    item->settings = std::make_unique<SETTINGS>();
    // With a null set copy_params answers -1 and copies nothing, so the new set keeps the defaults
    // SETTINGS built.
    tcSettings::copy_params(set, item->settings.get(), 0);
    // From here the list, not the unique_ptr, owns the item; clear deletes it.
    tcPresetListItem* raw = item.release();
    if (m_tail)
        m_tail->next = raw;
    else
        m_head = raw;
    m_tail = raw;
    ++m_count;
    return raw;
}

tcPresetListItem* tcPresetList::item(int n) const
{
    if (n < 0)
        return nullptr;
    tcPresetListItem* it = m_head;
    // Walks n links. Example: item(2) on a list of two answers null once the walk runs off the
    // tail.
    while (it && n-- > 0)
        it = it->next;
    return it;
}

void tcPresetList::clear()
{
    while (m_head) {
        // Taken before the delete, since the item's next field is gone afterwards.
        tcPresetListItem* next = m_head->next;
        delete m_head;
        m_head = next;
    }
    m_tail = nullptr;
    m_count = 0;
}
