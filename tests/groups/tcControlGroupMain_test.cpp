// Main group: processor selector and containers, the online switch, buttons and status displays,
// meter blocks to pixels, temperature and status lamps, the offline look, processor labels, bands text.
#include "groups_test_support.h"

#include "groups/tcControlGroupMain.h"
#include "groups/tcControlGroupTweek.h"
#include "groups/tcProductGroups.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiLamp.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcKX9Bench.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <array>
#include <cstring>

namespace {
// These colours are compared with whole pixels of rig.grab(), so they hold only while the fixture
// skin's meter image paints sections 0 and 1 in exactly these values; kBackground is what shows
// where no group object paints.
constexpr QRgb kLit = 0xFF00FF00;   // bar section 0
constexpr QRgb kUnlit = 0xFF003000; // bar section 1
constexpr QRgb kBackground = 0xFF202020;

// The named object must exist and be a lamp, because the static_cast checks neither; m_state is
// read directly rather than through the picture.
int lamp_state(tcGroupRig& rig, const char* name)
{
    return static_cast<tcGuiLamp*>(rig.object(name))->m_state;
}

// Copies only the first m_channels entries of m_level, so comparing with an expected vector also
// checks the meter's channel count: a two-channel meter gives two bytes however long its array is.
std::vector<uint8_t> levels_of(tcGroupRig& rig, const char* name)
{
    auto* m = static_cast<tcGuiMeter*>(rig.object(name));
    return std::vector<uint8_t>(m->m_level.begin(), m->m_level.begin() + m->m_channels);
}

std::vector<uint8_t> peaks_of(tcGroupRig& rig, const char* name)
{
    auto* m = static_cast<tcGuiMeter*>(rig.object(name));
    return std::vector<uint8_t>(m->m_peak.begin(), m->m_peak.begin() + m->m_channels);
}

// A meter block whose every byte after the header is its own offset, so each meter's bytes show
// where they were taken from.
std::array<uint8_t, 196> numbered_block()
{
    std::array<uint8_t, 196> block{};
    // Bytes 0 to 27 stay zero, so the header fields (temperature at 20 and 21, status at 24 and
    // 25) read as zero. Byte 32 holds 32, so a meter showing 32 and 33 read offsets 32 and 33.
    for (int i = 28; i < 196; ++i)
        block[i] = uint8_t(i);
    return block;
}
} // namespace

TEST(tcControlGroupMain, ChoosingAProcessorSelectsItShowsItsContainerAndRefreshesEveryGroup)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    rig.set(2).set_int(0x1200, 8, 3);                              // processor C's first tweak
    rig.set(2).set_raw(0x0102, rig.set(2).get_raw(0x0102) + 4, 3); // and its input gain
    const char* letters = "ABCDEFGH";
    // Cleared after the setup writes, so the final check counts only what the clicks cause.
    rig.changes.clear();
    // The order 2, 7, 0 leaves the starting processor A, reaches the last letter H and comes back
    // to A. Every click is therefore a real switch, and the first and last containers are both
    // covered.
    for (int target : {2, 7, 0}) {
        SCOPED_TRACE(target);
        rig.click(QString("VIEW_CH_%1").arg(letters[target]));
        EXPECT_EQ(rig.tables.live.selected(), target);
        // Checks every panel, so a target that is shown while a previous panel stays visible fails
        // too.
        for (int i = 0; i < 8; ++i) {
            const QString panel = QString("CH_%1_FREE_DRAW::PANEL").arg(letters[i]);
            EXPECT_EQ(rig.object(panel)->is_visible(), i == target) << panel.toStdString();
        }
        auto* selector = static_cast<tcGuiRadioGroup*>(rig.object("VIEW_CH"));
        EXPECT_EQ(selector->selected_item(), rig.object(QString("VIEW_CH_%1").arg(letters[target])));
        // Every group shows the new processor: the main knobs and the tweak knobs.
        EXPECT_EQ(static_cast<tcGuiKnob*>(rig.object("IO_INP_KNOB"))->m_value,
                  int(rig.set(target).get_raw(0x0102)));
        EXPECT_EQ(static_cast<tcGuiKnob*>(rig.object("TWEEK_K_A"))->m_value,
                  int(rig.set(target).get_int(0x1200)));
    }
    // What the operator sees for processor C: its panel colour and nothing of the others.
    rig.click("VIEW_CH_C");
    // Opaque blue at the centre appears only if C's panel is both visible and painted.
    EXPECT_EQ(rig.grab().pixel(rig.centre("CH_C_FREE_DRAW::PANEL")), 0xFF0000FFu);
    EXPECT_TRUE(rig.changes.empty()); // choosing a processor changes no parameter
}

