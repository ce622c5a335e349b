// tcControlGroup: binding by name, activation and painting, operator-to-model changes with source 2 and
// model-to-object refreshes through the three binding tables.
#include "groups/tcControlGroup.h"

#include "groups/tcGroupBinding.h"
#include "groups/tcGroupObjects.h"
#include "journal/tcJournalHint.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "skin/tcAPBench.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "storage/tcCNumber.h"

#include <QPainter>

namespace {
// Each fallback table holds only its end marker (-1). Loops over a kind of binding a group never
// set therefore stop at once, and set_bindings falls back to these on null.
const tcFlagBinding kNoFlags[] = {{-1, 0, 0}};
const tcChoiceBinding kNoChoices[] = {{-1, 0, 0, nullptr}};
const tcValueBinding kNoValues[] = {{-1, 0, 0, nullptr}};
} // namespace

tcControlGroup::tcControlGroup(tcAPBench* bench, const tcNameEntry* names, const tcGroupEnv& env)
    : m_bench(bench), m_env(env), m_names(names), m_flags(kNoFlags), m_choices(kNoChoices),
      m_values(kNoValues)
{
    bind_table(names);
}

// The objects belong to the bench: dropping the lists is all there is to do.
tcControlGroup::~tcControlGroup() = default;

void tcControlGroup::bind_table(const tcNameEntry* names)
{
    // The walk stops at the entry with control id 0. A null table binds nothing.
    for (const tcNameEntry* e = names; e && e->control_id != 0; ++e) {
        const QString name = QString::fromLatin1(e->name);
        // A name that is a container on the bench has every member bound with control id 0.
        // find_bound by id never returns those members, but they still get callbacks and follow
        // set_active. The container itself is recorded under the entry's id for
        // set_container_visible.
        if (const tcContainerRecord* c = m_bench->find_container(name)) {
            for (const QString& member : c->members)
                bind_object(0, member);
            m_containers.push_back({e->control_id, name});
        } else {
            bind_object(e->control_id, name);
        }
    }
}

void tcControlGroup::bind_object(int control_id, const QString& name)
{
    // Objects the bench lacks are skipped, so m_bound holds only real objects. Every later lookup
    // by id must cope with getting none back.
    tcGuiObject* o = m_bench->find_object(name);
    if (!o)
        return; // a skin may leave out any object
    // The installed callbacks route operator actions on the object back to this group, tagged with
    // control_id.
    bind_group_callbacks(o, this, control_id);
    m_bound.push_back({control_id, name, o});
}

void tcControlGroup::set_bindings(const tcFlagBinding* flags, const tcChoiceBinding* choices,
                                  const tcValueBinding* values)
{
    // A null table means no bindings of that kind, not the previous table.
    m_flags = flags ? flags : kNoFlags;
    m_choices = choices ? choices : kNoChoices;
    m_values = values ? values : kNoValues;
}

SETTINGS* tcControlGroup::live_set() const
{
    // The live set is looked up on every call, so after a processor switch each action reaches the
    // newly selected processor's set.
    return m_env.live ? m_env.live->set(m_env.live->selected()) : nullptr;
}

int tcControlGroup::selected_processor() const
{
    return m_env.live ? m_env.live->selected() : 0;
}

tcGuiObject* tcControlGroup::find_bound(int control_id) const
{
    // The first match in binding order wins. A later object bound under the same id is unreachable
    // here.
    for (const Bound& b : m_bound) {
        if (b.control_id == control_id)
            return b.object;
    }
    return nullptr;
}

tcGuiObject* tcControlGroup::find_bound(int control_id, int type_code) const
{
    tcGuiObject* o = find_bound(control_id);
    // Only the first object with the id is type-checked. A matching object further down the list
    // is not found.
    return o && o->type_code() == type_code ? o : nullptr;
}

void tcControlGroup::set_object_text(int control_id, const QString& text)
{
    tcGuiObject* o = find_bound(control_id);
    if (!o)
        return;
    // Combos take their user text; every other type takes plain text.
    if (o->type_code() == kGuiCombo)
        static_cast<tcGuiCombo*>(o)->set_user_text(text);
    else
        o->set_text(text);
}

void tcControlGroup::set_display_alarm(int control_id, int state)
{
    // The static_cast relies on the kGuiDisplay check made in find_bound.
    if (auto* d = static_cast<tcGuiDisplay*>(find_bound(control_id, kGuiDisplay)))
        d->set_alarm_state(state);
}

void tcControlGroup::set_display_auto(int control_id, bool on)
{
    if (auto* d = static_cast<tcGuiDisplay*>(find_bound(control_id, kGuiDisplay)))
        d->set_auto_mode(on);
}

