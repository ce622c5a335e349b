// tcControlGroupTweek: name table, knob ranges and labels from the map, the tweak fix on operator moves.
#include "groups/tcControlGroupTweek.h"

#include "groups/tcGroupObjects.h"
#include "groups/tcTweakRules.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"
#include "skin/tcAPBench.h"
#include "skin/tcGuiObject.h"
#include "storage/tcSgMaps.h"

namespace {
// Three skin names per knob in id order, so knob n, its display and its label sit at
// tweak_id::knob(n), +1 and +2; the zero entry ends the table.
const tcNameEntry kTweakNames[] = {
    {3000, "TWEEK_K_A"}, {3001, "TWEEK_D_A"}, {3002, "TWEEK_L_A"}, {3003, "TWEEK_K_B"}, {3004, "TWEEK_D_B"},
    {3005, "TWEEK_L_B"}, {3006, "TWEEK_K_C"}, {3007, "TWEEK_D_C"}, {3008, "TWEEK_L_C"}, {3009, "TWEEK_K_D"},
    {3010, "TWEEK_D_D"}, {3011, "TWEEK_L_D"}, {3012, "TWEEK_K_E"}, {3013, "TWEEK_D_E"}, {3014, "TWEEK_L_E"},
    {3015, "TWEEK_K_F"}, {3016, "TWEEK_D_F"}, {3017, "TWEEK_L_F"}, {3018, "TWEEK_K_G"}, {3019, "TWEEK_D_G"},
    {3020, "TWEEK_L_G"}, {3021, "TWEEK_K_H"}, {3022, "TWEEK_D_H"}, {3023, "TWEEK_L_H"}, {3024, "TWEEK_K_I"},
    {3025, "TWEEK_D_I"}, {3026, "TWEEK_L_I"}, {3027, "TWEEK_K_J"}, {3028, "TWEEK_D_J"}, {3029, "TWEEK_L_J"},
    {0, nullptr},
};

uint16_t tweak_param(int n)
{
    // Knob n, map table n and this parameter all share the index n.
    return uint16_t(kIdFirstTweak + n);
}
} // namespace

int tweak_id::knob_of(int control_id)
{
    const int k = control_id - kFirst;
    // Only every third id from kFirst is a knob: 3006 gives k = 6 and knob 2, 3007 gives k = 7 and
    // -1 (a display), 3030 gives k = 30 and -1 (past the ten).
    return k >= 0 && k < 3 * kKnobs && k % 3 == 0 ? k / 3 : -1;
}

tcControlGroupTweek::tcControlGroupTweek(tcAPBench* bench, const tcGroupEnv& env)
    : tcControlGroup(bench, kTweakNames, env)
{
    refresh_all();
}

void tcControlGroupTweek::refresh_all()
{
    SETTINGS* set = live_set();
    for (int n = 0; n < tweak_id::kKnobs; ++n) {
        const int knob = tweak_id::knob(n);
        // Without a live set the knob keeps its range and value; the display and label are still
        // set below.
        if (set) {
            set_control_range(find_bound(knob), int(set->get_min_raw(tweak_param(n))),
                              int(set->get_max_raw(tweak_param(n))));
            // This goes through this class's set_value, so apply runs too; when the knob holds the
            // stored position, apply moves no parameter and only rewrites the display.
            set_value(knob, int(set->get_int(tweak_param(n))));
        }
        set_display_entry(find_bound(knob + 1, kGuiDisplay), QString(), false);
        if (m_env.maps) {
            // Label n takes the name of map table n; a missing table leaves the label as it was.
            if (const tcSgMapTable* table = m_env.maps->get_table(n))
                set_object_text(knob + 2, QString::fromLatin1(table->name.c_str()));
        }
    }
}

void tcControlGroupTweek::param_changed(int id, int)
{
    // Only the ten tweak parameters concern this group; the processor argument is unused and the
    // value comes from the selected live set.
    const int n = id - kIdFirstTweak;
    if (n < 0 || n >= tweak_id::kKnobs)
        return;
    if (SETTINGS* set = live_set())
        set_value(tweak_id::knob(n), int(set->get_int(uint16_t(id))));
}

void tcControlGroupTweek::set_value(int object_id, int raw)
{
    tcControlGroup::set_value(object_id, raw);
    // Only a knob the skin has moves the parameters; without one the tweak value is left alone.
    const int n = tweak_id::knob_of(object_id);
    tcGuiObject* knob = find_bound(object_id);
    // Displays and labels (n is -1), ids the skin lacks and objects of other classes stop here.
    if (n >= 0 && knob && (knob->type_code() == kGuiKnob || knob->type_code() == kGuiSlider))
        apply(n, control_value(knob));
}

void tcControlGroupTweek::on_value(int object_id, int position)
{
    const int n = tweak_id::knob_of(object_id);
    SETTINGS* set = live_set();
    // tweak_fix cuts a move back when it would push a relative float parameter out of its range:
    // from 4 to 9 it gives 5, or 4 if 5 is blocked too.
    if (n >= 0 && set)
        position = tweak_fix(*set, m_env.maps, n, position,
                             [this](const char* line) { m_bench->log_message("%s", line); });
    set_value(object_id, position);
}

bool tcControlGroupTweek::changes_unit_values(int control_id) const
{
    // A display's id minus one is its knob: 3004 gives 3003, knob 1; a label such as 3005 gives
    // 3004, not a knob.
    return tweak_id::knob_of(control_id) >= 0 || tweak_id::knob_of(control_id - 1) >= 0;
}

void tcControlGroupTweek::apply(int n, int position)
{
    SETTINGS* set = live_set();
    if (!set)
        return;
    // The tweak value is written even without map table n; then false comes back and the display
    // keeps its text.
    const bool mapped = apply_tweak(*set, m_env.maps, n, position,
                                    [this](const char* line) { m_bench->log_message("%s", line); });
    if (mapped)
        show_position(n);
}

// The display shows the position plus the table's offset: position 5 of an offset -5 table reads "0".
void tcControlGroupTweek::show_position(int n)
{
    SETTINGS* set = live_set();
    const tcSgMapTable* table = m_env.maps ? m_env.maps->get_table(n) : nullptr;
    if (!set || !table)
        return;
    set_object_text(tweak_id::knob(n) + 1,
                    QString::number(int(set->get_int(tweak_param(n))) + table->offset));
}
