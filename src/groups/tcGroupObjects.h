// Small operations the control groups apply to skin objects of a known class, checked by type code so
// that an object of another class in the skin is left alone.
#pragma once

#include <QString>

class tcGuiObject;

// Knobs and sliders: the range, and the value (clamped to the range, no callback).
void set_control_range(tcGuiObject* o, int minimum, int maximum);
void set_control_value(tcGuiObject* o, int value);
int control_value(const tcGuiObject* o);
// Displays: units text and whether the operator may type a value; double-clickable flag.
void set_display_entry(tcGuiObject* o, const QString& units, bool editable);
void set_display_double_clickable(tcGuiObject* o);
bool check_box_checked(const tcGuiObject* o);