TEST(tcControlGroupMain, UntickingTheOnlineBoxOnlyAsks)
{
    QTemporaryDir dir;
    tcConfigStore store(dir.filePath("app.ini"));
    tcGroupRig rig(QStringLiteral("full"), nullptr, &store);
    ASSERT_EQ(rig.load_result, 0);
    QSignalSpy online(&rig.main(), &tcControlGroup::sig_online);
    rig.main().set_flag(1013, 1); // the main widget's answer to an earlier request
    EXPECT_EQ(store.get_int("OPTIONS", "ONLINE", -1), 1);
    rig.changes.clear();
    // The click only emits sig_online. The stored ONLINE stays 1 and the box keeps no state of its
    // own until set_flag answers below.
    rig.click("CHK_ONLINE");
    EXPECT_EQ(online.count(), 1);
    EXPECT_EQ(store.get_int("OPTIONS", "ONLINE", -1), 1); // unchanged until the main widget decides
    EXPECT_TRUE(rig.changes.empty());
    // The answer both unticks the box and writes 0 to the store.
    rig.main().set_flag(1013, 0);
    EXPECT_FALSE(static_cast<tcGuiCheckBox*>(rig.object("CHK_ONLINE"))->m_checked);
    EXPECT_EQ(store.get_int("OPTIONS", "ONLINE", -1), 0);
}

TEST(tcControlGroupMain, ButtonsAndStatusDisplaysRaiseTheirSignals)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    struct Case
    {
        const char* object;
        bool double_click;
        void (tcControlGroup::*signal)();
    };
    const Case cases[] = {
        {"SYS_ABOUT", false, &tcControlGroup::sig_about},
        {"SYS_MINIMIZE", false, &tcControlGroup::sig_minimize},
        {"SYS_EXIT", false, &tcControlGroup::sig_exit_app},
        {"SAVE", false, &tcControlGroup::sig_pset_save},
        {"TAKE", false, &tcControlGroup::sig_pset_take},
        {"PRESETS", false, &tcControlGroup::sig_pset_dlg},
        {"DEVICES", false, &tcControlGroup::sig_device_dlg},
        {"STAT_DEVICE", true, &tcControlGroup::sig_device_dlg},
        {"STAT_PRESET", true, &tcControlGroup::sig_diff_current},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // Both spies are made inside the loop, so each count covers one click only. sig_online
        // staying at zero shows that no button or display touches the online state.
        QSignalSpy spy(&rig.main(), c.signal);
        QSignalSpy any_online(&rig.main(), &tcControlGroup::sig_online);
        // Per the table, the two status displays are driven by a double click and the buttons by a
        // single click.
        if (c.double_click)
            rig.double_click(c.object);
        else
            rig.click(c.object);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_EQ(any_online.count(), 0);
    }
    // These are the states before any text is set: STAT_ONLINE reads "Offline" and STAT_PRESET is
    // in auto mode.
    EXPECT_EQ(rig.object("STAT_ONLINE")->m_text, "Offline");
    EXPECT_TRUE(rig.object("STAT_PRESET")->m_auto_mode);
    rig.main().set_object_text(1016, "Morning Drive");
    // Set after the text, an alarm on id 1014 must not alter the text given to id 1016.
    rig.main().set_display_alarm(1014, 1);
    EXPECT_EQ(rig.object("STAT_PRESET")->m_text, "Morning Drive");
}

