// Every control loaded from a skin file: the grammar's attributes reach the controls, "inherit"
// copies a knob's appearance, each control sizes itself from its images at load, and a whole
// skin with missing images still loads and paints (placeholders instead of pictures).
#include "controls_support.h"

#include "skin/tcGuiApGraph.h"
#include "skin/tcGuiButton.h"
#include "skin/tcGuiCheckBox.h"
#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiListbox.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcGuiSlider.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>

namespace {
// Fills the whole strip with one opaque colour, so sections are not told apart. Only the image
// size matters to the controls, and the knob check at the end expects exactly this colour.
void save_strip(const QString& path, int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(0xFF3060A0);
    image.save(path, "PNG");
}

// K2 names K1 in inherit and adds its own type and position. The check box's image id NOFILE has
// no image entry, so the check box is expected to fall back to the placeholder.
const char* const kSkin = R"(<skin>
<image id="KNOB" file="knob.png" sections="8"/>
<image id="RAIL" file="rail.png" sections="2"/>
<image id="THUMB" file="thumb.png" sections="2"/>
<image id="ARROWS" file="arrows.png" sections="7"/>
<image id="RADIO" file="radio.png" sections="6"/>
<knob id="K1" type="RING_BAR"><position x="10" y="10"/><bitmap kimage="KNOB"/></knob>
<knob id="K2" inherit="K1" type="WOBBLE"><position x="40" y="10"/></knob>
<slider id="S" direction="horz"><position x="0" y="40"/><bitmap rail="RAIL" thumb="THUMB"/></slider>
<button id="B"><position x="0" y="60"/><mode autorepeat="1"/><text value="GO"/></button>
<checkbox id="C"><position x="100" y="60"/><bitmap image="NOFILE"/></checkbox>
<display id="D"><position x="0" y="90" w="40" h="12"/><text maxchars="4" pad="0"/>
  <mode marquee="1" editable="1" units="Hz"/><color bg="TRANSPARENT"/></display>
<combo id="CB" type="ROLL"><position x="60" y="90" w="50"/><drop rows="6"/>
  <mode autoroll="1" reverse="1" editable="0"/><bitmap image="ARROWS"/></combo>
<listbox id="LB" type="MULTI"><position x="0" y="120" w="60" h="33"/><mode sclickable="0"/></listbox>
<radiogroup id="G"><position x="120" y="120"/><bitmap item="RADIO"/>
  <item id="R1" x="0" y="0" value="One"/><item id="R2" x="0" y="20" tx="25" value="Two"/></radiogroup>
<meter id="M"><position x="0" y="160"/><type style="VU60" vertical="0" clip="1" channels="1"/></meter>
<ap_graph id="AP"><position x="0" y="300"/><color axis_major="FF0000"/></ap_graph>
<dyngraph id="DG"><position x="600" y="300"/></dyngraph>
</skin>
)";
} // namespace

