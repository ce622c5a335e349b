// tcGuiRadioGroup and tcGuiRadioItem: defaults, membership and the appearance copied by "inherit".
#include "skin/tcGuiRadioGroup.h"

tcGuiRadioItem::tcGuiRadioItem(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiRadioItem)
{}

tcGuiObject* tcGuiRadioItem::parent_group() const
{
    return m_group;
}

tcGuiRadioGroup::tcGuiRadioGroup(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiRadioGroup)
{
    m_width = 0;
    m_height = 0;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiRadioGroup::copy_class_fields(const tcGuiObject& source)
{
    m_item_image = static_cast<const tcGuiRadioGroup&>(source).m_item_image;
}

void tcGuiRadioGroup::add_item(tcGuiRadioItem* item)
{
    item->m_group = this;
    item->m_group_name = m_name;
    m_items.push_back(item);
}