TEST(tcControlGroupMain, AMeterBlockLightsTheSelectedProcessorsRows)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    // Processor B has index 1, so its input levels sit at 28 + 2 and 28 + 3.
    select_live_processor(rig.bench(), rig.env, 1);
    std::array<uint8_t, 196> block{};
    // Processor B's input: left at 0 dBFS (whole bar), right at -15 dBFS; no peak markers.
    // VUFS30 on a 101-row bar: -15 dB leaves truncate(100 x 15 / 30 + 0.5) = 50 rows unlit at the top.
    block[28 + 2] = 255;
    block[28 + 3] = 195;
    // Bytes 44 to 59 are the sixteen input holds. 255 in every one is what "no peak markers" means
    // here, the same 0xFF the meters without holds report in the next test.
    std::memset(block.data() + 44, 255, 16);
    rig.bench().broadcast_meter_data(block.data());
    const QImage shot = rig.grab();
    // x0 is 2 pixels inside the meter's left edge, and bars lie 8 pixels apart, so x0 + 8 is the
    // right channel. Row top + 100 is the 101st row, the bottom.
    const int x0 = rig.object("METER_INP")->m_x + 2;
    const int top = rig.object("METER_INP")->m_y;
    EXPECT_EQ(shot.pixel(x0, top), kLit);
    EXPECT_EQ(shot.pixel(x0, top + 100), kLit);
    // With 50 unlit rows, top + 49 is the last unlit row and top + 50 the first lit one, which
    // pins the boundary exactly.
    EXPECT_EQ(shot.pixel(x0 + 8, top + 49), kUnlit);
    EXPECT_EQ(shot.pixel(x0 + 8, top + 50), kLit);
    EXPECT_EQ(shot.pixel(x0 + 8, top + 100), kLit);
    EXPECT_EQ(shot.pixel(x0 + 16, top + 50), kBackground); // a meter of two channels has no third bar
}

TEST(tcControlGroupMain, EachMeterTakesItsBytesOfTheBlock)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    select_live_processor(rig.bench(), rig.env, 2);
    const auto block = numbered_block();
    rig.bench().broadcast_meter_data(block.data());
    using V = std::vector<uint8_t>;
    V all_inputs, all_input_holds;
    for (int i = 0; i < 16; ++i) {
        all_inputs.push_back(uint8_t(28 + i));
        all_input_holds.push_back(uint8_t(44 + i));
    }
    struct Case
    {
        const char* meter;
        V levels;
        V holds;
    };
    // The expected bytes fit a base plus a stride per processor, traced for index 2. Inputs are 28
    // + 2p (32, 33) with holds 44 + 2p (48, 49). Outputs are 60 + 2p (64, 65) with holds 76 + 2p
    // (80, 81). The limiter is 164 + 3p (170 to 172) and the final meter 188 + p (190).
    // METER_INP_CHAN takes all sixteen input bytes whichever processor is selected.
    const Case cases[] = {
        {"METER_INP", {32, 33}, {48, 49}},
        {"METER_OUT", {64, 65}, {80, 81}},
        {"METER_AGC", {122, 146, 123, 147, 124, 148}, V(6, 0xFF)}, // 3a and 3b of processor C interleaved
        {"METER_LIM", {170, 171, 172}, V(3, 0xFF)},
        {"METER_FIN", {190}, V(1, 0xFF)},
        {"METER_INP_CHAN", all_inputs, all_input_holds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        EXPECT_EQ(levels_of(rig, c.meter), c.levels);
        EXPECT_EQ(peaks_of(rig, c.meter), c.holds);
    }
}