void tcControlGroup::set_container_visible(int control_id, bool on)
{
    // Member names are looked up on the bench again on each call, so members it no longer has are
    // skipped. Only the first container recorded under the id is used.
    for (const BoundContainer& c : m_containers) {
        if (c.control_id != control_id)
            continue;
        if (const tcContainerRecord* record = m_bench->find_container(c.name)) {
            for (const QString& member : record->members) {
                if (tcGuiObject* o = m_bench->find_object(member))
                    o->show(on);
            }
        }
        return;
    }
}

void tcControlGroup::set_active(bool on)
{
    m_active = on;
    // Every bound object is shown or hidden, including members of every container. A derived group
    // re-hides what should stay hidden in active_changed or its own set_active.
    for (const Bound& b : m_bound)
        b.object->show(on);
    active_changed();
}

void tcControlGroup::paint_group(QPainter* p, const QRect& r)
{
    // An inactive group paints nothing. save/restore keeps the objects' painter changes from
    // leaking to other groups.
    if (!m_active)
        return;
    p->save();
    for (const Bound& b : m_bound) {
        if (b.object->intersects(r))
            b.object->draw(p);
    }
    p->restore();
}

// ---- operator to model

bool tcControlGroup::changes_unit_values(int control_id) const
{
    // A value binding also matches its display id, so typing in a bound display counts as a unit
    // change.
    return value_binding(control_id) || choice_binding(control_id) || flag_binding(control_id);
}

const tcValueBinding* tcControlGroup::value_binding(int object_id) const
{
    for (const tcValueBinding* b = m_values; b->control_id != -1; ++b) {
        // A display id of 0 never matches, because 0 means the binding has no display.
        if (b->control_id == object_id || (b->display_id != 0 && b->display_id == object_id))
            return b;
    }
    return nullptr;
}

const tcChoiceBinding* tcControlGroup::choice_binding(int object_id) const
{
    for (const tcChoiceBinding* b = m_choices; b->object_id != -1; ++b) {
        if (b->object_id == object_id)
            return b;
    }
    return nullptr;
}

const tcFlagBinding* tcControlGroup::flag_binding(int object_id) const
{
    for (const tcFlagBinding* b = m_flags; b->object_id != -1; ++b) {
        if (b->object_id == object_id)
            return b;
    }
    return nullptr;
}

void tcControlGroup::set_value(int object_id, int raw)
{
    const tcValueBinding* b = value_binding(object_id);
    // An id with no value binding only moves the object itself; no parameter changes.
    if (!b) {
        set_control_value(find_bound(object_id), raw);
        return;
    }
    // The binding's control is moved even when object_id was its display id. The display text is
    // then read back from the set after the store, not formatted from raw.
    set_control_value(find_bound(b->control_id), raw);
    SETTINGS* set = live_set();
    if (!set)
        return;
    set->set_raw(b->param_id, uint32_t(raw), kSourceOperator);
    if (b->display_id != 0)
        set_object_text(b->display_id, QString::fromLatin1(set->current_text(b->param_id).c_str()));
}

void tcControlGroup::set_flag(int object_id, int value)
{
    // The check box is updated even when no binding exists for it.
    if (auto* box = static_cast<tcGuiCheckBox*>(find_bound(object_id, kGuiCheckBox)))
        box->set_checked(value != 0);
    const tcFlagBinding* b = flag_binding(object_id);
    if (!b)
        return;
    // A non-zero param_id means a flag of the selected processor. Otherwise a non-zero global_id
    // means a global flag, used only when globals exist. With both ids 0 the flag changes nothing.
    if (b->param_id != 0) {
        if (SETTINGS* set = live_set())
            set->set_flag(b->param_id, uint32_t(value), kSourceOperator);
    } else if (b->global_id != 0 && m_env.globals) {
        m_env.globals->set_flag(b->global_id, uint32_t(value), kSourceOperator);
    }
}

void tcControlGroup::on_step(int object_id, int step)
{
    const tcChoiceBinding* b = choice_binding(object_id);
    SETTINGS* set = live_set();
    if (!b || !set)
        return;
    int64_t raw;
    // For a text stepper the step is a delta, floored at 0 before the unsigned cast: raw 3 with
    // step -5 gives 0. For an index list the step is the picked index from the minimum: min 10
    // with index 2 gives raw 12.
    if (b->shows_text) {
        raw = int64_t(set->get_raw(b->param_id)) + step;
        if (raw < 0)
            raw = 0;
    } else {
        raw = int64_t(set->get_min_raw(b->param_id)) + step; // the step is the picked index
    }
    set->set_raw(b->param_id, uint32_t(raw), kSourceOperator); // clamps
    refresh_choice(*b);
}

