// tcGuiDisplay: defaults, text anchor bookkeeping and the appearance copied by "inherit".
#include "skin/tcGuiDisplay.h"

tcGuiDisplay::tcGuiDisplay(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiDisplay)
{
    m_width = 10;
    m_height = 10;
    m_align = Qt::AlignHCenter | Qt::AlignVCenter;
    m_text_flags = Qt::TextSingleLine | Qt::TextDontClip | Qt::TextIncludeTrailingSpaces;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiDisplay::set_text_x(int v)
{
    m_text_x = v;
    m_text_x_set = true;
}

void tcGuiDisplay::set_text_y(int v)
{
    m_text_y = v;
    m_text_y_set = true;
}

void tcGuiDisplay::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiDisplay&>(source);
    m_max_chars = s.m_max_chars;
    m_pad = s.m_pad;
    m_fg = s.m_fg;
    m_bg = s.m_bg;
    m_fg_error = s.m_fg_error;
    m_bg_error = s.m_bg_error;
    m_fg_warn = s.m_fg_warn;
    m_bg_warn = s.m_bg_warn;
    m_transparent = s.m_transparent;
    m_transparent_error = s.m_transparent_error;
    m_transparent_warn = s.m_transparent_warn;
    m_auto_mode = s.m_auto_mode;
    m_editable = s.m_editable;
    m_units = s.m_units;
    m_pattern = s.m_pattern;
    m_dclickable = s.m_dclickable;
    m_text_x_set = s.m_text_x_set;
    m_text_y_set = s.m_text_y_set;
}