TEST(tcControlGroupMain, TemperatureAndStatusLamps)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    struct Case
    {
        uint16_t tenths;
        uint8_t status1, status2;
        const char* text;
        int temp, alarm, link;
    };
    // Exactly 50.0 C leaves the temperature lamp off and 50.1 C lights it. In these cases the
    // alarm lamp follows a non-zero status1, and the link lamp lights when status2 is 0. The
    // tenths are little-endian: 1234 is written as 0xD2, 0x04 and shown as 123.4.
    const Case cases[] = {
        {500, 0, 1, "Temperature 50.0 C", 0, 0, 0},
        {501, 0, 1, "Temperature 50.1 C", 1, 0, 0},
        {0, 3, 0, "Temperature 0.0 C", 0, 1, 1},
        {1234, 1, 0, "Temperature 123.4 C", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh zeroed block for each case, so status bytes of an earlier case cannot carry
        // over.
        std::array<uint8_t, 196> block{};
        block[20] = uint8_t(c.tenths & 0xFF);
        block[21] = uint8_t(c.tenths >> 8);
        block[24] = c.status1;
        block[25] = c.status2;
        rig.bench().broadcast_meter_data(block.data());
        EXPECT_EQ(rig.object("STATUS_TEMP")->m_text, c.text);
        EXPECT_EQ(lamp_state(rig, "STATUS_TEMP"), c.temp);
        EXPECT_EQ(lamp_state(rig, "STATUS_ALARM"), c.alarm);
        EXPECT_EQ(lamp_state(rig, "STATUS_ZOLT"), c.link);
    }
}

TEST(tcControlGroupMain, MetersIdleGivesTheOfflineLook)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    const auto block = numbered_block();
    rig.bench().broadcast_meter_data(block.data());
    // Idle comes after a full block, so the checks show values being cleared, not values that were
    // never set.
    rig.bench().broadcast_meters_idle();
    using V = std::vector<uint8_t>;
    struct Case
    {
        const char* meter;
        V levels;
        V holds;
    };
    // The overview meters too: bright levels left standing would say audio is being metered.
    const Case cases[] = {
        {"METER_INP", V(2, 0x00), V(2, 0x00)},        {"METER_OUT", V(2, 0x00), V(2, 0x00)},
        {"METER_AGC", V(6, 0xFF), V(6, 0xFF)},        {"METER_LIM", V(3, 0xFF), V(3, 0x00)},
        {"METER_FIN", V(1, 0xFF), V(1, 0x00)},        {"METER_INP_CHAN", V(16, 0x00), V(16, 0x00)},
        {"METER_OUT_CHAN", V(16, 0x00), V(16, 0x00)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meter);
        EXPECT_EQ(levels_of(rig, c.meter), c.levels);
        EXPECT_EQ(peaks_of(rig, c.meter), c.holds);
    }
    for (const char* lamp : {"STATUS_TEMP", "STATUS_ALARM", "STATUS_ZOLT"})
        EXPECT_EQ(lamp_state(rig, lamp), 2) << lamp;
    EXPECT_EQ(rig.object("STATUS_TEMP")->m_text, "Temperature");
    // Offline, the input meter shows empty bars, and so does the overview.
    const QImage shot = rig.grab();
    EXPECT_EQ(shot.pixel(rig.object("METER_INP")->m_x + 2, rig.object("METER_INP")->m_y + 100), kUnlit);
    EXPECT_EQ(shot.pixel(rig.object("METER_INP_CHAN")->m_x + 2, rig.object("METER_INP_CHAN")->m_y + 100),
              kUnlit);

    // A processor switch blanks the processor meters until the next block; the overview shows every
    // processor and keeps its levels.
    rig.bench().broadcast_meter_data(block.data());
    select_live_processor(rig.bench(), rig.env, 3);
    EXPECT_EQ(levels_of(rig, "METER_INP"), V(2, 0x00));
    // 28 is the offset of processor A's first input, which the switch leaves in place.
    EXPECT_EQ(levels_of(rig, "METER_INP_CHAN").front(), 28);
}

