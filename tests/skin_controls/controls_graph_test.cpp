// Graphs: plot geometry, axes and labels, grid lines on pixels, and the pixmap redrawn only when dirty.
#include "controls_support.h"

#include "skin/tcGuiApGraph.h"
#include "skin/tcGuiDynGraph.h"

#include <gtest/gtest.h>

namespace {
constexpr QRgb kPlot = 0xFF000010;
constexpr QRgb kGutter = 0xFF100000;
constexpr QRgb kMinor = 0xFF00A000;
constexpr QRgb kMajor = 0xFFE00000;

template <class G>
G* make_graph(tcControlBench& bench)
{
    auto* g = bench.add<G>("G");
    g->m_plot_bg = kPlot;
    g->m_gutter_bg = kGutter;
    g->m_axis_minor = kMinor;
    g->m_axis_major = kMajor;
    g->post_load();
    g->show(true);
    return g;
}
} // namespace

TEST(tcGuiApGraph, FrequencyAxisLabelsAndGridLines)
{
    tcControlBench bench;
    auto* g = make_graph<tcGuiApGraph>(bench);
    EXPECT_EQ(g->plot_rect(), QRect(30, 15, 500, 215));
    QStringList labels;
    for (const tcGraphTick& t : g->m_bottom.ticks) {
        if (t.flags & kTickLabel)
            labels << t.label;
    }
    EXPECT_EQ(labels, QStringList({"20", "50", "100", "200", "500", "1K", "2K", "5K", "10K", "20K"}));
    EXPECT_EQ(g->m_bottom.ticks.front().position, 0);
    EXPECT_EQ(g->m_bottom.ticks.back().position, 500);
    EXPECT_TRUE(g->m_title.isEmpty());

    const QImage img = render(g, 600, 260);
    // Just right of the 20 Hz line only the horizontal grid of the right axis crosses: 11 lines.
    int horizontal = 0;
    for (int y = 0; y < 260; ++y)
        horizontal += img.pixel(31, y) == kMinor;
    EXPECT_EQ(horizontal, 11);
    // A row of the plot between grid lines: "axis_major" colours exactly the 100 Hz, 1 kHz and
    // 10 kHz lines, a decade (500 / 3 pixels) apart.
    std::vector<int> major;
    int minor = 0;
    for (int x = 0; x < 600; ++x) {
        const QRgb p = img.pixel(x, 25);
        if (p == kMajor)
            major.push_back(x);
        minor += p == kMinor;
    }
    ASSERT_EQ(major.size(), 3u);
    EXPECT_NEAR(major[1] - major[0], 167, 1);
    EXPECT_NEAR(major[2] - major[1], 167, 1);
    EXPECT_EQ(minor, 25) << "the other 25 grid lines stay in axis_minor";
    EXPECT_EQ(img.pixel(31, 25), kPlot);
    EXPECT_EQ(img.pixel(5, 25), kGutter);
    // Labels are drawn below the plot in gutter_fg.
    int label_pixels = 0;
    for (int y = 233; y < 250; ++y)
        for (int x = 20; x < 540; ++x)
            label_pixels += img.pixel(x, y) != kGutter;
    EXPECT_GT(label_pixels, 50);
}

TEST(tcGuiDynGraph, PlotGeometryAndRedrawOnlyWhenDirty)
{
    tcControlBench bench;
    auto* g = make_graph<tcGuiDynGraph>(bench);
    EXPECT_EQ(g->plot_rect(), QRect(30, 9, 141, 136));
    EXPECT_EQ(g->m_bottom.ticks.front().position, 141) << "0 dBFS at the right end";
    EXPECT_EQ(g->m_bottom.ticks.back().position, 0) << "-80 dBFS at the left end";
    EXPECT_EQ(g->m_left.ticks.front().position, 0) << "0 dBFS at the top";

    QImage img = render(g, 200, 180);
    EXPECT_EQ(img.pixel(31, 10), kPlot);
    EXPECT_EQ(img.pixel(29, 10), kGutter);
    EXPECT_EQ(img.pixel(105, 9), kMajor) << "0 dBFS grid line";
    EXPECT_EQ(img.pixel(105, 9 + 17), kMinor) << "-10 dBFS grid line";

    // Repaints copy the pixmap: a colour change shows only after the graph is marked dirty.
    g->m_plot_bg = 0xFF303030;
    EXPECT_EQ(render(g, 200, 180).pixel(31, 10), kPlot);
    g->mark_dirty();
    EXPECT_EQ(render(g, 200, 180).pixel(31, 10), 0xFF303030);
    g->hide();
    EXPECT_EQ(render(g, 200, 180).pixel(31, 10), kBackdrop);
}
