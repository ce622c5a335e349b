// tcControlGroupMain: name table, value bindings and the main screen's behaviour (view refresh, meters,
// temperature and status lamps, buttons, processor selector and labels).
#include "groups/tcControlGroupMain.h"

#include "base/tcLe.h"
#include "groups/tcGroupObjects.h"
#include "groups/tcMeterBlock.h"
#include "groups/tcProductGroups.h"
#include "model/tcLiveSettings.h"
#include "skin/tcAPBench.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiLamp.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiRadioGroup.h"
#include "storage/tcConfigStore.h"

#include <cstring>

namespace {
using namespace main_id;

// The name table ends with {0, nullptr}. The eight CH_*_FREE_DRAW entries are the per-processor
// areas that refresh_view shows one at a time. The VIEW_CH_* entries are the processor selector
// and its items.
const tcNameEntry kMainNames[] = {
    {kFreeDraw, "MAIN_FREE_DRAW"},
    {1001, "CH_A_FREE_DRAW"},
    {1002, "CH_B_FREE_DRAW"},
    {1003, "CH_C_FREE_DRAW"},
    {1004, "CH_D_FREE_DRAW"},
    {1005, "CH_E_FREE_DRAW"},
    {1006, "CH_F_FREE_DRAW"},
    {1007, "CH_G_FREE_DRAW"},
    {kChFreeDrawH, "CH_H_FREE_DRAW"},
    {kAbout, "SYS_ABOUT"},
    {kMinimize, "SYS_MINIMIZE"},
    {kExit, "SYS_EXIT"},
    {1022, "VIEW_SELECT"},
    {1023, "VIEW_SELECT1"},
    {1024, "VIEW_SELECT2"},
    {1025, "VIEW_SELECT3"},
    {kOnline, "CHK_ONLINE"},
    {kStatOnline, "STAT_ONLINE"},
    {kStatDevice, "STAT_DEVICE"},
    {kStatPreset, "STAT_PRESET"},
    {kMeterInp, "METER_INP"},
    {kMeterAgc, "METER_AGC"},
    {kMeterLim, "METER_LIM"},
    {kMeterFin, "METER_FIN"},
    {kMeterOut, "METER_OUT"},
    {kMeterInpChan, "METER_INP_CHAN"},
    {kMeterOutChan, "METER_OUT_CHAN"},
    {kBandsDisplay, "BANDS_DSPY"},
    {kViewCh, "VIEW_CH"},
    {1027, "VIEW_CH_A"},
    {1028, "VIEW_CH_B"},
    {1029, "VIEW_CH_C"},
    {1030, "VIEW_CH_D"},
    {1031, "VIEW_CH_E"},
    {1032, "VIEW_CH_F"},
    {1033, "VIEW_CH_G"},
    {1034, "VIEW_CH_H"},
    {1081, "IO_INP_KNOB"},
    {1082, "IO_INP_DSPY"},
    {1083, "IO_OUT_KNOB"},
    {1084, "IO_OUT_DSPY"},
    {1085, "IO_BAL_KNOB"},
    {1086, "IO_BAL_DSPY"},
    {1087, "IO_HPF_KNOB"},
    {1088, "IO_HPF_DSPY"},
    {kSave, "SAVE"},
    {kTake, "TAKE"},
    {kPresets, "PRESETS"},
    {kDevices, "DEVICES"},
    {kStatusTemp, "STATUS_TEMP"},
    {kStatusAlarm, "STATUS_ALARM"},
    {kStatusZolt, "STATUS_ZOLT"},
    {0, nullptr},
};

// The bands text has no binding, so param_changed and refresh_all refresh it by this id.
constexpr uint16_t kIdBands = 0x143B; // "AGC/Comp Bands"

// Each row lists a knob id, its display id, a parameter id and the units for typed entry. The
// table ends with control id -1.
const tcValueBinding kMainValues[] = {
    {1081, 1082, 0x0102, "dB"}, // "Input Gain"
    {1085, 1086, 0x0103, "dB"}, // "Input Gain Ofst"
    {1087, 1088, 0x0200, "Hz"}, // "Input HPF Freq S"
    {1083, 1084, 0x0180, "dB"}, // "Output Gain"
    {-1, 0, 0, nullptr},
};

// Offline look of the meters: levels, holds (overloads are always clear). The five processor meters take
// it on every processor switch too; the overview meters show every processor, so only a lost link (or a
// new skin) blanks them.
struct IdleLook
{
    int meter;
    uint8_t level;
    uint8_t hold;
    bool overview;
};
// Rows marked overview are applied only by meters_idle. refresh_view passes false, so a processor
// switch blanks only the five processor meters.
const IdleLook kIdleLook[] = {
    {kMeterInp, 0x00, 0x00, false},    {kMeterOut, 0x00, 0x00, false}, {kMeterAgc, 0xFF, 0xFF, false},
    {kMeterLim, 0xFF, 0x00, false},    {kMeterFin, 0xFF, 0x00, false}, {kMeterInpChan, 0x00, 0x00, true},
    {kMeterOutChan, 0x00, 0x00, true},
};
// These are the meters fed from each meter block, in the order meter_data visits them.
const int kBlockMeters[] = {kMeterInp, kMeterAgc,     kMeterLim,    kMeterFin,
                            kMeterOut, kMeterInpChan, kMeterOutChan};

// The all-zero overload array is passed to every meter, so no overload ever shows.
const uint8_t kNoOverloads[meter_block::kMaxChannels] = {};

// Buttons that only raise a signal.
struct ButtonSignal
{
    int id;
    // A pointer to the signal, called by on_click on this group.
    void (tcControlGroup::*signal)();
};
const ButtonSignal kButtonSignals[] = {
    {kAbout, &tcControlGroup::sig_about},        {kMinimize, &tcControlGroup::sig_minimize},
    {kExit, &tcControlGroup::sig_exit_app},      {kSave, &tcControlGroup::sig_pset_save},
    {kTake, &tcControlGroup::sig_pset_take},     {kPresets, &tcControlGroup::sig_pset_dlg},
    {kDevices, &tcControlGroup::sig_device_dlg},
};
} // namespace

