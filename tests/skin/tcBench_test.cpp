// Bench and object base: painting with scale and dirty rectangles, hit testing, text lines and
// layout, ticks, and the pointer dispatch through the host widget (press order, declines, window
// dragging, context menu, move throttle, wheel).
#include "skin_test_support.h"

#include "skin/tcGQGuiWidget.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiLabel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>

namespace {
// Canvas background for the paint tests. Any pixel still this colour after painting was left
// untouched by the bench.
constexpr QRgb kGrey = 0xFF808080;

// A skin object that records what the bench hands it.
class tcProbe : public tcGuiObject
{
public:
    // The rectangle is copied into the position and size fields, and update_bounds then derives
    // m_bounds from them. Text bounds equal the full bounds, and the probe starts visible, so hit
    // and paint consider it without a show call. accepts decides whether the bench offers presses,
    // wheels, double clicks and right presses at all; takes is what press and right_press return.
    tcProbe(tcBench* bench, int id, QRect r, bool accepts = true, bool takes = true)
        : tcGuiObject(QStringLiteral("P%1").arg(id), bench, id, kGuiButton), m_accepts(accepts),
          m_takes(takes)
    {
        m_x = r.x();
        m_y = r.y();
        m_width = r.width();
        m_height = r.height();
        update_bounds();
        m_text_bounds = m_bounds;
        m_visible = true;
    }
    bool accepts_press() const override { return m_accepts; }
    bool accepts_wheel() const override { return m_accepts; }
    bool accepts_double_click() const override { return m_accepts; }
    bool accepts_right_press() const override { return m_accepts; }
    bool tracks_hover() const override { return true; }
    // The point recorded is in skin coordinates. Returning false declines the press: the test of
    // the decliner shows this blocks the objects beneath and stops the window drag.
    bool press(int x, int y) override
    {
        presses.push_back(QPoint(x, y));
        return m_takes;
    }
    bool right_press(int x, int y) override
    {
        right_presses.push_back(QPoint(x, y));
        return m_takes;
    }
    void release(int x, int y) override { releases.push_back(QPoint(x, y)); }
    void drag(int x, int y, int modifiers) override
    {
        drags.push_back(QPoint(x, y));
        drag_modifiers.push_back(modifiers);
    }
    void wheel(int step, int) override { wheels.push_back(step); }
    void double_click(int x, int y) override { double_clicks.push_back(QPoint(x, y)); }
    void tick() override { ++ticks; }
    // The probe fills its bounds red, so tests can both count draws and see where it painted.
    void draw(QPainter* p) override
    {
        ++draws;
        p->fillRect(m_bounds, QColor(0xFF, 0, 0));
    }

