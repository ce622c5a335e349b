// Images, frames and gradients, checked on pixels: sections, vertical strips, the placeholder, the
// key colour, gradient direction and precedence, fill and border.
#include "skin_test_support.h"

#include "skin/tcGradient.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiLabel.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {
// The canvas is filled grey, so any pixel still grey after drawing was never painted.
constexpr QRgb kGrey = 0xFF808080;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;

// Each call to image() writes pic.png again into the same folder, so a second call in one fixture
// replaces the picture the first image object was loaded from.
struct tcImageFixture
{
    tcTestSkin folder;
    tcAPBench bench;
    // An image object over a PNG written from the given picture.
    std::unique_ptr<tcGuiImage> image(const QImage& picture, int sections, bool vertical = false)
    {
        folder.write_image("pic.png", picture);
        auto im = std::make_unique<tcGuiImage>("PIC", &bench, 1);
        im->m_path = folder.folder() + "/pic.png";
        im->m_sections = sections;
        im->m_vertical = vertical;
        // post_load comes after the path, section count and orientation are set; the tests read
        // m_width, m_height and section sizes only after it.
        im->post_load();
        return im;
    }
};

QImage canvas(int w, int h, QRgb fill = kGrey)
{
    QImage c(w, h, QImage::Format_ARGB32);
    c.fill(fill);
    return c;
}

// A picture of n bands, band k filled with colour k; bands run left to right or top to bottom.
QImage bands(int w, int h, const std::vector<QRgb>& colours, int band, bool vertical)
{
    QImage p(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels past the last full band take the last colour: with height 61 and band 20, row
            // 60 gives 60 / 20 = 3, which is colour 3 of four.
            const size_t k = std::min<size_t>((vertical ? y : x) / band, colours.size() - 1);
            p.setPixel(x, y, colours[k]);
        }
    return p;
}

// The placeholder is a 16 x 16 red outline with both diagonals on white; (x + 16, y + 16) is just
// outside it and must keep the grey background.
void expect_placeholder_at(const QImage& c, int x, int y)
{
    EXPECT_EQ(c.pixel(x, y), kRed);           // outline corner
    EXPECT_EQ(c.pixel(x + 15, y + 15), kRed); // opposite corner, 16 x 16
    EXPECT_EQ(c.pixel(x + 7, y + 7), kRed);   // diagonal
    EXPECT_EQ(c.pixel(x + 8, y + 7), kRed);   // other diagonal
    EXPECT_EQ(c.pixel(x + 1, y + 5), kWhite); // inside
    EXPECT_EQ(c.pixel(x + 16, y + 16), kGrey);
}
} // namespace

// 100 pixels in 4 sections give 25-pixel sections, so section 3 is x 75 to 99 (colour 3). Drawn at
// (2, 3) it covers canvas x 2 to 26 and y 3 to 32. Section 4 is past the last index and draws the
// placeholder instead.
TEST(tcGuiImage, HorizontalSectionsAndPlaceholder)
{
    tcImageFixture f;
    const std::vector<QRgb> colours = {0xFF000010, 0xFF000020, 0xFF000030, 0xFF000040};
    auto im = f.image(bands(100, 30, colours, 25, false), 4);
    EXPECT_EQ(im->m_width, 100);
    EXPECT_EQ(im->m_height, 30);
    EXPECT_EQ(im->section_rect(3), QRect(75, 0, 25, 30));

    QImage c = canvas(60, 60);
    QPainter p(&c);
    im->draw_section(&p, 2, 3, 3);
    im->draw_section(&p, 40, 40, 4);
    p.end();
    EXPECT_EQ(c.pixel(2, 3), colours[3]);
    EXPECT_EQ(c.pixel(26, 32), colours[3]);
    EXPECT_EQ(c.pixel(27, 32), kGrey);
    EXPECT_EQ(c.pixel(26, 33), kGrey);
    expect_placeholder_at(c, 40, 40);
}

// 61 rows in 3 vertical sections give 20-row sections (61 / 3 = 20). Section 2 is rows 40 to 59,
// all colour 2, and the single leftover row 60 belongs to no section.
TEST(tcGuiImage, VerticalStripNeverShowsTheRemainderRow)
{
    tcImageFixture f;
    const std::vector<QRgb> colours = {0xFF0000A0, 0xFF0000B0, 0xFF0000C0, 0xFF0000D0};
    auto im = f.image(bands(20, 61, colours, 20, true), 3, true);
    EXPECT_EQ(im->section_width(), 20);
    EXPECT_EQ(im->section_height(), 20);

    QImage c = canvas(30, 30);
    QPainter p(&c);
    im->draw_section(&p, 0, 0, 2);
    // Rows 5 to 9 of section 1, drawn at (0, 25).
    im->draw_section_part(&p, 0, 25, 1, 0, 5, 20, 5);
    p.end();
    EXPECT_EQ(c.pixel(0, 0), colours[2]);
    EXPECT_EQ(c.pixel(19, 19), colours[2]);
    // Section 2 fills canvas rows 0 to 19, so row 20 keeps the background.
    EXPECT_EQ(c.pixel(0, 20), kGrey); // row 60 (colour 3) is never drawn
    EXPECT_EQ(c.pixel(5, 25), colours[1]);
    EXPECT_EQ(c.pixel(5, 29), colours[1]);
}

