// Class-checked operations on skin objects for the control groups.
#include "groups/tcGroupObjects.h"

#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiSlider.h"

void set_control_range(tcGuiObject* o, int minimum, int maximum)
{
    // Only the bound fields are written; the current value is not touched here.
    if (o && (o->type_code() == kGuiKnob || o->type_code() == kGuiSlider)) {
        o->m_min = minimum;
        o->m_max = maximum;
    }
}

void set_control_value(tcGuiObject* o, int value)
{
    if (!o)
        return;
    // Null and classes other than knob or slider are ignored.
    if (o->type_code() == kGuiKnob)
        static_cast<tcGuiKnob*>(o)->set_value(value);
    else if (o->type_code() == kGuiSlider)
        static_cast<tcGuiSlider*>(o)->set_value(value);
}

int control_value(const tcGuiObject* o)
{
    // 0 also stands for null or a class without a value, so a caller cannot tell those from a real
    // 0.
    if (!o)
        return 0;
    if (o->type_code() == kGuiKnob)
        return static_cast<const tcGuiKnob*>(o)->m_value;
    if (o->type_code() == kGuiSlider)
        return static_cast<const tcGuiSlider*>(o)->m_value;
    return 0;
}

void set_display_entry(tcGuiObject* o, const QString& units, bool editable)
{
    // Units and the editable flag are always written together.
    if (o && o->type_code() == kGuiDisplay) {
        auto* d = static_cast<tcGuiDisplay*>(o);
        d->m_entry.units = units;
        d->m_entry.editable = editable;
    }
}

void set_display_double_clickable(tcGuiObject* o)
{
    if (o && o->type_code() == kGuiDisplay)
        static_cast<tcGuiDisplay*>(o)->m_entry.dclickable = true;
}

bool check_box_checked(const tcGuiObject* o)
{
    // False as well for null or an object of another class.
    return o && o->type_code() == kGuiCheckBox && static_cast<const tcGuiCheckBox*>(o)->m_checked;
}
