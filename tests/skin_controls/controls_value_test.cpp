// Value controls through the bench's real pointer dispatch: knob drags and wheel with the edit
// guard, ring and section drawing; slider thumb placement, drags and wheel; check boxes, buttons
// with autorepeat, radio groups and lamps.
#include "controls_support.h"

#include "skin/tcGuiButton.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiLamp.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcGuiSlider.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {
// A knob of 20 x 20 at (10, 10) with an 8-section knob strip, range 0..255.
struct KnobFixture
{
    // The bench owns the knob and routes every press, move, release and wheel event to it through
    // its real pointer dispatch, so these tests cover hit testing as well as the knob.
    tcControlBench bench;
    tcGuiKnob* knob;
    // Records each callback as an (identifier, value) pair in call order; values() gives just the
    // values.
    tcCalls calls;
    KnobFixture()
    {
        knob = bench.add<tcGuiKnob>("K");
        knob->set_x(10);
        knob->set_y(10);
        // Eight sections, each painted in its own colour kSection[i], so a rendered pixel shows
        // which section the knob drew.
        knob->m_kimage = bench.strip("knob", 20, 20, section_colours(8));
        // 7 is the identifier handed back with each callback, next to the value.
        knob->bind(&calls, 7);
        knob->set_value_cb(&tcCalls::value);
        // post_load reads the image and fields set above, so it has to come after them and before
        // show.
        knob->post_load();
        knob->show(true);
    }
};
} // namespace