    // Each vector holds the calls in the order the bench made them.
    std::vector<QPoint> presses, right_presses, releases, drags, double_clicks;
    std::vector<int> wheels;
    std::vector<int> drag_modifiers;
    int ticks = 0;
    int draws = 0;

private:
    bool m_accepts;
    bool m_takes;
};

// The probe is created with new and registered with the bench. The order of add_probe calls is
// therefore the creation order that press dispatch walks.
tcProbe* add_probe(tcBench& bench, int id, QRect r, bool accepts = true, bool takes = true)
{
    auto* p = new tcProbe(&bench, id, r, accepts, takes);
    bench.add_object(p);
    return p;
}

// A host widget that records context-menu requests.
class tcTestWidget : public tcGQGuiWidget
{
public:
    // Context menus are recorded at their global point instead of being opened. prepare_frame only
    // counts the frames the widget prepared.
    void context_menu_at(int gx, int gy) override { menus.push_back(QPoint(gx, gy)); }
    void prepare_frame() override { ++prepared; }
    std::vector<QPoint> menus;
    int prepared = 0;
};

// The condition is checked before each wait, so a condition that is already true returns at once.
// Otherwise it polls every 5 ms, with events processed by QTest::qWait, and gives up with false
// once more than ms have elapsed.
bool wait_until(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The event's own button is NoButton, and buttons gives the held state as during a real drag.
// sendEvent delivers it synchronously, so the widget has handled the move before the test looks at
// its records.
void send_move(QWidget& w, QPoint pos, Qt::MouseButtons buttons = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent e(QEvent::MouseMove, pos, w.mapToGlobal(pos), Qt::NoButton, buttons, mods);
    QApplication::sendEvent(&w, &e);
}
} // namespace

// At scale 2 the inclusive dirty rectangle 10..29 becomes skin 5..14: 10 / 2 = 5 and 29 / 2 =
// 14.5, truncated to 14. The paint then fills exactly widget pixels 10..29 with the blue
// background.
TEST(tcBench, ScaledPaintCoversTheDirtyRectangleDividedAndTruncated)
{
    tcTestSkin s(R"(<skin><image id="BKGRND" file="bg.png"/></skin>)");
    s.write_image("bg.png", 40, 40, 0xFF0000FF);
    tcTestMaster t(s.folder());
    t.bench->set_scale(2.0f, 2.0f);
    ASSERT_EQ(t.load(), 0);
    QRect dirty;
    // setCoords gives inclusive corners, so this rectangle is 20 pixels wide.
    dirty.setCoords(10, 10, 29, 29);
    QRect skin;
    skin.setCoords(5, 5, 14, 14);
    EXPECT_EQ(t.bench->dirty_to_skin(dirty), skin);

    // The canvas is 80 pixels, the 40-pixel background at scale 2.
    QImage c(80, 80, QImage::Format_ARGB32);
    c.fill(kGrey);
    QPainter p(&c);
    t.bench->paint(&p, dirty);
    p.end();
    EXPECT_EQ(c.pixel(10, 10), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(29, 29), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(9, 9), kGrey);
    EXPECT_EQ(c.pixel(30, 30), kGrey);
    EXPECT_EQ(c.pixel(30, 15), kGrey);
}

// At scale 2 the dirty widget area 10..29 is skin 5..14. The inside probe spans 14..16 and meets
// skin column 14. The outside one starts at 15, one past the edge. The hidden one overlaps but is
// skipped for being hidden.
TEST(tcBench, PaintDrawsOnlyVisibleObjectsMeetingTheDirtyRectangle)
{
    tcAPBench bench;
    tcProbe* inside = add_probe(bench, 1, QRect(14, 14, 3, 3));
    tcProbe* outside = add_probe(bench, 2, QRect(15, 15, 3, 3));
    tcProbe* hidden = add_probe(bench, 3, QRect(5, 5, 3, 3));
    hidden->hide();
    bench.set_scale(2.0f, 2.0f);
    QRect dirty;
    dirty.setCoords(10, 10, 29, 29);
    render_bench(bench, 60, 60, dirty);
    EXPECT_EQ(inside->draws, 1);
    EXPECT_EQ(outside->draws, 0);
    EXPECT_EQ(hidden->draws, 0);
}

// The rectangle (10, 10, 20, 10) is hit from x 10 to 30 and y 10 to 20. The far edges count, 10 +
// 20 = 30, so 31 and 21 miss. A hidden object is never hit.
TEST(tcBench, HitIncludesTheRightAndBottomEdges)
{
    tcAPBench bench;
    tcProbe* p = add_probe(bench, 1, QRect(10, 10, 20, 10));
    struct Case
    {
        int x, y;
        bool hit;
    };
    const Case cases[] = {{10, 10, true}, {30, 20, true}, {31, 20, false}, {30, 21, false}, {9, 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(p->hit(c.x, c.y), c.hit);
    }
    p->hide();
    EXPECT_FALSE(p->hit(15, 15));
}

TEST(tcBench, TwoLinesAreOneLineSpacingApartAndTextBoundsCoverTheText)
{
    // Font F has size 11 and line space 11. Label L holds two lines, A and B, and label C centres
    // its text on the anchor (60, 20) in font G.
    tcTestSkin s(R"(<skin><font id="F" size="11" space="11"/><font id="G" size="20" space="30"/>
<label id="L"><position x="0" y="0" w="100" h="100"/><text value="A&#10;B" x="10" y="10" font="F" color="000000"/></label>
<label id="C"><position x="0" y="0" w="10" h="10"/><text value="Wide centred" x="60" y="20" font="G" align="cc" color="000000"/></label>
</skin>)");
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    // For each row, the loop records the row index once if any pixel in it has red below 100, so
    // the rows come out ascending. A break in the run marks where B's ink begins.
    auto rows_with_ink = [](const QImage& c) {
        std::vector<int> rows;
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x)
                if (qRed(c.pixel(x, y)) < 100) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    };
    tcGuiObject* l = t.bench->find_object("L");
    l->show(true);
    QImage c = render_bench(*t.bench, 120, 120, QRect(0, 0, 120, 120), 0xFFFFFFFF);
    std::vector<int> rows = rows_with_ink(c);
    ASSERT_FALSE(rows.empty());
    // The first row of the second cluster of inked rows is B's top.
    int second = -1;
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i] != rows[i - 1] + 1) {
            second = rows[i];
            break;
        }
    // The top of B minus the top of A must equal F's line space of 11.
    EXPECT_EQ(second - rows.front(), 11);

    l->hide();
    tcGuiObject* centred = t.bench->find_object("C");
    centred->show(true);
    // The union of 1x1 rectangles over all dark pixels is the bounding box of the drawn ink.
    auto ink_of = [](const QImage& image) {
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
        return ink;
    };
    QRect ink = ink_of(render_bench(*t.bench, 200, 80, QRect(0, 0, 200, 80), 0xFFFFFFFF));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.left(), 60); // centred on the anchor, so it starts left of it
    EXPECT_TRUE(centred->text_bounds().contains(ink)) << "text bounds miss drawn text";

    // A text given after load is laid out with the label's own alignment, so its repaints cover it.
    centred->set_text(QStringLiteral("A much wider centred text"));
    // The canvas is widened to 400 so the longer text is not clipped on its right.
    ink = ink_of(render_bench(*t.bench, 400, 80, QRect(0, 0, 400, 80), 0xFFFFFFFF));
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_LT(ink.left(), 20) << "still centred on the anchor";
    EXPECT_TRUE(centred->text_bounds().contains(ink)) << "text bounds miss the new text";
}

