// The one place where a control group takes a skin object: it becomes the object's owner with a control
// id, and the callbacks of the object's class lead to the group's handlers.
#pragma once

class tcControlGroup;
class tcGuiObject;

// Type code 6 button: click -> on_click, press state cleared; 8 check box: toggle -> on_check;
// 9 display: edit -> on_display_entry, double click -> on_double_click; 10 knob, 11 slider: value ->
// on_value; 12 combo: index or step -> on_step, edit -> on_entry, double click cleared; 14 radio group:
// choice -> on_choice; other classes report nothing.
void bind_group_callbacks(tcGuiObject* o, tcControlGroup* group, int control_id);
