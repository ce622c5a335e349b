// Text and list controls: display fitting, marquee on the tick, alarm looks and the entry dialog;
// combo arrow halves, ROLL and USER steps, autoroll and the drop-down popup; list box selection.
#include "controls_support.h"

#include "skin/tcComboPopup.h"
#include "skin/tcDisplayEditDlg.h"
#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiListbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

TEST(tcGuiDisplay, PadsToItsCharacterCountAndScrollsLongTexts)
{
    tcControlBench bench;
    auto* d = bench.add<tcGuiDisplay>("D");
    // The count is set before post_load so that the load step works from it.
    d->m_max_chars = 8;
    d->post_load();
    d->set_text("12.5");
    // The four-character text is padded with four spaces to the count of 8.
    EXPECT_EQ(d->shown_text(), QString("12.5    "));
    d->m_pad = false;
    d->set_text("12.75");
    EXPECT_EQ(d->shown_text(), QString("12.75"));

    // Without the marquee a long text is cut; with it the text advances every second tick.
    d->set_text("ABCDEFGHIJ");
    // With the marquee off a tick does nothing, and the 10-character text shows only its first 8.
    bench.tick();
    EXPECT_EQ(d->shown_text(), QString("ABCDEFGH"));
    d->m_auto_mode = true;
    // The first tick after the marquee is switched on advances one character; after that, every
    // second tick advances.
    bench.tick();
    EXPECT_EQ(d->shown_text(), QString("BCDEFGHI"));
    bench.tick();
    EXPECT_EQ(d->shown_text(), QString("BCDEFGHI"));
    bench.tick();
    EXPECT_EQ(d->shown_text(), QString("CDEFGHIJ"));
    // 17 advances (10 characters and the 7-character gap) bring the start back.
    for (int advance = 3; advance <= 17; ++advance) {
        bench.tick();
        bench.tick();
    }
    EXPECT_EQ(d->shown_text(), QString("ABCDEFGH"));
    // A text that fits does not scroll, however many ticks pass.
    d->set_text("SHORT");
    bench.tick();
    bench.tick();
    EXPECT_EQ(d->shown_text(), QString("SHORT"));
}

TEST(tcGuiDisplay, AlarmColourSetsTransparencyAndGreyedLook)
{
    tcControlBench bench;
    auto* d = bench.add<tcGuiDisplay>("D");
    d->set_width(60);
    d->set_height(16);
    d->m_max_chars = 6;
    d->m_fg = 0xFFFFFFFF;
    d->m_bg = 0xFF0000C0;
    d->m_bg_error = 0xFF400000;
    // Asks for the background to be left undrawn in the warning state; the kWarning check below
    // expects the backdrop there.
    d->m_transparent_warn = true;
    d->post_load();
    d->show(true);
    d->set_text("888888");
    // Counts the pixels of the 60 x 16 display area that differ from the given background, meaning
    // text pixels.
    auto text_pixels = [&](QRgb bg) {
        const QImage img = render(d, 80, 30);
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 60; ++x)
                n += img.pixel(x, y) != bg;
        return n;
    };
    EXPECT_EQ(render(d, 80, 30).pixel(1, 1), 0xFF0000C0);
    EXPECT_GT(text_pixels(0xFF0000C0), 20) << "the shown text is drawn";
    // x 61 lies past the display's width of 60, so text must not spill there.
    EXPECT_EQ(render(d, 80, 30).pixel(61, 1), kBackdrop) << "clipped to the display";
    d->set_alarm_state(tcGuiDisplay::kError);
    EXPECT_EQ(render(d, 80, 30).pixel(1, 1), 0xFF400000);
    d->set_alarm_state(tcGuiDisplay::kWarning);
    // In the warning state the background is not filled, so the backdrop shows through.
    EXPECT_EQ(render(d, 80, 30).pixel(1, 1), kBackdrop);
    d->set_alarm_state(tcGuiDisplay::kNormal);
    d->set_disabled(kDisabledGreyed);
    // A greyed display keeps its background but draws no text.
    EXPECT_EQ(text_pixels(0xFF0000C0), 0) << "greyed: background only";
}