TEST(tcGuiKnob, DragsFollowTheDirectionAndModifierRules)
{
    struct Move
    {
        int dx, dy; // pointer movement; dy positive is downwards on screen
    };
    struct Case
    {
        // Labels the case in failure output through SCOPED_TRACE.
        const char* what;
        // Set by the program before the drag, so it is never reported.
        int start;
        std::vector<Move> moves;
        int modifiers;
        int expected;
        // Every value passed to the callback, in order. A step that leaves the value unchanged
        // adds nothing, as in the Shift case: 250 + 3 px × 5 = 265 is held at 255 and reported,
        // and the next pixel up stays at 255, so nothing more is reported.
        std::vector<int> reported;
    };
    // Worked examples: left 6 takes 100 to 94 and down 4 takes it to 90, and Ctrl makes 40 px
    // worth a single unit. When the two axes disagree, as 4 right with 2 down does, the move
    // changes nothing.
    const Case cases[] = {
        {"Shift 3 px up from 250 stops at 255, reported once",
         250,
         {{0, -3}, {0, -1}},
         kModShift,
         255,
         {255}},
        {"4 right and 2 down at once is ignored", 100, {{4, 2}}, 0, 100, {}},
        {"3 right and 5 up steps by 5", 100, {{3, -5}}, 0, 105, {105}},
        {"Ctrl 40 px moves by 1", 100, {{0, -40}}, kModCtrl, 101, {101}},
        {"left then down lowers the value", 100, {{-6, 0}, {0, 4}}, 0, 90, {94, 90}},
        {"below the minimum is held at 0", 3, {{0, 10}}, 0, 0, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh fixture for each case, so no value or recorded call carries over from the case
        // before.
        KnobFixture f;
        f.knob->set_value(c.start);
        EXPECT_TRUE(f.calls.calls.empty()) << "program changes are never reported";
        // (20, 20) lies inside the knob, which spans 10..29 on both axes.
        int x = 20, y = 20;
        // The press has to capture the pointer, or the moves and the release below would not reach
        // the knob.
        ASSERT_EQ(f.bench.dispatch_press(x, y), kDispatchCaptured);
        for (const Move& m : c.moves) {
            // Moves are relative, so the pointer position builds up over the list.
            x += m.dx, y += m.dy;
            EXPECT_TRUE(f.bench.dispatch_move(x, y, c.modifiers));
        }
        EXPECT_TRUE(f.bench.dispatch_release(x, y));
        EXPECT_EQ(f.knob->m_value, c.expected);
        EXPECT_EQ(f.calls.values(), c.reported);
        // Releasing ends the drag whatever the value did.
        EXPECT_FALSE(f.knob->m_active);
    }
}

TEST(tcGuiKnob, WheelStepsAndEditGuard)
{
    KnobFixture f;
    f.knob->set_value(100);
    // Each notch steps 1 plainly and 10 with Shift. With Shift and Ctrl together Ctrl decides, so
    // the last notch adds 1: 100, 101, 91, 92.
    EXPECT_TRUE(f.bench.dispatch_wheel(15, 15, 1, 0));
    EXPECT_TRUE(f.bench.dispatch_wheel(15, 15, -1, kModShift));
    EXPECT_TRUE(f.bench.dispatch_wheel(15, 15, 1, kModShift | kModCtrl));
    EXPECT_EQ(f.calls.values(), (std::vector<int>{101, 91, 92}));

    // Disabled flags or a blocking bench refuse the edit: the press is consumed but declined.
    f.calls.calls.clear();
    f.knob->set_disabled(1);
    // A press that is refused is still consumed, so it reaches no control beneath.
    EXPECT_EQ(f.bench.dispatch_press(20, 20), kDispatchDeclined);
    // The value is checked only at the end. It stays at 92 and no call is recorded, which shows
    // this wheel notch changed nothing.
    f.bench.dispatch_wheel(15, 15, 1, 0);
    f.knob->set_disabled(0);
    f.bench.m_blocked = true;
    EXPECT_EQ(f.bench.dispatch_press(20, 20), kDispatchDeclined);
    f.bench.dispatch_wheel(15, 15, 1, 0);
    f.bench.m_blocked = false;
    // Once the flags are clear and the bench is unblocked, the knob captures presses again.
    ASSERT_EQ(f.bench.dispatch_press(20, 20), kDispatchCaptured);
    f.bench.m_blocked = true; // blocked in the middle of a drag: the drag stops changing it
    // Ten pixels up would add 10 to an unblocked knob.
    f.bench.dispatch_move(20, 10, 0);
    f.bench.dispatch_release(20, 10);
    EXPECT_EQ(f.knob->m_value, 92);
    EXPECT_TRUE(f.calls.calls.empty());
}

TEST(tcGuiKnob, DrawsTheSectionOfItsValueAndTheRingLights)
{
    KnobFixture f;
    f.knob->set_value(128); // nearest(128 / 255 * 7) = 4
    // The canvas is larger than the knob, so (20, 20) is the knob's middle in screen coordinates.
    EXPECT_EQ(render(f.knob, 40, 40).pixel(20, 20), kSection[4]);
    f.knob->set_disabled(kDisabledGreyed);
    // The greyed look always draws section 0, whatever the value.
    EXPECT_EQ(render(f.knob, 40, 40).pixel(20, 20), kSection[0]);
    f.knob->set_disabled(1); // refusing edits alone keeps the normal look
    EXPECT_EQ(render(f.knob, 40, 40).pixel(20, 20), kSection[4]);

    // Ring strip of 24 sections 24 x 24: section c has one white pixel at (c, 0), else clear.
    QImage ring(24 * 24, 24, QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    for (int c = 0; c < 24; ++c)
        ring.setPixel(c * 24 + c, 0, 0xFFFFFFFF);
    // Saved into the bench's folder, so the image object loads it from a path like a skin image.
    const QString path = f.bench.m_dir.filePath("ring.png");
    ring.save(path, "PNG");
    auto* limage = f.bench.add<tcGuiImage>("ring");
    limage->m_path = path;
    // 24 sections split the 576-pixel strip into frames 24 pixels wide.
    limage->m_sections = 24;

    struct Case
    {
        const char* what;
        int style, value;
        std::vector<int> lit_bits;
    };
    // Each lit bit is a ring section the knob drew. For example, DOT at 255 draws only section 22,
    // and REBAR at 255 draws none.
    const Case cases[] = {
        {"PAN at mid range lights the centre only", tcGuiKnob::kRingPan, 127, {12}},
        {"DOT at the maximum", tcGuiKnob::kRingDot, 255, {22}},
        {"SPREAD at the minimum", tcGuiKnob::kRingSpread, 0, {12}},
        {"REBAR at the maximum lights none", tcGuiKnob::kRingRebar, 255, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* k = f.bench.add<tcGuiKnob>(QString("R%1").arg(c.style));
        k->m_style = c.style;
        // There is no knob strip, only the ring image, so the size has to come from the ring.
        k->m_limage = limage;
        // post_load runs after m_limage is set, so the width can come from the 24-pixel ring
        // frame.
        k->post_load();
        k->set_value(c.value);
        k->show(true);
        EXPECT_EQ(k->m_width, 24) << "the ring image sets the size";
        const QImage img = render(k, 30, 30);
        for (int bit = 0; bit < 24; ++bit) {
            // A bit counts as lit when it appears in the case's list. Every other bit must stay
            // clear, so an extra section drawn also fails the test.
            const bool lit = std::find(c.lit_bits.begin(), c.lit_bits.end(), bit) != c.lit_bits.end();
            EXPECT_EQ(img.pixel(bit, 0) == 0xFFFFFFFF, lit) << "bit " << bit;
        }
    }
}

namespace {
// A vertical slider at (0, 0): rail 20 x 110, thumb 20 x 10 with a hover section, range 0..100,
// so one pixel of travel is one value unit.
struct SliderFixture
{
    tcControlBench bench;
    tcGuiSlider* slider;
    tcCalls calls;
    SliderFixture()
    {
        slider = bench.add<tcGuiSlider>("S");
        slider->m_max = 100;
        // Two rail sections: normal first, then the one drawn while the thumb is held.
        slider->set_image(bench.strip("rail", 20, 110, {0xFF303030, 0xFF404040}));
        // Two thumb sections: normal, then hover.
        slider->m_thumb = bench.strip("thumb", 20, 10, {0xFFE0E0E0, 0xFFF0F0F0});
        // 8 is the identifier reported with each value.
        slider->bind(&calls, 8);
        slider->set_value_cb(&tcCalls::value);
        slider->post_load();
        slider->show(true);
    }
};
} // namespace

TEST(tcGuiSlider, ThumbSitsAtTheValueAndFollowsDragsAndWheel)
{
    SliderFixture f;
    EXPECT_EQ(f.slider->m_width, 20);
    EXPECT_EQ(f.slider->m_height, 110);
    QImage img = render(f.slider, 30, 120);
    // At 0 the thumb covers rows 100..109, the bottom of the 110-pixel rail, and row 99 above it
    // shows the rail's normal section.
    EXPECT_EQ(img.pixel(10, 100), 0xFFE0E0E0) << "minimum: thumb at the bottom";
    EXPECT_EQ(img.pixel(10, 99), 0xFF303030);

    // (10, 105) lies on the thumb at its minimum position.
    ASSERT_EQ(f.bench.dispatch_press(10, 105), kDispatchCaptured);
    f.bench.dispatch_move(10, 75, 0); // 30 pixels up
    img = render(f.slider, 30, 120);
    // At 30 the thumb has moved up 30 rows, to 70..79.
    EXPECT_EQ(img.pixel(10, 70), 0xFFF0F0F0) << "thumb raised, in its hover section while held";
    EXPECT_EQ(img.pixel(10, 5), 0xFF404040) << "rail in its active section";
    // Shift makes each pixel worth 5, so 2 px adds 10: 30 becomes 40.
    f.bench.dispatch_move(10, 73, kModShift); // 2 px with Shift: 10
    f.bench.dispatch_move(10, 0, kModCtrl);   // Ctrl: one unit whatever the distance
    // 41 + 273 would pass 100, so the value is held at the maximum.
    f.bench.dispatch_move(10, -200, 0);       // past the top: held at the maximum
    f.bench.dispatch_release(10, -200);
    EXPECT_EQ(f.calls.values(), (std::vector<int>{30, 40, 41, 100}));
    EXPECT_EQ(f.slider->m_thumb_pos, 5);

    f.calls.calls.clear();
    f.slider->set_value(50);
    // A notch steps 3 plainly, 30 with Shift and 1 with Ctrl: 50 gives 47, then 77, then 78.
    f.bench.dispatch_wheel(10, 50, -1, 0);
    f.bench.dispatch_wheel(10, 50, 1, kModShift);
    f.bench.dispatch_wheel(10, 50, 1, kModCtrl);
    EXPECT_EQ(f.calls.values(), (std::vector<int>{47, 77, 78}));

    f.slider->set_disabled(kDisabledGreyed);
    img = render(f.slider, 30, 120);
    // The value is still 78, so the thumb's position here comes from the greyed state alone.
    EXPECT_EQ(img.pixel(10, 100), 0xFFE0E0E0) << "greyed: thumb drawn at the minimum";
    EXPECT_EQ(f.bench.dispatch_press(10, 30), kDispatchDeclined);
}

TEST(tcGuiCheckBox, ClickTogglesAndDragOffCancels)
{
    tcControlBench bench;
    auto* box = bench.add<tcGuiCheckBox>("C");
    // Six sections. The tests below show section 5 for checked and pressed, 4 for checked and
    // hovered, and 1 for the greyed look.
    box->set_image(bench.strip("check", 16, 16, section_colours(6)));
    box->post_load();
    box->show(true);

    // No callback installed: the box still toggles.
    ASSERT_EQ(bench.dispatch_press(8, 8), kDispatchCaptured);
    bench.dispatch_release(8, 8);
    EXPECT_TRUE(box->m_checked);

    tcCalls calls;
    box->bind(&calls, 3);
    // The toggle callback gets the new checked state as 0 or 1.
    box->set_toggle_cb(&tcCalls::value);
    bench.dispatch_press(8, 8);
    EXPECT_EQ(render(box, 20, 20).pixel(8, 8), kSection[5]) << "checked and pressed";
    // Moving off the box drops the pressed state while the pointer stays captured.
    bench.dispatch_move(40, 8, 0);
    EXPECT_FALSE(box->m_pressed);
    bench.dispatch_release(40, 8);
    EXPECT_TRUE(box->m_checked) << "released off the box: no toggle";
    bench.dispatch_press(8, 8);
    bench.dispatch_move(40, 8, 0);
    // Coming back onto the box restores the press, so this release toggles.
    bench.dispatch_move(9, 9, 0);
    bench.dispatch_release(9, 9);
    EXPECT_FALSE(box->m_checked);
    // Only one call is recorded. The first toggle happened before any callback was bound, and the
    // cancelled release reported nothing.
    EXPECT_EQ(calls.calls, (std::vector<std::pair<int, int>>{{3, 0}}));

    box->set_checked(true);
    // set_checked is a program change, so nothing is reported.
    EXPECT_EQ(calls.calls.size(), 1u);
    bench.dispatch_move(5, 5, 0); // hover
    EXPECT_EQ(render(box, 20, 20).pixel(8, 8), kSection[4]) << "checked and hovered";
    box->set_disabled(kDisabledGreyed);
    // The greyed look ignores the checked state and can show hover only.
    EXPECT_EQ(render(box, 20, 20).pixel(8, 8), kSection[1]) << "greyed look: hover only";
}

TEST(tcGuiButton, PressStatesAndAutorepeatByTick)
{
    struct Case
    {
        const char* what;
        bool autorepeat;
        int ticks;
        // A click counted at release is recorded as 0 because the counter is reset before the
        // release.
        std::vector<int> click_ticks; // tick number after which a click was counted; 0: at release
    };
    // Held 16 ticks, the first repeat comes after tick 11 and then one comes every 2 ticks. A held
    // button that has repeated adds no click at release, while one released before tick 11 clicks
    // once.
    const Case cases[] = {
        {"plain click", false, 3, {0}},
        {"autorepeat held 10 ticks: one click at release", true, 10, {0}},
        {"autorepeat held 16 ticks: 11, 13, 15 and none at release", true, 16, {11, 13, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tcControlBench bench;
        auto* b = bench.add<tcGuiButton>("B");
        // Twelve sections, so a state group can pick sections beyond the first few.
        b->set_image(bench.strip("button", 30, 12, section_colours(12)));
        b->m_auto_mode = c.autorepeat;
        struct Log
        {
            std::vector<int> clicks;
            std::vector<int> states;
            int tick = 0;
        } log;
        b->bind(&log, 1);
        b->set_click_cb([](void* o, int) {
            auto* l = static_cast<Log*>(o);
            l->clicks.push_back(l->tick);
        });
        // Press-state codes in the order they arrive: the press reports 0 and the release 1 when
        // the pointer stays on the button.
        b->set_press_state_cb([](void* o, int, int code) { static_cast<Log*>(o)->states.push_back(code); });
        b->post_load();
        b->show(true);
        ASSERT_EQ(bench.dispatch_press(5, 5), kDispatchCaptured);
        for (int t = 1; t <= c.ticks; ++t) {
            // Set before bench.tick, so a click fired inside the tick records this tick number.
            log.tick = t;
            bench.tick();
        }
        // Clicks raised by the release record 0.
        log.tick = 0;
        bench.dispatch_release(5, 5);
        EXPECT_EQ(log.clicks, c.click_ticks);
        EXPECT_EQ(log.states, (std::vector<int>{0, 1}));
    }

    tcControlBench bench;
    auto* b = bench.add<tcGuiButton>("B");
    b->set_image(bench.strip("button", 30, 12, section_colours(12)));
    // State group 2 picks other sections: pressed draws section 8, and pressed with the pointer
    // off draws section 6.
    b->m_state_group = 2;
    b->post_load();
    b->show(true);
    EXPECT_EQ(b->m_text_x, 14);
    EXPECT_EQ(b->m_text_y, 5);
    std::vector<int> states;
    b->bind(&states, 1);
    b->set_press_state_cb([](void* o, int, int code) { static_cast<std::vector<int>*>(o)->push_back(code); });
    bench.dispatch_press(5, 5);
    EXPECT_EQ(render(b, 40, 20).pixel(5, 5), kSection[8]) << "state group 2, pressed";
    bench.dispatch_move(100, 5, 0);
    EXPECT_EQ(render(b, 40, 20).pixel(5, 5), kSection[6]);
    bench.dispatch_move(6, 6, 0);
    bench.dispatch_move(100, 5, 0);
    // This release is off the button, so it reports no further code after the drag's 2.
    bench.dispatch_release(100, 5);
    // Codes: press 0, off 2, back on 3, off again 2.
    EXPECT_EQ(states, (std::vector<int>{0, 2, 3, 2}));
}

TEST(tcGuiRadioGroup, PlacesItemsSelectsAndReportsChoices)
{
    tcControlBench bench;
    auto* g = bench.add<tcGuiRadioGroup>("G");
    g->set_x(100);
    g->set_y(50);
    g->m_item_image = bench.strip("radio", 12, 12, section_colours(6));
    // No callback object yet. 40 is the group's identifier, later reported with each choice.
    g->bind(nullptr, 40);
    tcGuiRadioItem* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = bench.add<tcGuiRadioItem>(QString("R%1").arg(i));
        // Offsets are relative to the group, so item 1 lands at y = 50 + 20 = 70.
        items[i]->m_off_y = 20 * i;
        items[i]->bind(nullptr, 41 + i);
        g->add_item(items[i]);
    }
    items[2]->m_tx = 30;
    // An explicit text x replaces the default width + width / 2.
    items[2]->m_tx_set = true;
    g->post_load();
    g->show(true);
    EXPECT_EQ(items[1]->m_y, 70);
    EXPECT_EQ(items[1]->m_width, 12);
    EXPECT_EQ(items[1]->m_text_x, 18) << "width + width / 2";
    EXPECT_EQ(items[2]->m_text_x, 30);
    EXPECT_TRUE(items[0]->m_selected) << "the first item is the default selection";
    EXPECT_EQ(g->m_selected_name, "R0");

    tcCalls calls;
    g->bind(&calls, 40);
    g->set_choice_cb(&tcCalls::value);
    // (105, 75) lies inside item 1, which covers x 100..111 and y 70..81.
    bench.dispatch_press(105, 75);
    bench.dispatch_release(105, 75);
    bench.dispatch_press(105, 75); // already selected: nothing to report
    bench.dispatch_release(105, 75);
    // A choice is reported as the group's identifier and the chosen item's identifier: 40 and 42.
    EXPECT_EQ(calls.calls, (std::vector<std::pair<int, int>>{{40, 42}}));
    EXPECT_FALSE(items[0]->m_selected);
    EXPECT_EQ(render(items[1], 130, 90).pixel(105, 75), kSection[3]) << "selected";
    bench.dispatch_move(105, 75, 0);
    // Section 3 is selected and section 4 is selected and hovered.
    EXPECT_EQ(render(items[1], 130, 90).pixel(105, 75), kSection[4]) << "selected and hovered";

    g->select_item(items[2]);
    // select_item is a program change: the selection moves but nothing is reported.
    EXPECT_EQ(calls.calls.size(), 1u);
    EXPECT_TRUE(items[2]->m_selected);
    EXPECT_FALSE(items[1]->m_selected);

    g->hide();
    // Hiding the group hides its items.
    EXPECT_FALSE(items[0]->is_visible());
    auto* lone = bench.add<tcGuiRadioItem>("LONE");
    lone->show(true);
    EXPECT_FALSE(lone->is_visible()) << "an item outside a group never shows";

    auto* empty = bench.add<tcGuiRadioGroup>("EMPTY");
    empty->m_selected_name = "X";
    // A group without items warns on load and clears the selected name it was given.
    empty->post_load();
    EXPECT_TRUE(bench.m_messages.contains("WARNING: Radio group \"EMPTY\" has no defined radio items."));
    EXPECT_TRUE(empty->m_selected_name.isEmpty());
}

TEST(tcGuiLamp, ShowsItsStateAndDeclinesPresses)
{
    tcControlBench bench;
    auto* lamp = bench.add<tcGuiLamp>("L");
    lamp->set_image(bench.strip("lamp", 10, 10, section_colours(3)));
    lamp->post_load();
    lamp->show(true);
    lamp->set_state(2);
    EXPECT_EQ(render(lamp, 20, 20).pixel(5, 5), kSection[2]);
    lamp->set_state(5);
    // Three sections, so state 5 falls outside the strip.
    EXPECT_EQ(render(lamp, 20, 20).pixel(5, 5), kSection[0]) << "a state beyond the strip shows section 0";
    // A lamp shows state only, so it refuses presses.
    EXPECT_EQ(bench.dispatch_press(5, 5), kDispatchDeclined);
}