// Only pixels exactly equal to the key become transparent and show the blue canvas. 0xFFFF00FE
// differs from the key by one in blue and stays opaque.
TEST(tcGuiImage, KeyColourMakesExactlyThosePixelsTransparent)
{
    tcImageFixture f;
    QImage pic(4, 1, QImage::Format_ARGB32);
    pic.setPixel(0, 0, 0xFFFF00FF);
    pic.setPixel(1, 0, kRed);
    pic.setPixel(2, 0, 0xFFFF00FF);
    pic.setPixel(3, 0, 0xFFFF00FE);
    f.folder.write_image("pic.png", pic);
    tcGuiImage im("PIC", &f.bench, 1);
    im.m_path = f.folder.folder() + "/pic.png";
    im.m_key_enabled = true;
    im.m_key = 0xFFFF00FF;
    im.post_load();

    QImage c = canvas(4, 1, 0xFF0000FF);
    QPainter p(&c);
    im.draw_whole(&p, 0, 0);
    p.end();
    EXPECT_EQ(c.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(1, 0), kRed);
    EXPECT_EQ(c.pixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(c.pixel(3, 0), 0xFFFF00FEu);
}

// A file that cannot be read still gives the object a 20 x 20 size. Both the stretched draw and
// the section draw show the same 16 x 16 placeholder; the placeholder is not stretched to 50 x 50.
TEST(tcGuiImage, MissingFileIs20By20AndDrawsThePlaceholder)
{
    tcAPBench bench;
    tcGuiImage im("NONE", &bench, 1);
    im.m_path = "/nonexistent/none.png";
    im.post_load();
    EXPECT_EQ(im.m_width, 20);
    EXPECT_EQ(im.m_height, 20);
    QImage c = canvas(60, 60);
    QPainter p(&c);
    im.draw_stretched(&p, 2, 2, 50, 50);
    im.draw_section(&p, 30, 30, 0);
    p.end();
    expect_placeholder_at(c, 2, 2);
    expect_placeholder_at(c, 30, 30);
}

namespace {
// The frame is drawn with origin (0, 0), so its own m_x and m_y decide where it lands on the
// canvas.
QImage draw_frame(tcGuiFrame& frame, int w, int h)
{
    frame.post_load();
    QImage c = canvas(w, h);
    QPainter p(&c);
    frame.draw_at(&p, 0, 0);
    return c;
}
} // namespace

TEST(tcGuiFrame, HorizontalGradientRunsFromRightToLeft)
{
    tcAPBench bench;
    tcGuiFrame frame("F", &bench, 1);
    frame.m_width = 100;
    frame.m_height = 10;
    frame.m_hgrad = "0.0,000000;1.0,FFFFFF";
    QImage c = draw_frame(frame, 100, 10);
    EXPECT_GE(qRed(c.pixel(0, 5)), 250); // left edge white
    EXPECT_LE(qRed(c.pixel(99, 5)), 5);  // right edge black
    EXPECT_NEAR(qRed(c.pixel(50, 5)), 128, 8);
}

// Both gradients and a red fill are set. The top pixel is green and the bottom blue, which is the
// vertical list's 0.0 and 1.0 stops, so the vertical gradient is the one drawn and the fill is
// dropped.
TEST(tcGuiFrame, VerticalGradientWinsAndIgnoresFill)
{
    tcAPBench bench;
    tcGuiFrame frame("F", &bench, 1);
    frame.m_width = 10;
    frame.m_height = 100;
    frame.m_fill = true;
    frame.m_fg = kRed;
    frame.m_vgrad = "0.0,00FF00;1.0,0000FF";
    frame.m_hgrad = "0.0,000000;1.0,FFFFFF";
    QImage c = draw_frame(frame, 10, 100);
    EXPECT_GE(qGreen(c.pixel(5, 0)), 250); // top: the vertical gradient's 0.0
    EXPECT_LE(qRed(c.pixel(5, 0)), 5);
    EXPECT_GE(qBlue(c.pixel(5, 99)), 250);
    EXPECT_LE(qRed(c.pixel(5, 50)), 5); // no red fill anywhere
}

// The frame covers canvas x and y 5 to 24. (15, 15) is inside it, (5, 15) is on its left edge, and
// (30, 30) is outside. A 2-pixel border colours the edge with m_fg and leaves the inside unfilled.
TEST(tcGuiFrame, FillAndBorder)
{
    struct Case
    {
        const char* name;
        bool fill;
        int border;
        QRgb inside;
        QRgb edge;
    };
    const Case cases[] = {
        {"fill only", true, 0, kRed, kRed},
        {"border only", false, 2, kGrey, kRed},
        {"neither", false, 0, kGrey, kGrey},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tcAPBench bench;
        tcGuiFrame frame("F", &bench, 1);
        frame.m_x = 5;
        frame.m_y = 5;
        frame.m_width = 20;
        frame.m_height = 20;
        frame.m_fg = kRed;
        frame.m_fill = k.fill;
        frame.m_border = int16_t(k.border);
        QImage c = draw_frame(frame, 40, 40);
        EXPECT_EQ(c.pixel(15, 15), k.inside);
        EXPECT_EQ(c.pixel(5, 15), k.edge);
        EXPECT_EQ(c.pixel(30, 30), kGrey);
    }
}

// A zero width or height is taken from the image's whole picture (100 x 30), not from one 25-pixel
// section; a size the skin gave is kept.
TEST(tcGuiFrame, FramesAndLabelsTakeTheirImagesSizeWhereTheSkinGaveNone)
{
    struct Case
    {
        const char* name;
        int width;
        int height;
        QSize after; // the whole picture's 100 x 30, not one of its four sections
    };
    const Case cases[] = {
        {"no size", 0, 0, {100, 30}}, {"width given", 40, 0, {40, 30}}, {"both given", 40, 12, {40, 12}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        tcImageFixture f;
        auto im = f.image(canvas(100, 30), 4);
        tcGuiFrame frame("F", &f.bench, 1);
        tcGuiLabel label("L", &f.bench, 2);
        // Frame and label go through the same steps, so both types must resolve sizes the same
        // way.
        for (tcGuiObject* o : {static_cast<tcGuiObject*>(&frame), static_cast<tcGuiObject*>(&label)}) {
            o->m_width = k.width;
            o->m_height = k.height;
            o->set_image(im.get());
            o->post_load();
            EXPECT_EQ(QSize(o->m_width, o->m_height), k.after) << o->name().toStdString();
        }
    }
}

TEST(tcGradient, StopListsAndDefaults)
{
    // "bad" (no comma) and "0.5,1,2" (three fields) are dropped, leaving two stops. The
    // eight-digit colour FF000080 is read as red, green, blue, alpha, which gives rgba 0x80FF0000.
    const QGradientStops two = tc_parse_stops("0.0,000000;bad;0.5,1,2;1.0,FF000080");
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].first, 1.0);
    EXPECT_EQ(two[1].second.rgba(), 0x80FF0000u);
    // An empty list gives five default stops: the first 0xFF000040, the fourth at 0.75, the last
    // opaque red.
    const QGradientStops defaults = tc_parse_stops("");
    ASSERT_EQ(defaults.size(), 5);
    EXPECT_EQ(defaults[0].second.rgba(), 0xFF000040u);
    EXPECT_EQ(defaults[3].first, 0.75);
    EXPECT_EQ(defaults[4].second.rgba(), 0xFFFF0000u);
}

// The frame's (2, 3) is relative to its owner at (10, 10), so its 4 x 4 fill lands on canvas x 12
// to 15 and y 13 to 16. (16, 17) is just past that, and (2, 3) shows nothing is drawn at the
// frame's own coordinates.
TEST(tcGuiLabel, AttachedDecorationsDrawAtTheOwnersOffset)
{
    tcAPBench bench;
    tcGuiLabel owner("L", &bench, 1);
    tcGuiFrame frame("F", &bench, 2);
    owner.m_x = 10;
    owner.m_y = 10;
    frame.m_x = 2;
    frame.m_y = 3;
    frame.m_width = 4;
    frame.m_height = 4;
    frame.m_fill = true;
    frame.m_fg = kRed;
    frame.post_load();
    owner.m_frame = &frame;
    owner.post_load();
    owner.show(true);
    QImage c = canvas(30, 30);
    QPainter p(&c);
    owner.draw(&p);
    p.end();
    EXPECT_EQ(c.pixel(12, 13), kRed);
    EXPECT_EQ(c.pixel(15, 16), kRed);
    EXPECT_EQ(c.pixel(16, 17), kGrey);
    EXPECT_EQ(c.pixel(2, 3), kGrey);
}