tcControlGroupMain::tcControlGroupMain(tcAPBench* bench, const tcGroupEnv& env)
    : tcControlGroup(bench, kMainNames, env)
{
    // The main group binds only values. Its check box and combos have no flag or choice bindings.
    set_bindings(nullptr, nullptr, kMainValues);
    // The group starts showing Offline; the device text starts empty.
    set_object_text(kStatOnline, QStringLiteral("Offline"));
    set_display_double_clickable(find_bound(kStatOnline, kGuiDisplay));
    set_object_text(kStatDevice, QString());
    set_display_double_clickable(find_bound(kStatDevice, kGuiDisplay));
    set_display_auto(kStatPreset, true);
    // Without a live set the knobs keep their default range and value.
    if (SETTINGS* set = live_set()) {
        for (const tcValueBinding* b = kMainValues; b->control_id != -1; ++b) {
            tcGuiObject* control = find_bound(b->control_id);
            // Each knob's range is the parameter's raw minimum to maximum. Its display accepts
            // typed numbers shown with the row's units.
            set_control_range(control, int(set->get_min_raw(b->param_id)),
                              int(set->get_max_raw(b->param_id)));
            set_control_value(control, int(set->get_raw(b->param_id)));
            set_display_entry(find_bound(b->display_id, kGuiDisplay), QString::fromLatin1(b->units), true);
        }
    }
    refresh_processor_labels();
    refresh_all();
}

void tcControlGroupMain::refresh_all()
{
    refresh_view();
    refresh_values();
    refresh_choices();
    refresh_flags();
    select_processor_item();
    refresh_bands();
}

void tcControlGroupMain::param_changed(int id, int processor)
{
    // The bands text is refreshed for any processor id, and the base handler is skipped.
    if (id == kIdBands) {
        refresh_bands();
        return;
    }
    tcControlGroup::param_changed(id, processor);
}

void tcControlGroupMain::set_active(bool on)
{
    tcControlGroup::set_active(on);
    // The base set_active shows every container member, all processors' areas included.
    // refresh_view hides all but the selected processor's area again.
    refresh_view();
}

void tcControlGroupMain::refresh_bands()
{
    if (SETTINGS* set = live_set())
        set_object_text(kBandsDisplay, QString::fromLatin1(set->current_text(kIdBands).c_str()));
}

void tcControlGroupMain::select_processor_item()
{
    auto* selector = static_cast<tcGuiRadioGroup*>(find_bound(kViewCh, kGuiRadioGroup));
    // The radio item id is kViewChA plus the selected processor. When either object is missing,
    // nothing is selected.
    auto* item = static_cast<tcGuiRadioItem*>(find_bound(kViewChA + selected_processor(), kGuiRadioItem));
    if (selector && item)
        selector->select_item(item);
}

void tcControlGroupMain::refresh_view()
{
    show_idle_look(false);
    select_processor_item();
    const int p = selected_processor();
    // Processors 0 to 6 use the containers from kChFreeDrawA upward; processor 7 uses
    // kChFreeDrawH.
    for (int i = 0; i < 7; ++i)
        set_container_visible(kChFreeDrawA + i, p == i);
    set_container_visible(kChFreeDrawH, p == 7);
}

