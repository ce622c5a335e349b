// Meters: bars, peak markers and overload indicators on pixels, updates that repaint only the stretches
// of the bars that changed (and nothing when values repeat or the meter is hidden), and the skin's channel
// and image checks.
#include "controls_support.h"

#include "skin/tcGuiMeter.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>
#include <QWidget>

namespace {
constexpr QRgb kOvrLit = 0xFFFFFFFF;
constexpr QRgb kOvrUnlit = 0xFF000000;

// A meter of two channels at (0, 0) with a six-section bar strip of the given section size.
struct MeterFixture
{
    tcControlBench bench;
    QWidget host;
    tcGuiMeter* meter = nullptr;

    MeterFixture(int style, bool vertical, int bar_w, int bar_h)
    {
        tcGuiMeter::set_max_chans(2);
        meter = bench.add<tcGuiMeter>("M");
        meter->m_style = style;
        meter->m_vertical = vertical;
        meter->m_bar_image = bench.strip("bar", bar_w, bar_h, section_colours(6));
        meter->set_host_widget(&host);
        meter->post_load();
        meter->show(true);
    }
    void set(uint8_t l0, uint8_t l1, uint8_t p0 = 255, uint8_t p1 = 255, uint8_t o0 = 0, uint8_t o1 = 0)
    {
        const uint8_t levels[] = {l0, l1}, peaks[] = {p0, p1}, ovr[] = {o0, o1};
        meter->set_levels(levels, peaks, ovr);
    }
};
} // namespace

TEST(tcGuiMeter, VerticalBarsLightFromTheBottomWithPeakMarker)
{
    // VUFS30, bar 8 x 201: sections 1 unlit, 0 lit. Byte 195 is 15 dB down: 100 unlit rows.
    MeterFixture f(tcGuiMeter::kVUFS30, true, 8, 201);
    f.set(195, 135, 255, 195);
    const QImage img = render(f.meter, 40, 210);
    struct Case
    {
        const char* what;
        int x, y;
        QRgb colour;
    };
    const Case cases[] = {
        {"ch 0 top row unlit", 2, 0, kSection[1]},
        {"ch 0 row 99 unlit, no marker for peak 255", 2, 99, kSection[1]},
        {"ch 0 row 100 lit", 2, 100, kSection[0]},
        {"ch 0 last row lit", 2, 200, kSection[0]},
        {"ch 1 (x 10) 30 dB: row 199 unlit", 12, 199, kSection[1]},
        {"ch 1 30 dB: only the last row lit", 12, 200, kSection[0]},
        {"ch 1 above the peak marker", 12, 99, kSection[1]},
        {"ch 1 peak marker first row", 12, 100, kSection[0]},
        {"ch 1 peak marker fifth row", 12, 104, kSection[0]},
        {"ch 1 below the peak marker", 12, 105, kSection[1]},
        {"nothing right of the bar", 9, 100, kBackdrop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(img.pixel(c.x, c.y), c.colour);
    }
}

TEST(tcGuiMeter, HorizontalAndGainReductionBars)
{
    // VU60 horizontal, width 121: byte 15 (60 dB) lights one column from section 2; rest section 3.
    MeterFixture h(tcGuiMeter::kVU60, false, 121, 6);
    h.meter->set_bar_pos(1, 0, 10, 0, 0);
    h.set(15, 0);
    QImage img = render(h.meter, 130, 20);
    EXPECT_EQ(img.pixel(0, 3), kSection[2]);
    EXPECT_EQ(img.pixel(1, 3), kSection[3]);
    EXPECT_EQ(img.pixel(120, 3), kSection[3]);
    EXPECT_EQ(img.pixel(0, 13), kSection[3]) << "beyond the range the bar is empty";
    EXPECT_EQ(img.pixel(120, 13), kSection[3]);

    // GR20 vertical, height 101: byte 175 (20 dB) fills every row but the last from the top with
    // section 4; byte 255 shows no reduction (all section 5).
    MeterFixture g(tcGuiMeter::kGR20, true, 8, 101);
    g.set(175, 255);
    img = render(g.meter, 20, 110);
    EXPECT_EQ(img.pixel(2, 0), kSection[4]);
    EXPECT_EQ(img.pixel(2, 99), kSection[4]);
    EXPECT_EQ(img.pixel(2, 100), kSection[5]);
    EXPECT_EQ(img.pixel(12, 0), kSection[5]);
    EXPECT_EQ(img.pixel(12, 100), kSection[5]);
}

TEST(tcGuiMeter, OverloadIndicatorSectionsFollowTheStyle)
{
    struct Case
    {
        int style, lit, unlit;
    };
    const Case cases[] = {{tcGuiMeter::kVU30, 0, 1},
                          {tcGuiMeter::kVUFS60, 2, 3},
                          {tcGuiMeter::kGR15, 0, 1},
                          {tcGuiMeter::kGR20, 4, 5},
                          {tcGuiMeter::kGR30, 4, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        MeterFixture f(c.style, true, 8, 50);
        f.meter->m_clip = true;
        f.meter->m_ovr_image = f.bench.strip("ovr", 8, 4, section_colours(6));
        f.meter->set_bar_pos(0, 0, 0, 0, 60);
        f.meter->set_bar_pos(1, 10, 0, 10, 60);
        f.meter->post_load();
        f.set(255, 255, 255, 255, 0, 7); // any non-zero byte is an overload
        const QImage img = render(f.meter, 30, 70);
        EXPECT_EQ(img.pixel(2, 61), kSection[c.unlit]);
        EXPECT_EQ(img.pixel(12, 61), kSection[c.lit]);
        EXPECT_EQ(f.meter->m_overload[1], 1);
    }
}

namespace {
class PaintCounter : public QWidget
{
public:
    std::vector<QRegion> rects;

protected:
    void paintEvent(QPaintEvent* e) override { rects.push_back(e->region()); }
};
} // namespace

TEST(tcGuiMeter, UpdatesRepaintOnlyWhatMovedAndNothingWhenValuesRepeat)
{
    tcGuiMeter::set_max_chans(2);
    tcControlBench bench;
    PaintCounter host;
    host.resize(200, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    (void)QTest::qWaitFor([&] { return !host.rects.empty(); }, 2000);

    auto* m = bench.add<tcGuiMeter>("M");
    m->set_x(40);
    m->set_y(20);
    m->m_clip = true;
    m->m_bar_image = bench.strip("bar", 8, 100, section_colours(6));
    m->m_ovr_image = bench.strip("ovr", 8, 4, section_colours(6));
    m->m_bg_image = bench.strip("bg", 30, 140, {0xFF202020});
    m->set_bar_pos(0, 2, 10, 2, 2);
    m->set_bar_pos(1, 14, 10, 14, 2);
    m->set_host_widget(&host);
    m->post_load();
    m->show(true);
    QCoreApplication::processEvents();
    host.rects.clear();

    // Bars at (42, 30) and (54, 30), 8 x 100; indicators at (42, 22) and (54, 22), 8 x 4. From all zeros
    // (both bars dark, peak markers below them): bar 0 lights from row 45 down, its peak marker comes at
    // rows 37 to 41; bar 1 stays dark (byte 100 is below its range) and its indicator lights.
    const uint8_t levels[] = {200, 100}, peaks[] = {210, 255}, ovr[] = {0, 1};
    m->set_levels(levels, peaks, ovr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.rects.empty(); }, 5000));
    // One rectangle round them: (42, 67, 8, 63), (54, 22, 8, 4).
    EXPECT_EQ(host.rects.back(), QRegion(42, 22, 20, 108));
    EXPECT_EQ(m->m_level[1], 100);
    // A level a little lower repaints only the rows between the two (45 to 53), not the bars round them.
    host.rects.clear();
    const uint8_t lower[] = {190, 100};
    m->set_levels(lower, peaks, ovr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.rects.empty(); }, 5000));
    EXPECT_EQ(host.rects.back(), QRegion(42, 75, 8, 9));

    host.rects.clear();
    m->set_levels(lower, peaks, ovr);
    const uint8_t ovr_again[] = {0, 9}; // normalised to 1: no change either
    m->set_levels(lower, peaks, ovr_again);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(host.rects.empty());

    // A hidden meter drops new values and keeps those it had.
    m->hide();
    const uint8_t quiet[] = {0, 0};
    m->set_levels(quiet, quiet, quiet);
    EXPECT_EQ(m->m_level[0], 190);

    // With scaling the meter asks the bench to repaint its whole rectangle instead.
    m->show(true);
    bench.set_scale(2.0f, 2.0f);
    bench.m_invalidated.clear();
    m->set_levels(quiet, quiet, quiet);
    ASSERT_EQ(bench.m_invalidated.size(), 1u);
    EXPECT_TRUE(bench.m_invalidated[0].contains(QRect(40, 20, 30, 140)));
}