// b is hidden, yet both counts reach 2. Ticks therefore go to every object whatever its
// visibility.
TEST(tcBench, TickReachesEveryObject)
{
    tcAPBench bench;
    tcProbe* a = add_probe(bench, 1, QRect(0, 0, 1, 1));
    tcProbe* b = add_probe(bench, 2, QRect(0, 0, 1, 1));
    b->hide();
    bench.tick();
    bench.tick();
    EXPECT_EQ(a->ticks, 2);
    EXPECT_EQ(b->ticks, 2);
}

// With scale x 2 and y 1.5, the move maps 40 / 2 + 0.5 = 20.5 to 20 and 30 / 1.5 + 0.5 = 20.5 to
// 20. The first release returns true because the probe holds the capture. The second returns false
// because the capture has ended.
TEST(tcBench, DispatchConvertsScaledCoordinates)
{
    tcAPBench bench;
    tcProbe* p = add_probe(bench, 1, QRect(10, 10, 10, 10));
    bench.set_scale(2.0f, 1.5f);
    EXPECT_EQ(bench.dispatch_press(21, 16), kDispatchCaptured);
    EXPECT_EQ(p->presses.back(), QPoint(11, 11)); // 21 / 2 + 0.5 and 16 / 1.5 + 0.5, truncated
    EXPECT_TRUE(bench.dispatch_move(40, 30, 0));
    EXPECT_EQ(p->drags.back(), QPoint(20, 20));
    EXPECT_TRUE(bench.dispatch_release(40, 30));
    EXPECT_FALSE(bench.dispatch_release(40, 30));
    // Back to the widget: 11 * 2 = 22.
    EXPECT_EQ(bench.to_widget_x(11), 22);
    EXPECT_EQ(bench.to_widget_y(11), 17); // 16.5 + 0.5
}