TEST(SkinControls, LoadFromTheSkinFileAndPaint)
{
    // The meter channel limit is set through a static call and lasts across tests, so it is reset
    // before loading. The skin's one meter channel is within the limit of 2.
    tcGuiMeter::set_max_chans(2);
    QTemporaryDir dir;
    // Each width is sections times section width, and the checks below divide it back. For
    // example, the knob strip is 8 * 24 = 192 wide, so each section and the knob are 24 wide.
    save_strip(dir.filePath("knob.png"), 8 * 24, 24);
    save_strip(dir.filePath("rail.png"), 2 * 120, 16);
    save_strip(dir.filePath("thumb.png"), 2 * 10, 16);
    save_strip(dir.filePath("arrows.png"), 7 * 14, 18);
    save_strip(dir.filePath("radio.png"), 6 * 12, 12);
    {
        QFile f(dir.filePath("skin.xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSkin);
    }
    tcAPBench bench(dir.path());
    QStringList messages;
    bench.set_message_sink([&](const QString& line) { messages << line; });
    // read_skin returns 0 on success. On failure the collected messages are printed with the
    // assertion.
    ASSERT_EQ(bench.read_skin(), 0) << messages.join('\n').toStdString();

    auto* k1 = static_cast<tcGuiKnob*>(bench.find_object("K1"));
    auto* k2 = static_cast<tcGuiKnob*>(bench.find_object("K2"));
    ASSERT_TRUE(k1 && k2);
    // 192 / 8 sections = 24.
    EXPECT_EQ(k1->m_width, 24);
    EXPECT_EQ(k2->m_style, tcGuiKnob::kRingBar) << "inherited; an unknown keyword keeps it";
    EXPECT_EQ(k2->m_kimage, k1->m_kimage);
    EXPECT_EQ(k2->m_x, 40);

    auto* s = static_cast<tcGuiSlider*>(bench.find_object("S"));
    EXPECT_TRUE(s->m_horizontal);
    // The rail strip is 240 wide in 2 sections, so the slider is 120 x 16.
    EXPECT_EQ(QSize(s->m_width, s->m_height), QSize(120, 16));
    // The thumb strip is 20 wide in 2 sections, so the thumb is 10 wide and its centre sits 5
    // pixels in from the left.
    EXPECT_EQ(s->m_thumb_pos, 5) << "minimum at the left end: half a thumb in";
    EXPECT_TRUE(s->m_thumb_has_hover);

    auto* b = static_cast<tcGuiButton*>(bench.find_object("B"));
    EXPECT_TRUE(b->m_auto_mode);
    auto* c = static_cast<tcGuiCheckBox*>(bench.find_object("C"));
    EXPECT_EQ(QSize(c->m_width, c->m_height), QSize(20, 20)) << "missing file: the placeholder size";

    auto* d = static_cast<tcGuiDisplay*>(bench.find_object("D"));
    EXPECT_EQ(d->m_chars, 4);
    EXPECT_FALSE(d->m_pad);
    EXPECT_TRUE(d->m_transparent);
    EXPECT_TRUE(d->m_auto_mode);
    // The skin gives w="40", and the centred anchor is half of it: 40 / 2 = 20.
    EXPECT_EQ(d->m_text_x, 20) << "centred anchor";
    EXPECT_EQ(d->m_entry.units, QString("Hz"));

    auto* cb = static_cast<tcGuiCombo*>(bench.find_object("CB"));
    EXPECT_EQ(cb->m_combo_type, tcGuiCombo::kRoll);
    EXPECT_EQ(cb->m_drop_rows, 6);
    EXPECT_TRUE(cb->m_reverse);
    EXPECT_TRUE(cb->m_auto_mode);
    EXPECT_FALSE(cb->m_entry.editable);
    // The arrows strip is 98 wide in 7 sections, so the arrow area is 14 wide and the combo takes
    // the strip's height of 18.
    EXPECT_EQ(cb->m_arrow_w, 14);
    EXPECT_EQ(cb->m_height, 18);

    auto* lb = static_cast<tcGuiListbox*>(bench.find_object("LB"));
    EXPECT_EQ(lb->m_list_type, tcGuiListbox::kMulti);
    EXPECT_FALSE(lb->m_clickable);
    // A height of 33 with a row height of 11 gives 3 rows.
    EXPECT_EQ(lb->m_rows, 3) << "row height: the item font's line spacing of 11";

    auto* g = static_cast<tcGuiRadioGroup*>(bench.find_object("G"));
    auto* r2 = static_cast<tcGuiRadioItem*>(bench.find_object("R2"));
    ASSERT_TRUE(g && r2);
    EXPECT_EQ(g->m_selected_name, QString("R1"));
    // Item offsets are added to the group's position: (120, 120) + (0, 20) = (120, 140).
    EXPECT_EQ(QPoint(r2->m_x, r2->m_y), QPoint(120, 140));
    EXPECT_EQ(r2->m_text_x, 25);
    // The radio strip is 72 wide in 6 sections, giving 12.
    EXPECT_EQ(r2->m_width, 12);

    auto* m = static_cast<tcGuiMeter*>(bench.find_object("M"));
    EXPECT_EQ(m->m_style, tcGuiMeter::kVU60);
    EXPECT_FALSE(m->m_vertical);
    EXPECT_TRUE(m->m_clip);
    EXPECT_EQ(m->m_channels, 1);
    auto* ap = static_cast<tcGuiApGraph*>(bench.find_object("AP"));
    // The six-digit colour FF0000 is stored with full alpha added.
    EXPECT_EQ(ap->m_axis_major, 0xFFFF0000);

    // Everything shown and painted: missing pictures draw the red and white placeholder.
    for (const auto& o : bench.objects()) {
        // Image objects are left out; every other object is shown before the paint.
        if (o->type_code() != kGuiImage)
            o->show(true);
    }
    // The canvas is large enough to reach the dyngraph at x 600 and both graphs at y 300.
    QImage img(800, 560, QImage::Format_ARGB32);
    img.fill(kBackdrop);
    {
        QPainter p(&img);
        bench.paint_all(&p, img.rect());
    }
    // The check box is at (100, 60), so both pixels are sampled inside its 20 x 20 placeholder.
    EXPECT_EQ(img.pixel(100 + 8, 60 + 1), 0xFFFFFFFF) << "check box placeholder";
    EXPECT_EQ(img.pixel(100, 60 + 8), 0xFFFF0000) << "placeholder outline";
    // K1 is at (10, 10), so (12, 12) falls inside its first 24 x 24 section.
    EXPECT_EQ(img.pixel(12, 12), 0xFF3060A0) << "knob section";
}
