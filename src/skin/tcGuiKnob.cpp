// tcGuiKnob: defaults and the appearance copied by "inherit".
#include "skin/tcGuiKnob.h"

tcGuiKnob::tcGuiKnob(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiKnob)
{
    m_min = 0;
    m_max = 255;
    m_width = 20;
    m_height = 20;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiKnob::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiKnob&>(source);
    m_style = s.m_style;
    m_kimage = s.m_kimage;
    m_limage = s.m_limage;
}