void tcControlGroup::on_entry(int object_id, const char* text)
{
    const tcChoiceBinding* b = choice_binding(object_id);
    SETTINGS* set = live_set();
    if (!b || !set)
        return;
    // A null text is read as an empty string, which gives 0.
    const float value = float(c_atof(text ? text : ""));
    // The hint is held until the method returns, so it is in scope while set_raw stores the typed
    // value.
    const tcJournalHint typed(tcJournalOrigin::Typed);
    set->set_raw(b->param_id, set->raw_of_value(b->param_id, value), kSourceOperator);
    refresh_choice(*b);
}

void tcControlGroup::on_display_entry(int object_id, const char* text)
{
    const tcValueBinding* b = value_binding(object_id);
    SETTINGS* set = live_set();
    if (!b || !set)
        return;
    // Typed numbers are read in the C locale whatever the desktop's decimal sign; no number reads as 0.
    const float value = float(c_atof(text ? text : ""));
    const tcJournalHint typed(tcJournalOrigin::Typed);
    set->set_raw(b->param_id, set->raw_of_value(b->param_id, value), kSourceOperator);
    // Both the knob and the display are refreshed from the raw value the set now holds, not from
    // the typed number.
    refresh_value(*b, set->get_raw(b->param_id));
}

// ---- model to objects

void tcControlGroup::param_changed(int id, int processor)
{
    // Changes on processors other than the selected one are ignored. refresh_view and refresh_all
    // redraw after a switch.
    if (processor != selected_processor())
        return;
    // Only the first binding for the parameter is refreshed in each table. A parameter bound to
    // two combos updates only the first.
    for (const tcChoiceBinding* b = m_choices; b->object_id != -1; ++b) {
        if (b->param_id == id) {
            refresh_choice(*b);
            break;
        }
    }
    for (const tcFlagBinding* b = m_flags; b->object_id != -1; ++b) {
        // Flags with param_id 0 are global flags and are left to global_changed.
        if (b->param_id != 0 && b->param_id == id) {
            refresh_flag(*b);
            break;
        }
    }
    for (const tcValueBinding* b = m_values; b->control_id != -1; ++b) {
        if (b->param_id == id) {
            if (SETTINGS* set = live_set())
                refresh_value(*b, set->get_raw(b->param_id));
            break;
        }
    }
}

void tcControlGroup::global_changed(int id)
{
    for (const tcFlagBinding* b = m_flags; b->object_id != -1; ++b) {
        if (b->param_id == 0 && b->global_id != 0 && b->global_id == id) {
            refresh_flag(*b);
            return;
        }
    }
}

void tcControlGroup::refresh_flag(const tcFlagBinding& b)
{
    int value = 0;
    // When both ids lead nowhere (no globals), value stays 0 and the box is cleared.
    if (b.param_id != 0) {
        SETTINGS* set = live_set();
        if (!set)
            return;
        value = set->get_flag(b.param_id);
    } else if (m_env.globals) {
        value = m_env.globals->get_flag(b.global_id);
    }
    // set_flag writes the value it just read back into the set or globals with operator source.
    set_flag(b.object_id, value); // the repeated set raises no change
}

void tcControlGroup::refresh_choice(const tcChoiceBinding& b)
{
    auto* combo = static_cast<tcGuiCombo*>(find_bound(b.object_id, kGuiCombo));
    SETTINGS* set = live_set();
    if (!combo || !set)
        return;
    if (b.shows_text)
        combo->set_user_text(QString::fromLatin1(set->current_text(b.param_id).c_str()));
    else
        combo->set_index(int(set->get_raw(b.param_id) - set->get_min_raw(b.param_id)), false);
}

void tcControlGroup::refresh_value(const tcValueBinding& b, uint32_t raw)
{
    set_control_value(find_bound(b.control_id), int(raw));
    SETTINGS* set = live_set();
    if (!set)
        return;
    set->set_raw(b.param_id, raw, kSourceOperator); // the same value: no change, no callback
    if (b.display_id != 0)
        set_object_text(b.display_id, QString::fromLatin1(set->current_text(b.param_id).c_str()));
}

void tcControlGroup::refresh_flags()
{
    for (const tcFlagBinding* b = m_flags; b->object_id != -1; ++b)
        refresh_flag(*b);
}

void tcControlGroup::refresh_choices()
{
    for (const tcChoiceBinding* b = m_choices; b->object_id != -1; ++b)
        refresh_choice(*b);
}

void tcControlGroup::refresh_values()
{
    // Without a live set no value binding is refreshed, and the displays keep their last text.
    SETTINGS* set = live_set();
    if (!set)
        return;
    for (const tcValueBinding* b = m_values; b->control_id != -1; ++b)
        refresh_value(*b, set->get_raw(b->param_id));
}