namespace {
// Runs fn on the next modal entry dialog once it is shown. The watch ends with the returned timer,
// so it never outlives the test that set it.
std::unique_ptr<QTimer> on_next_dialog(std::function<void(tcDisplayEditDlg*)> fn, bool* seen)
{
    // Polls every 10 ms for a modal dialog. The dialog runs its own event loop, so the timer still
    // fires while the control waits for it.
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(10);
    QTimer* t = timer.get();
    // The timer is stopped before fn runs, so a timeout during fn's own event handling cannot call
    // fn a second time.
    QObject::connect(t, &QTimer::timeout, [t, fn, seen] {
        if (auto* dlg = qobject_cast<tcDisplayEditDlg*>(QApplication::activeModalWidget())) {
            *seen = true;
            t->stop();
            fn(dlg);
        }
    });
    timer->start();
    return timer;
}

// The display covers x 20 to 70 and y 30 to 44 on the host. It is editable with the units dB, and
// its reports go to calls under id 5.
struct EditFixture
{
    tcControlBench bench;
    QWidget host;
    tcGuiDisplay* d;
    tcCalls calls;
    EditFixture()
    {
        host.resize(200, 100);
        d = bench.add<tcGuiDisplay>("D");
        d->set_x(20);
        d->set_y(30);
        d->set_width(50);
        d->set_height(14);
        d->m_entry.editable = true;
        d->m_entry.units = "dB";
        d->bind(&calls, 5);
        d->set_host_widget(&host);
        d->post_load();
        d->show(true);
    }
};
} // namespace

