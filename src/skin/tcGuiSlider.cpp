// tcGuiSlider: defaults and the appearance copied by "inherit".
#include "skin/tcGuiSlider.h"

tcGuiSlider::tcGuiSlider(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiSlider)
{
    m_min = 0;
    m_max = 255;
    m_width = 40;
    m_height = 100;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiSlider::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiSlider&>(source);
    m_horizontal = s.m_horizontal;
    m_rail = s.m_rail;
    m_thumb = s.m_thumb;
}