// Each test gets a fresh bench installed in a shown 200x200 host widget, at scale 1, so widget and
// skin coordinates coincide.
class tcHostWidget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bench = new tcAPBench;
        w.set_bench(bench);
        w.resize(200, 200);
        w.show();
    }
    tcTestWidget w;
    tcAPBench* bench = nullptr;
};

// All three probes cover the press point. skip declares it does not accept presses, so the press
// goes to the earliest added probe that accepts it, and later ones are not asked. The release
// reaches the probe that took the press, at the release point.
TEST_F(tcHostWidget, FirstCreatedObjectThatAcceptsGetsThePress)
{
    tcProbe* skip = add_probe(*bench, 1, QRect(0, 40, 50, 50), false);
    tcProbe* first = add_probe(*bench, 2, QRect(0, 40, 50, 50));
    tcProbe* second = add_probe(*bench, 3, QRect(0, 40, 50, 50));
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_TRUE(skip->presses.empty());
    EXPECT_EQ(first->presses.size(), 1u);
    EXPECT_TRUE(second->presses.empty());
    EXPECT_TRUE(w.left_down());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(12, 52));
    ASSERT_EQ(first->releases.size(), 1u);
    EXPECT_EQ(first->releases[0], QPoint(12, 52));
    EXPECT_FALSE(w.left_down());
}

// The decliner accepts the press but returns false. The probe beneath is not tried. Although y 5
// lies in the drag zone, no window drag starts and the left button is not held, so the release
// reaches nobody.
TEST_F(tcHostWidget, DecliningObjectBlocksEverythingElseIncludingWindowDrag)
{
    tcProbe* decliner = add_probe(*bench, 1, QRect(0, 0, 50, 20), true, false);
    tcProbe* under = add_probe(*bench, 2, QRect(0, 0, 50, 20));
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(decliner->presses.size(), 1u);
    EXPECT_TRUE(under->presses.empty());
    EXPECT_FALSE(w.window_drag_active());
    EXPECT_FALSE(w.left_down());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(decliner->releases.empty());
}

// At x 100 no object is present, so only y decides. Presses above 30 start a window drag, and each
// release ends it.
TEST_F(tcHostWidget, WindowDragZoneIsTheTopThirtyPixels)
{
    struct Case
    {
        int y;
        bool drags;
    };
    const Case cases[] = {{0, true}, {29, true}, {30, false}, {100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(100, c.y));
        EXPECT_EQ(w.window_drag_active(), c.drags);
        QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(100, c.y));
        EXPECT_FALSE(w.window_drag_active());
    }
}

// The first press at (50, 60) misses the probe, so the widget asks for a menu at the mapped global
// point and does not hold the right button. The second press lands on the probe, whose right_press
// takes it, and no further menu is asked for.
TEST_F(tcHostWidget, RightPressOnEmptySkinAsksForTheContextMenuAtTheGlobalPosition)
{
    tcProbe* p = add_probe(*bench, 1, QRect(0, 0, 20, 20));
    QTest::mousePress(&w, Qt::RightButton, {}, QPoint(50, 60));
    ASSERT_EQ(w.menus.size(), 1u);
    EXPECT_EQ(w.menus[0], w.mapToGlobal(QPoint(50, 60)));
    EXPECT_FALSE(w.right_down());
    QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(50, 60));

    QTest::mousePress(&w, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(p->right_presses.size(), 1u);
    EXPECT_EQ(w.menus.size(), 1u);
    QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(5, 5));
}