TEST(tcControlGroupMain, ProcessorLabelsComeFromTheSelectedDevice)
{
    QTemporaryDir dir;
    QStringList labels = {"Proc. A", "FM", "Proc. C", "DAB", "Proc. E", "Proc. F", "Proc. G", "Stream"};
    bool device_selected = true;
    // This skin has only the selector, with three items, and no other group objects.
    tcGroupRig rig(write_skin(dir, R"(<image id="RADIO" file="radio.png" sections="6"/>
        <radiogroup id="VIEW_CH"><position x="0" y="0" w="1" h="1"/><bitmap item="RADIO"/>
        <item id="VIEW_CH_A" x="10" y="10"/><item id="VIEW_CH_B" x="40" y="10"/><item id="VIEW_CH_H" x="70" y="10"/>
        </radiogroup>)"));
    ASSERT_EQ(rig.load_result, 0);
    // The rig's env has no processor_label, so the items get no text.
    EXPECT_EQ(rig.object("VIEW_CH_B")->m_text, ""); // no label source yet
    // The application's label source: created after the rig, as the main widget's would be.
    tcGroupEnv env = rig.env;
    env.processor_label = [&](int i, QString* label) {
        if (!device_selected)
            return false;
        *label = labels[i];
        return true;
    };
    // A second bench on the rig's widget loads the same folder with the env that has the label
    // source.
    tcKX9Bench* bench = new tcKX9Bench(dir.path());
    bench->set_message_sink([](const QString&) {});
    bench->attach_widget(&rig.widget);
    install_product_groups(*bench, env);
    ASSERT_EQ(bench->read_skin(), 0);
    rig.widget.set_bench(bench);
    // The labels are taken while the skin loads, one per item, indexed by processor.
    EXPECT_EQ(bench->find_object("VIEW_CH_A")->m_text, "Proc. A");
    EXPECT_EQ(bench->find_object("VIEW_CH_B")->m_text, "FM");
    EXPECT_EQ(bench->find_object("VIEW_CH_H")->m_text, "Stream");
    labels[1] = "AM";
    refresh_processor_labels(*bench);
    EXPECT_EQ(bench->find_object("VIEW_CH_B")->m_text, "AM");
    // When the source returns false, the label keeps its last text rather than taking the new one
    // or being cleared.
    device_selected = false;
    labels[1] = "never";
    refresh_processor_labels(*bench);
    EXPECT_EQ(bench->find_object("VIEW_CH_B")->m_text, "AM");
}

TEST(tcControlGroupMain, BandsDisplayFollowsTheSelectedProcessor)
{
    tcGroupRig rig;
    ASSERT_EQ(rig.load_result, 0);
    // Reads the display text of processor p's parameter straight from the live set, for comparison
    // with what BANDS_DSPY shows.
    const auto text = [&](int p) { return QString::fromLatin1(rig.set(p).current_text(0x143B).c_str()); };
    EXPECT_EQ(rig.object("BANDS_DSPY")->m_text, text(0));
    rig.set(0).set_raw(0x143B, 0, 3);
    // Processor 0 is the one selected, so this broadcast reaches the display.
    rig.bench().broadcast_param_changed(0x143B, 0);
    EXPECT_EQ(rig.object("BANDS_DSPY")->m_text, text(0));
    // Processor 4 is changed without a broadcast, so its text can reach the display only through
    // the selection that follows.
    rig.set(4).set_raw(0x143B, 1, 3);
    select_live_processor(rig.bench(), rig.env, 4);
    EXPECT_EQ(rig.object("BANDS_DSPY")->m_text, text(4));
    // Without this, the check above would pass even if the display never changed.
    EXPECT_NE(text(0), text(4));
}