TEST(tcGuiDisplay, DoubleClickOpensTheEntryDialogAndDeliversAcceptedText)
{
    struct Case
    {
        const char* what;
        const char* typed;
        bool accept;
        std::vector<QString> delivered;
    };
    // Each case gives what is typed, whether OK or Cancel is clicked, and which texts the edit
    // callback should receive.
    const Case cases[] = {
        {"a complete value", "-1.5", true, {"-1.5"}},
        {"letters cannot be typed", "x.5", true, {".5"}},
        {"a lone digit is delivered as typed", "1", true, {"1"}},
        {"cancelled", "2.5", false, {}},
        {"accepted empty", "", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditFixture f;
        f.d->set_edit_cb(&tcCalls::text);
        bool seen = false;
        QPoint at;
        QString units;
        auto watch = on_next_dialog(
            [&](tcDisplayEditDlg* dlg) {
                at = dlg->pos();
                units = dlg->m_units_label->text();
                QTest::keyClicks(dlg->m_edit, QString::fromLatin1(c.typed));
                QTest::mouseClick(c.accept ? dlg->m_ok : dlg->m_cancel, Qt::LeftButton);
            },
            &seen);
        // (30, 35) lies inside the display. The modal dialog runs and is closed by the watch
        // before the dispatch returns.
        EXPECT_TRUE(f.bench.dispatch_double_click(30, 35));
        EXPECT_TRUE(seen);
        // The bottom-left corner is (20, 30 + 14) = (20, 44) in host coordinates.
        EXPECT_EQ(at, f.host.mapToGlobal(QPoint(20, 44))) << "below the display's bottom-left corner";
        EXPECT_EQ(units, QString("dB"));
        EXPECT_EQ(f.calls.texts, c.delivered);
    }

    // Editable without an edit callback: no dialog and no report; double-clickable reports. The
    // dialog would run inside dispatch_double_click, so "seen" is settled when it returns.
    EditFixture f;
    bool seen = false;
    // The dialog is rejected if it ever appears, but the test expects none to appear.
    auto watch = on_next_dialog([](tcDisplayEditDlg* dlg) { dlg->reject(); }, &seen);
    // Editable, but no edit callback is set: nothing happens.
    f.bench.dispatch_double_click(30, 35);
    f.d->m_entry.dclickable = true;
    f.d->set_dclick_cb(&tcCalls::notify);
    f.d->m_entry.editable = false;
    // Now it is not editable, double-clicks are enabled and a callback is set: one report of (5,
    // 0).
    f.bench.dispatch_double_click(30, 35);
    f.d->set_disabled(1);
    // Disabled: the double click reaches nothing.
    f.bench.dispatch_double_click(30, 35);
    EXPECT_FALSE(seen);
    EXPECT_EQ(f.calls.calls, (std::vector<std::pair<int, int>>{{5, 0}}));
}

namespace {
// A combo of 60 x 20 at (0, 0); its 7-section image makes the arrow area 12 wide (x 48 to 60),
// upper half y 0 to 10, lower half 11 to 20.
struct ComboFixture
{
    tcControlBench bench;
    QWidget host;
    tcGuiCombo* combo;
    tcCalls calls;
    explicit ComboFixture(int type, int items = 5)
    {
        // The host is large enough to map the drop-down popup's position.
        host.resize(300, 300);
        combo = bench.add<tcGuiCombo>("C");
        combo->m_combo_type = type;
        combo->set_width(60);
        combo->set_image(bench.strip("arrows", 12, 20, section_colours(7)));
        for (int i = 0; i < items; ++i)
            combo->m_items << QString("Item %1").arg(i);
        combo->bind(&calls, 9);
        // A step is reported as (9, value) through the value recorder.
        combo->set_step_cb(&tcCalls::value);
        combo->set_host_widget(&host);
        combo->post_load();
        combo->show(true);
    }
    void click(int x, int y)
    {
        // ASSERT here only returns from click, not from the test; the release is then skipped.
        ASSERT_EQ(bench.dispatch_press(x, y), kDispatchCaptured);
        bench.dispatch_release(x, y);
    }
};
} // namespace

TEST(tcGuiCombo, ArrowHalvesStepRollAndUserCombos)
{
    ComboFixture roll(tcGuiCombo::kRoll);
    EXPECT_EQ(roll.combo->m_arrow_w, 12);
    // Index 4 is the last of the 5 items.
    roll.combo->set_index(4, false);
    roll.click(54, 15); // lower half: already at the last item
    EXPECT_TRUE(roll.calls.calls.empty());
    roll.click(54, 10); // the middle row belongs to the upper half
    // A ROLL combo reports the new index, here 4 - 1 = 3.
    EXPECT_EQ(roll.calls.values(), (std::vector<int>{3}));
    // x 20 is in the text part, outside the arrow columns 48 to 60.
    EXPECT_EQ(roll.bench.dispatch_press(20, 10), kDispatchDeclined) << "only the arrow area takes presses";

    ComboFixture user(tcGuiCombo::kUser);
    user.click(54, 2);
    user.combo->m_reverse = true;
    user.click(54, 2);
    user.click(54, 18);
    // A USER combo reports the step, not an index. Upper gives -1, reverse flips that to +1, and
    // reversed lower gives -1.
    EXPECT_EQ(user.calls.values(), (std::vector<int>{-1, 1, -1}));
    user.combo->set_user_text("-3.0 dB");
    user.combo->set_index(3, true);
    EXPECT_EQ(user.combo->m_index, 3);
    // 99 is clamped to the last index, 4.
    user.combo->set_index(99, false);
    EXPECT_EQ(user.combo->m_index, 4) << "limited to the item list";
    user.combo->m_items.clear();
    user.combo->set_index(2, false);
    EXPECT_EQ(user.combo->m_index, -1) << "no items";
    EXPECT_EQ(user.calls.values(), (std::vector<int>{-1, 1, -1, 3})) << "only set_index with notify reports";

    // Looks: hover highlights a half; a press shows the pressed section of that half.
    ComboFixture look(tcGuiCombo::kRoll);
    // The arrow area draws one section over its whole 12 x 20, so (54, 5) shows which section is
    // used. It is 2 while hovering the lower half, 3 when pressed in the upper half, 1 when
    // dragged off while pressed, and 0 at rest.
    look.bench.dispatch_move(54, 15, 0);
    EXPECT_EQ(render(look.combo, 70, 30).pixel(54, 5), kSection[2]);
    look.bench.dispatch_press(54, 3);
    EXPECT_EQ(render(look.combo, 70, 30).pixel(54, 5), kSection[3]);
    look.bench.dispatch_move(10, 3, 0);
    EXPECT_EQ(render(look.combo, 70, 30).pixel(54, 5), kSection[1]) << "dragged off the arrow";
    look.bench.dispatch_release(10, 3);
    EXPECT_EQ(render(look.combo, 70, 30).pixel(54, 5), kSection[0]);
    EXPECT_TRUE(look.calls.calls.empty()) << "released off the arrow: no step";
}

TEST(tcGuiCombo, AutorollStepsGrowWithTheTicksHeld)
{
    // 60 items, with the lower arrow held from index 0.
    ComboFixture f(tcGuiCombo::kRoll, 60);
    f.combo->m_auto_mode = true;
    f.combo->set_index(0, false);
    ASSERT_EQ(f.bench.dispatch_press(54, 15), kDispatchCaptured);
    for (int t = 1; t <= 26; ++t)
        f.bench.tick();
    // At ticks 5 to 14 the steps reach 10. Ticks 15 to 23 add 5 each up to 55, and tick 24 would
    // reach 60, which is clamped to the last index 59. Ticks 25 and 26 start at the last item and
    // report nothing.
    f.bench.dispatch_release(54, 15); // the counter is past 5: no extra step at release
    // Ticks 1-4 hold still, 5-14 step by 1, 15-24 by 5, then by 10.
    EXPECT_EQ(f.calls.values(),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 59}));
}

