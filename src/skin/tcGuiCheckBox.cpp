// tcGuiCheckBox: defaults and the appearance copied by "inherit".
#include "skin/tcGuiCheckBox.h"

tcGuiCheckBox::tcGuiCheckBox(const QString& full_name, tcBench* bench, int object_id)
    : tcGuiObject(full_name, bench, object_id, kGuiCheckBox)
{
    m_width = 20;
    m_height = 20;
    update_bounds();
    m_text_bounds = m_bounds;
}

void tcGuiCheckBox::copy_class_fields(const tcGuiObject& source)
{
    m_image = static_cast<const tcGuiCheckBox&>(source).m_image;
}