// Waiting until the throttle is idle lets the first move through at once. That move opens the 100
// ms window. Later moves inside the window replace the held one, and when the window ends the held
// move is delivered. The release flushes any held move before the release itself.
TEST_F(tcHostWidget, MoveThrottleHoldsTheNewestMoveForWhenItRunsOutOrTheRelease)
{
    tcProbe* knob = add_probe(*bench, 1, QRect(0, 40, 100, 100));
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(10, 50));
    ASSERT_TRUE(wait_until([&] { return !w.move_throttle().isActive(); }));
    send_move(w, QPoint(20, 50), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    send_move(w, QPoint(30, 50)); // inside the 100 ms window: held back
    send_move(w, QPoint(35, 50)); // replaces it
    EXPECT_EQ(knob->drags.size(), 1u);
    ASSERT_TRUE(wait_until([&] { return knob->drags.size() == 2; })); // the throttle ran out
    EXPECT_EQ(knob->drags[1], QPoint(35, 50));
    send_move(w, QPoint(40, 50)); // the throttle runs again after the held move: held back
    EXPECT_EQ(knob->drags.size(), 2u);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(40, 50)); // goes before the release
    ASSERT_EQ(knob->drags.size(), 3u);
    EXPECT_EQ(knob->drags[2], QPoint(40, 50)); // 30 pixels from the press in total
    // Only the first move carried Shift and Ctrl. The later moves were sent with no modifiers, so
    // they record 0.
    EXPECT_EQ(knob->drag_modifiers, std::vector<int>({kModShift | kModCtrl, 0, 0}));
    EXPECT_EQ(knob->releases.size(), 1u);
    // Nothing is left to come when the throttle runs out after the release.
    ASSERT_TRUE(wait_until([&] { return !w.move_throttle().isActive(); }));
    EXPECT_EQ(knob->drags.size(), 3u);
}

// Only the sign of the delta counts: -240 gives -1, not -2. The left press at (150, 150) hits no
// object and lies below the drag zone, so the left button stays down, and the wheel is ignored
// until the release. The double click then reaches the probe.
TEST_F(tcHostWidget, WheelGoesByItsSignAndIsIgnoredWhileTheLeftButtonIsDown)
{
    tcProbe* knob = add_probe(*bench, 1, QRect(0, 40, 50, 50));
    auto wheel = [&](int delta) {
        const QPointF pos(10, 50);
        QWheelEvent e(pos, w.mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(&w, &e);
    };
    wheel(-240);
    wheel(120);
    EXPECT_EQ(knob->wheels, std::vector<int>({-1, 1}));
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(150, 150)); // empty skin: left stays down
    ASSERT_TRUE(w.left_down());
    wheel(120);
    EXPECT_EQ(knob->wheels.size(), 2u);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(150, 150));
    QTest::mouseDClick(&w, Qt::LeftButton, {}, QPoint(10, 50));
    EXPECT_EQ(knob->double_clicks.size(), 1u);
}

// The natural width of 160 at scale 1.5 fills the 240-pixel canvas. A missing image file still
// loads and draws a white placeholder. The broken skin makes load return -1 and reports the error
// message.
TEST(tcBench, FixtureSkinLoadsAndRendersScaled)
{
    tcTestBench t(QStringLiteral(SONDREL_TEST_DATA_DIR "/skin/basic"));
    ASSERT_EQ(t.load(), 0);
    EXPECT_EQ(t.messages, QStringList({"Opening skin file"}));
    EXPECT_EQ(t.bench->natural_width(), 160);
    ASSERT_NE(t.bench->find_object("MAIN::GAIN"), nullptr);
    ASSERT_NE(t.bench->find_object("MAIN::BOX"), nullptr);
    // Members are listed in the order shown here.
    EXPECT_EQ(t.bench->find_container("MAIN")->members,
              QStringList({"MAIN::GAIN", "MAIN::BOX", "MAIN::ONLINE", "LAMP_IMG"}));
    for (const auto& o : t.bench->objects())
        o->show(true);
    t.bench->set_scale(1.5f, 1.5f);
    const QImage c = render_bench(*t.bench, 240, 150, QRect(0, 0, 240, 150));
    EXPECT_EQ(c.pixel(225, 10), 0xFF404060u); // background, top strip
    EXPECT_EQ(c.pixel(202, 97), 0xFF3060C0u); // inside the frame: skin (135, 65)
    EXPECT_EQ(c.pixel(17, 128), 0xFFFFFFFFu); // inside the missing lamp image's placeholder: skin (11, 85)
    EXPECT_EQ(c.pixel(17, 100), 0xFF202040u); // above it: background

    tcTestBench broken(QStringLiteral(SONDREL_TEST_DATA_DIR "/skin/broken"));
    EXPECT_EQ(broken.load(), -1);
    EXPECT_TRUE(broken.messages.contains("ERROR: Loading the skin file"));
}