TEST(tcGuiCombo, UserAutorollReportsNonZeroStepsAndShortHoldsClick)
{
    ComboFixture f(tcGuiCombo::kUser);
    f.combo->m_auto_mode = true;
    f.bench.dispatch_press(54, 2);
    for (int t = 1; t <= 5; ++t)
        f.bench.tick();
    f.bench.dispatch_release(54, 2); // counter 5: the click still steps
    // The hold reaches tick 5, which reports -1. A release with the counter at 5 still counts as a
    // click and reports another -1.
    EXPECT_EQ(f.calls.values(), (std::vector<int>{-1, -1}));
}

TEST(tcGuiCombo, DropPopupRowsScrollBarAndChoice)
{
    struct Case
    {
        int items, rows, shown_rows;
        bool scroll;
    };
    // For 2 items with 4 rows, the popup is expected to show 4 rows and no scroll bar. For 10
    // items with 2 rows, it shows 3 rows with a scroll bar.
    const Case cases[] = {{2, 4, 4, false}, {10, 2, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, " << c.rows << " rows");
        ComboFixture f(tcGuiCombo::kDrop, c.items);
        f.combo->m_drop_rows = c.rows;
        f.combo->set_y(40);
        // Moving the combo needs update_bounds, so the press at (54, 45) lands in the arrow area,
        // which now spans y 40 to 60.
        f.combo->update_bounds();
        f.click(54, 45);
        tcComboPopup* popup = f.combo->popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(popup->has_scroll_bar(), c.scroll);
        // Each shown row is as tall as the combo, 20 pixels.
        EXPECT_EQ(popup->size(), QSize(60, 20 * c.shown_rows));
        // Below the combo; the platform may add its window frame of a few pixels.
        EXPECT_LE((popup->pos() - f.host.mapToGlobal(QPoint(0, 60))).manhattanLength(), 4);
        // Hiding the combo hides its open popup as well.
        f.combo->hide();
        EXPECT_FALSE(popup->isVisible());
    }

    ComboFixture f(tcGuiCombo::kDrop, 10);
    f.combo->m_look.colours.bg_list = 0xFF101010;
    f.combo->m_look.colours.bg_select = 0xFF202080;
    f.combo->m_look.colours.bg_hilite = 0xFF803030;
    f.combo->m_drop_rows = 3;
    // 10 items, 3 rows shown, with item 2 selected before the popup opens.
    f.combo->set_index(2, false);
    f.click(54, 5);
    tcComboPopup* popup = f.combo->popup();
    ASSERT_NE(popup, nullptr);
    QImage img = popup->grab().toImage();
    EXPECT_EQ(img.pixel(45, 5), 0xFF803030) << "row 0: hover";
    EXPECT_EQ(img.pixel(45, 25), 0xFF101010);
    EXPECT_EQ(img.pixel(45, 45), 0xFF202080) << "row 2: the selected item";
    // The scroll bar uses the arrow columns and draws its thumb from section 5, and from section 6
    // while dragged.
    EXPECT_EQ(img.pixel(54, 5), kSection[5]) << "scroll thumb at the top";

    // Drag the thumb one row down: first visible = (10 - 3) * 20 / 40 = 3.
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(54, 5));
    QTest::mouseMove(popup, QPoint(54, 25));
    // The thumb moves with the mouse by 25 - 5 = 20 pixels.
    EXPECT_EQ(popup->thumb_position(), 20);
    EXPECT_EQ(popup->first_visible(), 3);
    EXPECT_EQ(popup->grab().toImage().pixel(54, 25), kSection[6]) << "thumb while dragged";
    QTest::mouseRelease(popup, Qt::LeftButton, {}, QPoint(54, 25));

    // Rows start at the first visible item 3, so row 1 (y 20 to 40) is item 4.
    QTest::mouseMove(popup, QPoint(10, 30)); // row 1: item 4
    EXPECT_EQ(popup->hover_index(), 4);
    // A press on an item closes the popup, selects the item and reports its index.
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(10, 30));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(f.combo->m_index, 4);
    EXPECT_EQ(f.calls.values(), (std::vector<int>{4}));
}

