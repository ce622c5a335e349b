// tcGuiButton: defaults, text anchor bookkeeping and the appearance copied by "inherit".
#include "skin/tcGuiButton.h"

tcGuiButton::tcGuiButton(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiButton)
{
    m_width = 50;
    m_height = 20;
    m_align = Qt::AlignHCenter | Qt::AlignVCenter;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiButton::set_text_x(int v)
{
    m_text_x = v;
    m_text_x_set = true;
}

void tcGuiButton::set_text_y(int v)
{
    m_text_y = v;
    m_text_y_set = true;
}

void tcGuiButton::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiButton&>(source);
    m_image = s.m_image;
    m_text_x_set = s.m_text_x_set;
    m_text_y_set = s.m_text_y_set;
}
