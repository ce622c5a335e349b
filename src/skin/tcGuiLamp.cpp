// tcGuiLamp: defaults and the appearance copied by "inherit".
#include "skin/tcGuiLamp.h"

tcGuiLamp::tcGuiLamp(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiLamp)
{
    m_width = 16;
    m_height = 16;
    m_text_x = 20;
    m_text_y = 0;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiLamp::copy_class_fields(const tcGuiObject& source)
{
    m_image = static_cast<const tcGuiLamp&>(source).m_image;
}
