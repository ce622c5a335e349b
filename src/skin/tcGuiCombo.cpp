// tcGuiCombo: defaults, text anchor bookkeeping and the appearance copied by "inherit".
#include "skin/tcGuiCombo.h"

#include "skin/tcComboPopup.h"

tcGuiCombo::tcGuiCombo(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiCombo)
{
    m_width = 50;
    m_height = 20;
    m_text_x = 0;
    m_text_y = -12;
    update_bounds();
    m_text_bounds = m_bounds;
}

tcGuiCombo::~tcGuiCombo() = default;

void tcGuiCombo::set_text_x(int v)
{
    m_text_x = v;
    m_text_x_set = true;
}

void tcGuiCombo::set_text_y(int v)
{
    m_text_y = v;
    m_text_y_set = true;
}

void tcGuiCombo::copy_class_fields(const tcGuiObject& source)
{
    const auto& s = static_cast<const tcGuiCombo&>(source);
    // A new combo is still USER while "inherit" applies ("type" comes later).
    if (s.m_combo_type != m_combo_type)
        return;
    m_drop_font_rec = s.m_drop_font_rec;
    m_drop_font = s.m_drop_font;
    m_colours = s.m_colours;
    m_drop_rows = s.m_drop_rows;
    m_reverse = s.m_reverse;
    m_auto_mode = s.m_auto_mode;
    m_editable = s.m_editable;
    m_units = s.m_units;
    m_pattern = s.m_pattern;
    m_dclickable = s.m_dclickable;
    m_image = s.m_image;
}