namespace {
// A list box of 5 rows (row height 11) at (0, 0) with items A to F.
struct ListFixture
{
    tcControlBench bench;
    tcGuiListbox* list;
    tcCalls calls;
    explicit ListFixture(int type)
    {
        list = bench.add<tcGuiListbox>("L");
        list->m_list_type = type;
        list->set_width(80);
        // A height of 55 with a row height of 11 gives the 5 rows the test expects.
        list->set_height(55);
        for (const char* t : {"A", "B", "C", "D", "E", "F"})
            list->m_items.push_back({QString::fromLatin1(t), false});
        list->bind(&calls, 2);
        list->set_single_cb(&tcCalls::value);
        // Multi selections arrive as index * 10 + 1 when an item turns on, or + 0 when it turns
        // off.
        list->set_multi_cb(&tcCalls::index_flag);
        list->post_load();
        list->show(true);
    }
    void click_row(int row)
    {
        // Aims at the middle of the row: row * 11 + 5. The move comes first so the row is hovered
        // before the press, as with a real mouse.
        const int y = row * 11 + 5;
        bench.dispatch_move(10, y, 0);
        bench.dispatch_press(10, y);
        bench.dispatch_release(10, y);
    }
};
} // namespace

TEST(tcGuiListbox, SingleAndMultiSelection)
{
    ListFixture single(tcGuiListbox::kSingle);
    EXPECT_EQ(single.list->m_rows, 5);
    single.click_row(2);
    // Clicking the selected row again reports nothing.
    single.click_row(2); // already selected: nothing reported
    single.click_row(0);
    EXPECT_EQ(single.calls.values(), (std::vector<int>{2, 0}));
    // Deselecting the current selection with a report gives -1; deselecting an item that is not
    // selected does nothing.
    single.list->select(0, false, true);
    single.list->select(3, false, true); // not the selection: nothing happens
    EXPECT_EQ(single.calls.values(), (std::vector<int>{2, 0, -1}));
    // Selecting without a report changes the index but makes no call.
    single.list->select(4, true, false);
    EXPECT_EQ(single.list->m_selected_index, 4);
    EXPECT_EQ(single.calls.calls.size(), 3u);
    single.bench.dispatch_move(10, 200, 0);
    EXPECT_EQ(single.list->m_hover_index, -1) << "outside the list";

    ListFixture multi(tcGuiListbox::kMulti);
    multi.click_row(1);
    multi.click_row(3);
    multi.click_row(1);
    multi.bench.dispatch_move(10, 4 * 11 + 5, 0);
    multi.bench.dispatch_double_click(10, 4 * 11 + 5);
    // Row 1 on gives 11 and row 3 on gives 31. Row 1 off again gives 10, and the double click on
    // row 4 turns it on, giving 41.
    EXPECT_EQ(multi.calls.values(), (std::vector<int>{11, 31, 10, 41}));

    multi.list->set_disabled(1);
    multi.click_row(2);
    multi.list->set_disabled(0);
    multi.list->m_clickable = false;
    // y 27 is row 2. With clicking turned off the list does not take the press at all.
    EXPECT_EQ(multi.bench.dispatch_press(10, 27), kDispatchDeclined);
    EXPECT_EQ(multi.calls.calls.size(), 4u);
}

