// tcControlGroupMain: the main screen's group: processor selector and its free-draw containers, the
// input/output knobs and displays, meters, status displays and lamps, system and preset buttons.
#pragma once

#include "groups/tcControlGroup.h"

// Control ids of the main group's objects.
namespace main_id {
constexpr int kFreeDraw = 1000;
constexpr int kChFreeDrawA = 1001; // to 1007 for A to G
constexpr int kChFreeDrawH = 1009;
constexpr int kAbout = 1010;
constexpr int kMinimize = 1011;
constexpr int kExit = 1012;
constexpr int kOnline = 1013;
constexpr int kStatOnline = 1014;
constexpr int kStatDevice = 1015;
constexpr int kStatPreset = 1016;
constexpr int kMeterInp = 1017;
constexpr int kMeterAgc = 1018;
constexpr int kMeterLim = 1019;
constexpr int kMeterFin = 1020;
constexpr int kMeterOut = 1021;
constexpr int kViewCh = 1026;
constexpr int kViewChA = 1027; // to 1034 for A to H
constexpr int kMeterInpChan = 1035;
constexpr int kMeterOutChan = 1036;
constexpr int kSave = 1070;
constexpr int kTake = 1071;
constexpr int kPresets = 1072;
constexpr int kDevices = 1073;
constexpr int kStatusTemp = 1089;
constexpr int kStatusAlarm = 1090;
constexpr int kStatusZolt = 1091;
constexpr int kBandsDisplay = 1092;
} // namespace main_id

class tcControlGroupMain : public tcControlGroup
{
    Q_OBJECT
public:
    tcControlGroupMain(tcAPBench* bench, const tcGroupEnv& env);

    void refresh_all() override;
    void param_changed(int id, int processor) override;
    void set_active(bool on) override;
    void meters_idle() override;
    void meter_data(const uint8_t* block) override;
    void set_flag(int object_id, int value) override;
    void on_click(int object_id) override;
    void on_check(int object_id, bool on) override;
    void on_choice(int group_id, int item_id) override;
    void on_double_click(int object_id) override;

    // The processor selector's items take the selected device's labels.
    void refresh_processor_labels();
    // Selector item of the selected processor, its free-draw container shown and the others hidden, the
    // processor meters in their offline look.
    void refresh_view();

private:
    // The meters' and lamps' offline look; the overview meters only when asked (they show every processor).
    void show_idle_look(bool with_overview);
    void refresh_bands();
    void select_processor_item();
};
