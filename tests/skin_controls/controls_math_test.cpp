// Arithmetic of the skin controls: meter level tables and ticks, knob ring masks and drag steps,
// slider positions, button autorepeat, display marquee, combo stepping and popup geometry.
#include "skin/tcControlMath.h"
#include "skin/tcGuiObject.h"
#include "skin/tcMeterScale.h"

#include <gtest/gtest.h>

// Each table entry maps an input byte to a bar length, with the byte counting 0.25 dB steps down
// from 255. Vertical entries count unlit rows from the top; horizontal entries count lit columns.
// For VUFS30 over 201 rows, 200 rows span 30 dB, so byte 0 (63.75 dB down) gives 63.75 × 200 / 30
// = 425, beyond the bar.
TEST(MeterScale, LevelTableEntries)
{
    struct Case
    {
        const char* what;
        int style;
        bool vertical;
        int length;
        int byte;
        int expected;
    };
    // For VU60 over 121 columns, 120 columns span 60 dB, two per dB. Byte 0 gives 121 − 127.5
    // rounded to 128, a negative count. For VU40, 0.25 dB at two rows per dB is 0.5 row, which
    // rounds up to 1.
    const Case cases[] = {
        {"VUFS30 vertical, 0 dBFS: no unlit rows", 3, true, 201, 255, 0},
        {"VUFS30 vertical, 30 dB down: only the last row lit", 3, true, 201, 135, 200},
        {"VUFS30 vertical, 63.75 dB down: beyond the bar", 3, true, 201, 0, 425},
        {"VU60 horizontal, 0 dBFS: every column lit", 2, false, 121, 255, 121},
        {"VU60 horizontal, 60 dB down: one column lit", 2, false, 121, 15, 1},
        {"VU60 horizontal, beyond range: negative", 2, false, 121, 0, 121 - 128},
        {"GR20 vertical, no reduction", 7, true, 101, 255, 0},
        {"GR20 vertical, 20 dB: all rows but the last", 7, true, 101, 175, 100},
        {"GR15 vertical, 7.5 dB half way", 6, true, 101, 225, 50},
        {"VU40 vertical, 0.25 dB rounds 0.5 up", 1, true, 81, 254, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tcMeterLevelTables tables;
        // The other dimension is fixed at 8, and length lies along the bar's axis.
        build_meter_tables(tables, c.vertical ? 8 : c.length, c.vertical ? c.length : 8, c.vertical);
        // The style picks which of the built tables it reads.
        EXPECT_EQ(tables[meter_style(c.style).table][c.byte], c.expected);
    }
}

TEST(MeterScale, StylesSectionsAndTicks)
{
    EXPECT_EQ(meter_style_of("VUFS60"), 5);
    // A lowercase "vu30" is not recognised and gives -1.
    EXPECT_EQ(meter_style_of("vu30"), -1);
    EXPECT_STREQ(meter_style(6).labels[1], "");
    EXPECT_STREQ(meter_style(0).labels[10], "-10");
    // Overload indicators: GR15 uses 0/1, GR20 and GR30 4/5, the 60 dB styles 2/3.
    struct Case
    {
        int style, bar_a, bar_b, ovr_lit, ovr_unlit;
        bool peak;
    };
    // Each row lists style, bar section pair, overload lit and unlit sections, and whether a peak
    // is shown.
    const Case cases[] = {{0, 1, 0, 0, 1, true},  {2, 3, 2, 2, 3, true},  {5, 3, 2, 2, 3, true},
                          {6, 4, 5, 0, 1, false}, {7, 4, 5, 4, 5, false}, {8, 4, 5, 4, 5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(meter_bar_sections(c.style).a, c.bar_a);
        EXPECT_EQ(meter_bar_sections(c.style).b, c.bar_b);
        EXPECT_EQ(meter_ovr_sections(c.style).a, c.ovr_lit);
        EXPECT_EQ(meter_ovr_sections(c.style).b, c.ovr_unlit);
        EXPECT_EQ(meter_has_peak(c.style), c.peak);
    }
    std::array<int, kMeterTicks> vert{}, horz{};
    // For a vertical bar 201 rows tall, the ticks fall every 20 rows from 0 to 200, and the
    // horizontal array is filled with zeros.
    build_meter_ticks(vert, horz, 8, 201, true);
    EXPECT_EQ(vert[0], 0);
    EXPECT_EQ(vert[5], 100);
    EXPECT_EQ(vert[10], 200);
    EXPECT_EQ(horz[5], 0);
    // For a horizontal bar 121 wide, the ticks run from 121 down to 1 in steps of 12, and the
    // vertical array is zeroed.
    build_meter_ticks(vert, horz, 121, 8, false);
    EXPECT_EQ(horz[0], 121);
    EXPECT_EQ(horz[10], 1);
    EXPECT_EQ(vert[3], 0);
}

namespace {
// Ring lights as a list of light numbers 0 to 20 (bit k + 2).
uint32_t ring(std::initializer_list<int> lit)
{
    // Light k of the 21 lights is bit k + 2, so bits 0 and 1 stay clear in every mask built here.
    uint32_t m = 0;
    for (int k : lit)
        m |= 1u << (k + 2);
    return m;
}
uint32_t ring_range(int from, int to)
{
    uint32_t m = 0;
    for (int k = from; k <= to; ++k)
        m |= 1u << (k + 2);
    return m;
}
} // namespace

TEST(KnobMath, RingMasksAtMinimumMiddleAndMaximum)
{
    struct Case
    {
        const char* what;
        int style, value, minimum, maximum;
        uint32_t expected;
    };
    const uint32_t all = ring_range(0, 20);
    // Every mask is measured against a 0 to 200 range unless the case says otherwise. At value 100
    // the BAR case rounds 10.5 to 11 lights (0 to 10), and SPREAD lights 5 on each side of the
    // centre light 10.
    const Case cases[] = {
        {"SIMPLE has no ring", kKnobSimple, 100, 0, 200, 0},
        {"DOT min", kKnobRingDot, 0, 0, 200, ring({0})},
        {"DOT mid", kKnobRingDot, 100, 0, 200, ring({10})},
        {"DOT max", kKnobRingDot, 200, 0, 200, ring({20})},
        {"BAR min", kKnobRingBar, 0, 0, 200, 0},
        {"BAR mid: nearest(10.5) = 11 lights", kKnobRingBar, 100, 0, 200, ring_range(0, 10)},
        {"BAR max", kKnobRingBar, 200, 0, 200, all},
        {"REBAR min", kKnobRingRebar, 0, 0, 200, all},
        {"REBAR mid", kKnobRingRebar, 100, 0, 200, ring_range(11, 20)},
        {"REBAR max", kKnobRingRebar, 200, 0, 200, 0},
        {"SPREAD min: centre only", kKnobRingSpread, 0, 0, 200, ring({10})},
        {"SPREAD mid: h = 1050 / 200 = 5", kKnobRingSpread, 100, 0, 200, ring_range(5, 15)},
        {"SPREAD max", kKnobRingSpread, 200, 0, 200, all},
        {"Q min", kKnobRingQ, 0, 0, 200, all},
        {"Q mid", kKnobRingQ, 100, 0, 200, ring_range(5, 15)},
        {"Q max: centre only", kKnobRingQ, 200, 0, 200, ring({10})},
        {"PAN min: start to centre", kKnobRingPan, 0, 0, 200, ring_range(0, 10)},
        {"PAN mid: centre only", kKnobRingPan, 100, 0, 200, ring({10})},
        {"PAN max: centre to end", kKnobRingPan, 200, 0, 200, ring_range(10, 20)},
        {"offset range -12..12 mid", kKnobRingDot, 0, -12, 12, ring({10})},
        {"empty range", kKnobRingBar, 5, 5, 5, 0},
        {"value outside range", kKnobRingDot, 300, 0, 200, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(knob_ring_mask(c.style, c.value, c.minimum, c.maximum), c.expected);
    }
}

TEST(KnobMath, DragAndWheelSteps)
{
    struct Case
    {
        const char* what;
        int dx, dy, modifiers;
        bool taken;
        int step;
    };
    // dy is positive upward. Right with down, or left with up, is mixed and not taken. Otherwise
    // the larger movement wins with its sign, so left 3 with down 1 gives -3. Shift multiplies by
    // 5 (3 becomes 15), and Ctrl reduces any movement to a single step.
    const Case cases[] = {
        {"Shift 3 px up", 0, 3, kModShift, true, 15},
        {"4 right and 2 down is mixed", 4, -2, 0, false, 0},
        {"left and up is mixed", -1, 1, 0, false, 0},
        {"3 right and 5 up: the larger", 3, 5, 0, true, 5},
        {"6 right and 2 up: horizontal wins", 6, 2, 0, true, 6},
        {"Ctrl 40 px", 0, 40, kModCtrl, true, 1},
        {"Ctrl and Shift down", 0, -7, kModCtrl | kModShift, true, -1},
        {"left and down", -3, -1, 0, true, -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int step = 0;
        EXPECT_EQ(knob_drag_step(c.dx, c.dy, c.modifiers, &step), c.taken);
        if (c.taken) {
            EXPECT_EQ(step, c.step);
        }
    }
    // On the wheel, Shift multiplies by 10, while Shift with Ctrl gives a single step.
    EXPECT_EQ(knob_wheel_step(1, 0), 1);
    EXPECT_EQ(knob_wheel_step(-1, kModShift), -10);
    EXPECT_EQ(knob_wheel_step(1, kModShift | kModCtrl), 1);
    EXPECT_EQ(knob_section(0, 0, 255, 64), 0);
    // 128 of 0 to 255 in 64 sections is 128 × 64 / 255 ≈ 32.1, which truncates to 32. The maximum
    // maps to the last section, 63, and a zero-width range to 0.
    EXPECT_EQ(knob_section(128, 0, 255, 64), 32);
    EXPECT_EQ(knob_section(255, 0, 255, 64), 63);
    EXPECT_EQ(knob_section(7, 7, 7, 64), 0);
}

TEST(SliderMath, PositionsAndValues)
{
    // Vertical: rail 100 high, thumb 10: the minimum sits at y 95, the maximum at y 5.
    const tcSliderAxis vert{false, 100, 10, 0, 90};
    // The thumb centre travels the rail minus the thumb. Here 140 − 20 = 120 pixels, from 10 to
    // 130, for 120 values, so value -1 sits at 69.
    const tcSliderAxis horz{true, 140, 20, -60, 60};
    struct Case
    {
        const char* what;
        const tcSliderAxis* axis;
        int value, position;
    };
    const Case cases[] = {
        {"vertical minimum at the bottom", &vert, 0, 95},
        {"vertical maximum at the top", &vert, 90, 5},
        {"vertical middle", &vert, 45, 50},
        {"horizontal minimum at the left", &horz, -60, 10},
        {"horizontal centre", &horz, 0, 70},
        {"horizontal maximum", &horz, 60, 130},
        {"horizontal below centre rounds away from zero", &horz, -1, 69},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(slider_position(*c.axis, c.value), c.position);
        // Each position maps back to exactly its value, so the two functions invert each other on
        // these points.
        EXPECT_EQ(slider_value(*c.axis, c.position), c.value);
    }
    // Positions between values round half away from zero; past the ends they leave the range.
    const tcSliderAxis half{true, 120, 20, 0, 200};
    // The half axis has 100 pixels for 200 values, so one pixel past the start (position 11) is
    // value 2.
    EXPECT_EQ(slider_value(half, 10 + 1), 2);
    EXPECT_EQ(slider_value(horz, 69 - 0), -1);
    // Position 98 is 3 pixels below the vertical minimum at 95, giving -3, outside the range.
    EXPECT_EQ(slider_value(vert, 98), -3);
    // When the rail equals the thumb there is no travel, and any position gives the minimum.
    EXPECT_EQ(slider_value(tcSliderAxis{true, 20, 20, 3, 9}, 50), 3);
}

TEST(ButtonMath, AutorepeatClicksByTick)
{
    struct Case
    {
        const char* what;
        int ticks;
        std::vector<int> clicks_at;
        bool release_clicks;
    };
    const Case cases[] = {
        {"held 10 ticks: one click at release", 10, {}, true},
        {"held 11 ticks: first repeat", 11, {11}, false},
        {"held 16 ticks: 11, 13, 15, none at release", 16, {11, 13, 15}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> clicks;
        // Ticks are counted from 1. Repeats start at tick 11 and then fire every other tick.
        for (int count = 1; count <= c.ticks; ++count) {
            if (button_repeat_clicks(count))
                clicks.push_back(count);
        }
        EXPECT_EQ(clicks, c.clicks_at);
        // A release clicks only if no repeat fired, meaning the button was held 10 ticks or fewer.
        EXPECT_EQ(button_release_clicks(true, c.ticks), c.release_clicks);
        // With its first argument false, a release always clicks.
        EXPECT_TRUE(button_release_clicks(false, c.ticks));
    }
}

TEST(DisplayMath, PadAndMarquee)
{
    // With padding, short text is filled with spaces to the width. Without it the text is returned
    // as is, and either way text longer than the width is cut to it.
    EXPECT_EQ(display_fit("12.5", 8, true), QString("12.5    "));
    EXPECT_EQ(display_fit("12.5", 8, false), QString("12.5"));
    EXPECT_EQ(display_fit("ABCDEFGHIJ", 8, true), QString("ABCDEFGH"));
    EXPECT_EQ(QString(kMarqueeGap).size(), 7);

    const QString full = "ABCDEFGHIJ";
    // The cycle is the text plus the 7-character gap, 10 + 7 = 17. The expected windows show the
    // gap as two spaces, three dots and two spaces.
    const int cycle = marquee_cycle(full);
    EXPECT_EQ(cycle, 17);
    const char* expected[] = {"ABCDEFGH", "BCDEFGHI", "CDEFGHIJ", "DEFGHIJ ", "EFGHIJ  ", "FGHIJ  .",
                              "GHIJ  ..", "HIJ  ...", "IJ  ... ", "J  ...  ", "  ...  A", " ...  AB",
                              "...  ABC", "..  ABCD", ".  ABCDE", "  ABCDEF", " ABCDEFG", "ABCDEFGH"};
    for (int advance = 0; advance <= 17; ++advance) {
        SCOPED_TRACE(advance);
        // advance 17 wraps to 0, so the last window repeats the first.
        EXPECT_EQ(marquee_window(full, advance % cycle, 8, true), QString(expected[advance]));
    }
}

TEST(ComboMath, SteppingAndAutoroll)
{
    // The step is -1 only when the first flag is set and the second clear; setting both gives +1.
    EXPECT_EQ(combo_click_step(true, false), -1);
    EXPECT_EQ(combo_click_step(false, false), 1);
    EXPECT_EQ(combo_click_step(true, true), 1);
    // The roll index is clamped to 0 through count − 1, and an empty list gives -1.
    EXPECT_EQ(combo_roll_index(4, 1, 5), 4) << "does not move past the last item";
    EXPECT_EQ(combo_roll_index(4, -1, 5), 3);
    EXPECT_EQ(combo_roll_index(1, -5, 5), 0);
    EXPECT_EQ(combo_roll_index(0, 1, 0), -1);

    struct Case
    {
        int count, lower_step;
    };
    // Lists with fewer than 5 items do not roll. From 5 items the step is 1, from 15 it is 5, and
    // from 25 it is 10. The same flag pairs as combo_click_step flip the sign.
    const Case cases[] = {{1, 0}, {4, 0}, {5, 1}, {14, 1}, {15, 5}, {24, 5}, {25, 10}, {60, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(combo_roll_step(c.count, false, false), c.lower_step);
        EXPECT_EQ(combo_roll_step(c.count, true, false), -c.lower_step);
        EXPECT_EQ(combo_roll_step(c.count, true, true), c.lower_step);
    }
}

TEST(ComboMath, PopupRowsScrollBarAndThumb)
{
    struct Case
    {
        int rows, items, shown_rows;
        bool scroll;
    };
    const Case cases[] = {
        {4, 2, 4, false}, {2, 10, 3, true}, {2, 3, 3, false}, {4, 4, 4, false}, {4, 9, 4, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, " << c.items << " items");
        const tcPopupLayout l = combo_popup_layout(c.rows, c.items);
        EXPECT_EQ(l.rows, c.shown_rows);
        EXPECT_EQ(l.scroll, c.scroll);
    }
    // 4 rows of 20 pixels over 10 items: the thumb travels 60 pixels over 6 first-visible steps.
    EXPECT_EQ(popup_thumb_limit(75, 20, 4), 60);
    // The thumb is clamped to 0 through (rows − 1) × row height, which is 60 here.
    EXPECT_EQ(popup_thumb_limit(-3, 20, 4), 0);
    EXPECT_EQ(popup_first_visible(0, 20, 4, 10), 0);
    // The first visible item is the thumb's share of the travel times the 6 hidden items: 30 / 60
    // × 6 = 3.
    EXPECT_EQ(popup_first_visible(30, 20, 4, 10), 3);
    EXPECT_EQ(popup_first_visible(60, 20, 4, 10), 6);
}

TEST(GraphMath, AxisPositions)
{
    EXPECT_EQ(graph_axis_position(0, 15, -15, 15, 215), 0);
    // With first argument 0 the maximum maps to 0 and the minimum to the full length, so -15 gives
    // 215.
    EXPECT_EQ(graph_axis_position(0, -15, -15, 15, 215), 215);
    EXPECT_EQ(graph_axis_position(1, 20, 20, 20000, 500), 0);
    // With first argument 1 the three decades from 20 to 20000 are spaced evenly, so 200 is one
    // decade in, 501 / 3 = 167.
    EXPECT_EQ(graph_axis_position(1, 200, 20, 20000, 501), 167);
    EXPECT_EQ(graph_axis_position(1, 20000, 20, 20000, 500), 500);
    // Halfway through 0 to 10 over 101 pixels is 50.5, which gives 51.
    EXPECT_EQ(graph_axis_position(2, 5, 0, 10, 101), 51);
    // Dyn graph bottom axis: minimum 0, maximum -80, reversed: -80 at the left end.
    EXPECT_EQ(graph_axis_position(0, -80, 0, -80, 141), 0);
    // With the minimum above the maximum the axis reverses: -80 lands at 0 and 0 at the full 141.
    EXPECT_EQ(graph_axis_position(0, 0, 0, -80, 141), 141);
}