TEST(tcGuiListbox, DrawsRowsInTheirColours)
{
    ListFixture f(tcGuiListbox::kMulti);
    f.list->m_look.colours.bg_list = 0xFF101010;
    f.list->m_look.colours.bg_select = 0xFF202080;
    f.list->m_look.colours.bg_hilite = 0xFF803030;
    f.list->select(1, true, false);
    // Hovers row 3 (y 38) while row 1 is selected.
    f.bench.dispatch_move(70, 3 * 11 + 5, 0);
    QImage img = render(f.list, 100, 80);
    // y 5 is row 0, which is plain; y 16 is row 1, which is selected; y 38 is row 3, which is
    // hovered.
    EXPECT_EQ(img.pixel(70, 5), 0xFF101010);
    EXPECT_EQ(img.pixel(70, 16), 0xFF202080);
    EXPECT_EQ(img.pixel(70, 38), 0xFF803030);
    f.list->set_disabled(kDisabledGreyed);
    img = render(f.list, 100, 80);
    EXPECT_EQ(img.pixel(70, 16), 0xFF101010) << "greyed: no rows";
}

TEST(tcGuiCombo, DoubleClickOnTheTextPartOpensTheEntryDialog)
{
    ComboFixture f(tcGuiCombo::kUser);
    f.combo->m_entry.editable = true;
    f.combo->m_entry.units = "ms";
    // The combo's own pattern accepts digits only, so the typed dot is dropped.
    f.combo->m_entry.pattern = "\\d+";
    f.combo->set_edit_cb(&tcCalls::text);
    bool seen = false;
    QString units;
    auto watch = on_next_dialog(
        [&](tcDisplayEditDlg* dlg) {
            units = dlg->m_units_label->text();
            QTest::keyClicks(dlg->m_edit, "12.5");
            QTest::mouseClick(dlg->m_ok, Qt::LeftButton);
        },
        &seen);
    // The double click is taken, but the arrow area opens no dialog and delivers nothing.
    EXPECT_TRUE(f.bench.dispatch_double_click(54, 5)) << "taken, but the arrow area opens nothing";
    EXPECT_TRUE(f.calls.texts.empty());
    // (20, 5) lies in the text part, so the dialog opens there.
    EXPECT_TRUE(f.bench.dispatch_double_click(20, 5));
    EXPECT_TRUE(seen);
    EXPECT_EQ(units, QString("ms"));
    EXPECT_EQ(f.calls.texts, (std::vector<QString>{"125"})) << "the combo's own pattern: digits only";
}

// A repaint of part of the face (one rectangle of the window's dirty region) hands every object it reaches
// a clip, and a text control draws only inside it: its text drawn past the clip would lie a second time on
// pixels whose background was not repainted, and the window would no longer match a whole repaint.
TEST(TextControls, DrawOnlyInsideThePartBeingRepainted)
{
    ComboFixture combo(tcGuiCombo::kRoll);
    combo.combo->set_index(1, false);
    ListFixture list(tcGuiListbox::kSingle);
    tcControlBench bench;
    auto* display = bench.add<tcGuiDisplay>("D");
    display->set_width(60);
    display->set_height(16);
    display->m_max_chars = 6;
    display->m_fg = 0xFFFFFFFF;
    display->m_transparent = true;
    display->post_load();
    display->show(true);
    display->set_text("888888");
    for (tcGuiObject* o : std::initializer_list<tcGuiObject*>{display, combo.combo, list.list}) {
        SCOPED_TRACE(o->name().toStdString());
        QImage image(100, 80, QImage::Format_ARGB32);
        image.fill(kBackdrop);
        // The clip covers the left half of each control's width.
        const QRect part(0, 0, o->m_width / 2, 80);
        {
            QPainter p(&image);
            p.setClipRect(part);
            o->draw(&p);
        }
        int inside = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                (part.contains(x, y) ? inside : outside) += image.pixel(x, y) != kBackdrop;
        EXPECT_GT(inside, 20) << "the part is drawn";
        EXPECT_EQ(outside, 0) << "nothing beyond it";
    }
}