TEST(tcGuiMeter, SkinChannelLimitAndImageChecks)
{
    tcGuiMeter::set_max_chans(16);
    tcControlBench bench;
    QTemporaryDir dir;
    const QString skin = dir.filePath("skin.xml");
    {
        QFile f(skin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<skin>\n<image id=\"BAR4\" file=\"none.png\" sections=\"4\"/>\n"
                "<meter id=\"M\"><bitmap bar=\"BAR4\"/><type style=\"GR30\" channels=\"20\"/>"
                "<barpos ch=\"3\" x=\"33\" y=\"4\"/><barpos ch=\"16\" x=\"99\"/></meter>\n</skin>\n");
    }
    tcAPBench loaded(dir.path());
    QStringList messages;
    loaded.set_message_sink([&](const QString& line) { messages << line; });
    ASSERT_EQ(loaded.read_skin(), 0);
    auto* m = static_cast<tcGuiMeter*>(loaded.find_object("M"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->m_channels, 16);
    EXPECT_EQ(m->m_style, tcGuiMeter::kGR30);
    EXPECT_EQ(m->m_bar_x[3], 33);
    EXPECT_EQ(m->m_bar_y[3], 4);
    EXPECT_TRUE(
        messages
            .filter(
                "Maximimum meter channels exceeded, use tcGuiMeter::set_max_chans() on line 3 of the skin "
                "file, object \"M\".")
            .size() == 1)
        << messages.join('\n').toStdString();
    EXPECT_TRUE(messages.contains(
        "WARNING: Meter bar image does not have 6 sections on line 3 of the skin file, object \"M\"."))
        << messages.join('\n').toStdString();
    tcGuiMeter::set_max_chans(2);
}

TEST(tcGuiMeter, ScaleLabelsOnlyWhenTheSkinPlacesThem)
{
    MeterFixture f(tcGuiMeter::kVUFS30, true, 8, 201);
    f.meter->m_text_color = 0xFFFFFFFF;
    f.meter->m_channels = 0; // labels alone
    auto white = [&] {
        const QImage img = render(f.meter, 60, 220);
        int n = 0;
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 60; ++x)
                n += img.pixel(x, y) == 0xFFFFFFFF;
        return n;
    };
    EXPECT_EQ(white(), 0);
    f.meter->m_labels_placed = true;
    f.meter->set_text_x(30);
    EXPECT_GT(white(), 20);
    f.meter->m_ticks = false;
    EXPECT_EQ(white(), 0);
}
