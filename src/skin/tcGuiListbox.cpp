// tcGuiListbox: defaults and the appearance copied by "inherit".
#include "skin/tcGuiListbox.h"

tcGuiListbox::tcGuiListbox(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiListbox)
{
    m_width = 50;
    m_height = 20;
    m_text_x = 0;
    m_text_y = -12;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiListbox::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiListbox&>(source);
    if (s.m_list_type != m_list_type)
        return;
    m_clickable = s.m_clickable;
    m_item_font_rec = s.m_item_font_rec;
    m_item_font = s.m_item_font;
    m_colours = s.m_colours;
    m_image = s.m_image;
}
