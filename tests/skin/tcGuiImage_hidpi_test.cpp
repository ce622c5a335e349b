// Pictures on high-density devices: a "name@2x.png" beside "name.png" is drawn in the same skin
// coordinates when the device pixel ratio (times the painter's scale) is 1.5 or more; sections
// stay in 1x pixels; a 2x picture of the wrong size is reported and left alone.
#include "skin_test_support.h"

#include "skin/tcGuiImage.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

#include <functional>

namespace {
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kGreen = 0xFF00FF00;

// Two 4 x 4 sections, red then blue. The 2x picture has the same sections at 8 x 8, with one green
// pixel at (3, 5) of section 1: half a skin pixel, which no 1x drawing can show.
QImage picture(int scale, bool marked, int width_adjust = 0)
{
    QImage p(8 * scale + width_adjust, 4 * scale, QImage::Format_ARGB32);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.setPixel(x, y, x < 4 * scale ? kRed : kBlue);
    if (marked)
        p.setPixel(4 * scale + 3, 5, kGreen);
    return p;
}

using tcDraw = std::function<void(const tcGuiImage&, QPainter&)>;

struct tcCase
{
    const char* what;
    bool with_2x;
    int width_adjust; // of the 2x picture
    qreal ratio;      // device pixel ratio of the canvas
    qreal scale;      // the painter's scale (the bench's skin scale)
    tcDraw draw;
    QPoint device_pixel;
    QRgb expected;
};

void section_1(const tcGuiImage& im, QPainter& p)
{
    im.draw_section(&p, 2, 3, 1);
}
} // namespace

TEST(tcGuiImageHiDpi, TwoTimesPictureDrawnOnHighDensityOnly)
{
    // Section 1 drawn at skin (2, 3): its 2x pixel (3, 5) lands on device pixel (2*2+3, 3*2+5).
    const tcCase cases[] = {
        {"ratio 2 draws the 2x section", true, 0, 2.0, 1.0, section_1, {7, 11}, kGreen},
        {"1x pixels beside the marker", true, 0, 2.0, 1.0, section_1, {6, 11}, kBlue},
        {"section 0 is not drawn", true, 0, 2.0, 1.0, section_1, {3, 6}, 0xFF808080},
        {"ratio 1 draws the 1x section", true, 0, 1.0, 1.0, section_1, {3, 5}, kBlue},
        {"ratio 1.25 stays with 1x", true, 0, 1.25, 1.0, section_1, {4, 6}, kBlue},
        {"without a 2x picture the 1x one is enlarged", false, 0, 2.0, 1.0, section_1, {7, 11}, kBlue},
        {"a 2x picture of the wrong size is not used", true, 2, 2.0, 1.0, section_1, {7, 11}, kBlue},
        {"a skin scale of 2 also draws the 2x picture", true, 0, 1.0, 2.0, section_1, {7, 11}, kGreen},
        {"whole picture",
         true,
         0,
         2.0,
         1.0,
         [](const tcGuiImage& im, QPainter& p) { im.draw_whole(&p, 2, 3); },
         {4 + 8 + 3, 11},
         kGreen},
        {"part of a section, as meters draw bars",
         true,
         0,
         2.0,
         1.0,
         [](const tcGuiImage& im, QPainter& p) { im.draw_section_part(&p, 2, 3, 1, 1, 2, 2, 2); },
         {4 + 1, 6 + 1},
         kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tcTestSkin skin;
        skin.write_image("pic.png", picture(1, false));
        if (c.with_2x)
            skin.write_image("pic@2x.png", picture(2, true, c.width_adjust));
        tcTestMaster t(skin.folder());
        tcGuiImage im("PIC", t.bench.get(), 1);
        im.m_path = skin.folder() + "/pic.png";
        im.m_sections = 2;
        im.post_load();
        EXPECT_EQ(im.section_width(), 4);
        EXPECT_EQ(t.messages.size(), c.width_adjust ? 1 : 0) << t.messages.join("\n").toStdString();

        QImage canvas(20, 20, QImage::Format_ARGB32);
        canvas.fill(0xFF808080);
        canvas.setDevicePixelRatio(c.ratio);
        {
            QPainter p(&canvas);
            p.scale(c.scale, c.scale);
            c.draw(im, p);
        }
        EXPECT_EQ(canvas.pixel(c.device_pixel), c.expected);
    }
}

TEST(tcGuiImageHiDpi, TwoTimesPictureOutlivesTheSkinFolder)
{
    // A packed skin is unpacked into a temporary folder that is gone before the first high-density paint.
    tcTestSkin skin;
    skin.write_image("pic.png", picture(1, false));
    skin.write_image("pic@2x.png", picture(2, true));
    tcTestMaster t(skin.folder());
    tcGuiImage im("PIC", t.bench.get(), 1);
    im.m_path = skin.folder() + "/pic.png";
    im.m_sections = 2;
    im.post_load();
    ASSERT_TRUE(QFile::remove(skin.folder() + "/pic.png"));
    ASSERT_TRUE(QFile::remove(skin.folder() + "/pic@2x.png"));

    QImage canvas(20, 20, QImage::Format_ARGB32);
    canvas.fill(0xFF808080);
    canvas.setDevicePixelRatio(2.0);
    {
        QPainter p(&canvas);
        section_1(im, p);
    }
    EXPECT_EQ(canvas.pixel(7, 11), kGreen);
}
