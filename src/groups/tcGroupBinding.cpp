// Binding a skin object to a control group: owner, control id and the callbacks by type code.
#include "groups/tcGroupBinding.h"

#include "groups/tcControlGroup.h"
#include "skin/tcGuiButton.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcGuiSlider.h"

namespace {
// The owner handed to every callback is the group itself (as tcControlGroup*).
tcControlGroup* group_of(void* owner)
{
    // The cast back is valid because bind stored the group as a tcControlGroup* turned into void*,
    // so the same pointer returns.
    return static_cast<tcControlGroup*>(owner);
}
void click(void* owner, int id)
{
    group_of(owner)->on_click(id);
}
void check(void* owner, int id, int on)
{
    // Any non-zero toggle state counts as checked.
    group_of(owner)->on_check(id, on != 0);
}
void display_entry(void* owner, int id, const char* text)
{
    group_of(owner)->on_display_entry(id, text);
}
void double_click(void* owner, int id)
{
    group_of(owner)->on_double_click(id);
}
void value(void* owner, int id, int v)
{
    group_of(owner)->on_value(id, v);
}
void step(void* owner, int id, int s)
{
    group_of(owner)->on_step(id, s);
}
void entry(void* owner, int id, const char* text)
{
    group_of(owner)->on_entry(id, text);
}
void choice(void* owner, int id, int item)
{
    group_of(owner)->on_choice(id, item);
}
} // namespace

void bind_group_callbacks(tcGuiObject* o, tcControlGroup* group, int control_id)
{
    // Owner and id are set for every class, including those that get no callback below.
    o->bind(static_cast<void*>(group), control_id);
    switch (o->type_code()) {
    case kGuiButton: {
        auto* b = static_cast<tcGuiButton*>(o);
        b->set_click_cb(click);
        // A button reports only clicks to the group; its press-state callback is cleared.
        b->set_press_state_cb(nullptr);
        break;
    }
    case kGuiCheckBox:
        static_cast<tcGuiCheckBox*>(o)->set_toggle_cb(check);
        break;
    case kGuiDisplay: {
        auto* d = static_cast<tcGuiDisplay*>(o);
        d->set_edit_cb(display_entry);
        d->set_dclick_cb(double_click);
        break;
    }
    // Knobs and sliders share one handler, so a group tells them apart only by control id.
    case kGuiKnob:
        static_cast<tcGuiKnob*>(o)->set_value_cb(value);
        break;
    case kGuiSlider:
        static_cast<tcGuiSlider*>(o)->set_value_cb(value);
        break;
    case kGuiCombo: {
        auto* c = static_cast<tcGuiCombo*>(o);
        c->set_step_cb(step);
        // Typed text on a combo goes to on_entry, not to on_display_entry as for displays.
        c->set_edit_cb(entry);
        c->set_dclick_cb(nullptr);
        break;
    }
    case kGuiRadioGroup:
        static_cast<tcGuiRadioGroup*>(o)->set_choice_cb(choice);
        break;
    // Other classes get no callback from this function.
    default:
        break;
    }
}