TEST(tcBench, RepaintRequestsCoverEveryWidgetPixelOfTheObject)
{
    tcAPBench bench;
    struct Case
    {
        float s;
        QRect skin;
        QRect widget;
    };
    const Case cases[] = {{1.0f, QRect(3, 4, 5, 6), QRect(3, 4, 5, 6)},
                          {2.0f, QRect(5, 5, 10, 10), QRect(10, 10, 20, 20)},
                          {1.5f, QRect(3, 3, 2, 2), QRect(4, 4, 4, 4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        bench.set_scale(c.s, c.s);
        EXPECT_EQ(bench.to_widget_rect(c.skin), c.widget);
    }
}

TEST(tcBench, TextAngleRuleAndRotatedTextBounds)
{
    tcAPBench bench;
    tcFontRecord rec;
    tcGuiLabel label("L", &bench, 1);
    label.set_font(&rec);
    struct Case
    {
        int angle;
        int used;
    };
    // The table keeps 0, 45, 90 and -90 as given. It reduces 100 to 10, -100 to -10, and 180 and
    // 270 to 0, matching the sign-keeping remainder by 90 except at exactly ±90.
    const Case cases[] = {{0, 0}, {90, 90}, {-90, -90}, {100, 10}, {-100, -10}, {180, 0}, {45, 45}, {270, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        rec.angle = c.angle;
        EXPECT_EQ(label.text_angle(), c.used);
    }
    // Upright text is wider than tall; at 90 degrees it turns counter-clockwise about its anchor,
    // so its bounds stand above the anchor and are taller than wide.
    rec.angle = 0;
    // The anchor is set directly to (20, 50) before laying out.
    label.m_text_x = 20;
    label.m_text_y = 50;
    label.set_text("Wide text");
    const QRect upright = label.text_bounds();
    EXPECT_GT(upright.width(), upright.height());
    rec.angle = 90;
    label.layout_text(Qt::AlignTop | Qt::AlignLeft);
    const QRect turned = label.text_bounds();
    EXPECT_GT(turned.height(), turned.width());
    // Both checks allow one pixel of slack around the anchor at (20, 50).
    EXPECT_LE(turned.bottom(), 51);
    EXPECT_GE(turned.left(), 19);
}

// Integer halves: 201 / 2 = 100 and 101 / 2 = 50, taken from the halves of the primary screen's
// width and height.
TEST_F(tcHostWidget, CenterOnScreenUsesIntegerHalves)
{
    w.resize(201, 101);
    w.center_on_screen();
    const QRect g = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(w.pos(), QPoint(g.width() / 2 - 201 / 2, g.height() / 2 - 101 / 2));
}

TEST(tcBench, WholeSkinPreviewLeavesDecorationsToTheirOwners)
{
    // A frame holding a filled frame and a label: the nested ones sit relative to the outer
    // frame, so nothing may appear at their own coordinates taken as absolute.
    tcTestSkin skin(QStringLiteral(R"(<skin><image id="BKGRND" file="bg.png"/>
        <frame id="OUTER"><position x="40" y="40" w="20" h="20"/>
          <frame id="INNER" color="FF0000" fill="1"><position x="5" y="5" w="10" h="10"/></frame>
          <label id="CAP"><position x="2" y="2"/></label>
        </frame></skin>)"));
    // A black background makes any stray red from the nested frame stand out.
    skin.write_image(QStringLiteral("bg.png"), 80, 80, 0xFF000000);
    tcTestBench t(skin.folder());
    ASSERT_EQ(t.load(), 0);
    // Nested objects are found under the anonymous_1:: prefix rather than under OUTER's id.
    const tcGuiObject* inner = t.bench->find_object(QStringLiteral("anonymous_1::INNER"));
    const tcGuiObject* cap = t.bench->find_object(QStringLiteral("anonymous_1::CAP"));
    ASSERT_NE(inner, nullptr);
    ASSERT_NE(cap, nullptr);
    EXPECT_TRUE(t.bench->is_decoration(inner));
    EXPECT_TRUE(t.bench->is_decoration(cap));
    EXPECT_FALSE(t.bench->is_decoration(t.bench->find_object(QStringLiteral("OUTER"))));

    // INNER stays hidden, yet its red shows at (45..54, 45..54). It is painted through OUTER at
    // its offset, and nothing appears at its own coordinates taken as absolute.
    t.bench->show_whole_skin();
    EXPECT_FALSE(inner->is_visible());
    EXPECT_TRUE(t.bench->find_object(QStringLiteral("OUTER"))->is_visible());
    const QImage c = render_bench(*t.bench, 80, 80, QRect(0, 0, 80, 80));
    EXPECT_EQ(c.pixel(50, 50), 0xFFFF0000u); // the inner frame at (40 + 5, 40 + 5)
    EXPECT_EQ(c.pixel(10, 10), 0xFF000000u); // not again at (5, 5)
}

// Repaints are made in frames: a storm of repaint requests (a unit changing a value thousands of times a
// second) is painted at most once a frame of the screen, each request in the paint of its frame, the last one
// too; frames asked for with nothing to repaint are joined the same way, each prepared before it is painted.
TEST_F(tcHostWidget, RepaintsAreMadeOnceAFrameCoveringEveryRequest)
{
    // The widget must be exposed first, or no paint events arrive to count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The filter counts paint events and unions their regions. It returns false so the widget
    // still paints normally.
    struct tcPaints : QObject
    {
        int count = 0;
        QRegion painted;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint) {
                ++count;
                painted += static_cast<QPaintEvent*>(e)->region();
            }
            return false;
        }
    } paints;
    w.installEventFilter(&paints);
    // The preparation count is taken as a baseline, because frames may already have run while the
    // widget was being shown.
    const int prepared_before = w.prepared;
    QElapsedTimer t;
    t.start();
    int requests = 0;
    QRegion asked;
    QRect last;
    // The loop runs until both 2000 requests and 200 ms are reached. The rectangles cycle x over
    // 0..179 and y over 10..12, every odd request also asks for a frame, and processEvents lets
    // frames run in the middle of the storm.
    while (requests < 2000 || t.elapsed() < 200) {
        last = QRect(requests % 180, 10 + requests % 3, 10, 10);
        asked += last;
        w.update(last);
        if (requests % 2)
            w.request_frame();
        ++requests;
        QCoreApplication::processEvents();
    }
    // Every requested rectangle must end up inside the union of painted regions, the last one
    // included.
    ASSERT_TRUE(wait_until([&] { return (asked - paints.painted).isEmpty(); }))
        << "every request was painted";
    // This is the upper bound on frames: the elapsed time over the frame length, plus 2. For
    // example, 200 ms at a 16 ms frame gives 12 + 2 = 14.
    const int frames = int(t.elapsed() / tcGQGuiWidget::frame_ms(&w)) + 2;
    EXPECT_GE(paints.count, 2);
    EXPECT_LE(paints.count, frames) << requests << " requests in " << t.elapsed() << " ms";
    // At least one preparation per paint shows each painted frame was prepared. The upper bound
    // shows that joined frame requests did not add frames.
    EXPECT_GE(w.prepared - prepared_before, paints.count) << "each frame prepared before it is painted";
    EXPECT_LE(w.prepared - prepared_before, frames);
}