void tcControlGroupMain::meters_idle()
{
    show_idle_look(true);
}

void tcControlGroupMain::show_idle_look(bool with_overview)
{
    const uint8_t* no_overloads = kNoOverloads;
    for (const IdleLook& look : kIdleLook) {
        if (look.overview && !with_overview)
            continue;
        if (auto* m = static_cast<tcGuiMeter*>(find_bound(look.meter, kGuiMeter))) {
            uint8_t levels[meter_block::kMaxChannels];
            uint8_t holds[meter_block::kMaxChannels];
            // Every channel of a meter gets the same idle level and hold.
            std::memset(levels, look.level, sizeof levels);
            std::memset(holds, look.hold, sizeof holds);
            m->set_levels(levels, holds, no_overloads);
        }
    }
    for (int lamp : {kStatusTemp, kStatusAlarm, kStatusZolt}) {
        if (auto* l = static_cast<tcGuiLamp*>(find_bound(lamp, kGuiLamp)))
            l->set_state(2);
    }
    set_object_text(kStatusTemp, QStringLiteral("Temperature"));
}

void tcControlGroupMain::meter_data(const uint8_t* block)
{
    const int p = selected_processor();
    meter_block::Channels c;
    for (int meter : kBlockMeters) {
        auto* m = static_cast<tcGuiMeter*>(find_bound(meter, kGuiMeter));
        // channels_for decides whether the block holds data for this meter and processor. When it
        // does not, the meter keeps its last levels.
        if (m && meter_block::channels_for(meter, block, p, &c))
            m->set_levels(c.levels, c.holds, kNoOverloads);
    }
    // 500 tenths read "Temperature 50.0 C"; the lamp lights above 50.0 degrees.
    const int t = le_get16(block + meter_block::kTemperature);
    if (auto* l = static_cast<tcGuiLamp*>(find_bound(kStatusTemp, kGuiLamp)))
        l->set_state(t > 500 ? 1 : 0);
    // A reading of 235 prints as "Temperature 23.5 C".
    set_object_text(kStatusTemp, QString::asprintf("Temperature %d.%d C", t / 10, t % 10));
    if (auto* l = static_cast<tcGuiLamp*>(find_bound(kStatusAlarm, kGuiLamp)))
        l->set_state(block[meter_block::kStatus1] != 0 ? 1 : 0);
    if (auto* l = static_cast<tcGuiLamp*>(find_bound(kStatusZolt, kGuiLamp)))
        l->set_state(block[meter_block::kStatus2] == 0 ? 1 : 0);
}

void tcControlGroupMain::set_flag(int object_id, int value)
{
    tcControlGroup::set_flag(object_id, value);
    // For every other check box the base behaviour is all there is.
    if (object_id != kOnline || !m_env.config)
        return;
    if (auto* box = static_cast<tcGuiCheckBox*>(find_bound(kOnline, kGuiCheckBox)))
        m_env.config->set_int("OPTIONS", "ONLINE", check_box_checked(box) ? 1 : 0); // the main widget flushes
}

void tcControlGroupMain::on_click(int object_id)
{
    // Unknown ids do nothing. Only the first matching row fires.
    for (const ButtonSignal& b : kButtonSignals) {
        if (b.id == object_id) {
            (this->*b.signal)();
            return;
        }
    }
}

void tcControlGroupMain::on_check(int object_id, bool on)
{
    // The online switch only asks: the main widget decides and calls back set_flag with the outcome.
    if (object_id == kOnline)
        emit sig_online();
    else
        set_flag(object_id, on ? 1 : 0);
}

void tcControlGroupMain::on_choice(int group_id, int item_id)
{
    if (group_id != kViewCh)
        return;
    // The item index runs from 0 to 7. An id outside that range switches no processor, but the
    // view is still redrawn.
    const int i = item_id - kViewChA;
    if (i >= 0 && i < 8)
        select_live_processor(*m_bench, m_env, i);
    refresh_view();
}

void tcControlGroupMain::on_double_click(int object_id)
{
    if (object_id == kStatDevice)
        emit sig_device_dlg();
    else if (object_id == kStatPreset)
        emit sig_diff_current();
}

void tcControlGroupMain::refresh_processor_labels()
{
    // Without a label callback the skin's own labels stay.
    if (!m_env.processor_label)
        return;
    for (int i = 0; i < 8; ++i) {
        // Missing radio items are skipped without asking the callback. A false from the callback
        // ends the loop, and labels already set stay changed.
        if (!find_bound(kViewChA + i, kGuiRadioItem))
            continue;
        QString label;
        if (!m_env.processor_label(i, &label))
            return; // no device selected: the labels stay
        set_object_text(kViewChA + i, label);
    }
}
