// Skin grammar: naming and containers, value syntaxes, pools, object reuse, inheritance, image
// references and the product bench's load rules.
#include "skin_test_support.h"

#include "skin/tcGuiButton.h"
#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiKnob.h"
#include "skin/tcGuiLabel.h"
#include "skin/tcGuiMeter.h"
#include "skin/tcGuiRadioGroup.h"
#include "skin/tcGuiSlider.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

namespace {
QString skin(const QString& body)
{
    return QStringLiteral("<skin>\n") + body + QStringLiteral("\n</skin>\n");
}
} // namespace

TEST(tcBenchMaster, NamesFollowContainersAnonymousCountersAndRadioItems)
{
    tcTestSkin s(skin(R"(<label id="N"/>
<container id="A"><label id="N"/><container id="B"><label id="K"/></container></container>
<frame/>
<label id="L"><label id="M"/></label>
<radiogroup id="G"><item id="R1"/><item/></radiogroup>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    tcAPBench& b = *t.bench;

    struct Case
    {
        const char* name;
        int type; // 0: no such object
    };
    // A type of 0 means the name must find nothing. K, nested in B inside A, is found only as
    // "A::A::B::K", not by its shorter forms.
    const Case cases[] = {
        {"N", kGuiLabel},
        {"A::N", kGuiLabel},
        {"A::A::B::K", kGuiLabel},
        {"B::K", 0},
        {"A::B::K", 0},
        {"K", 0},
        {"anonymous_4", kGuiFrame},
        {"L", kGuiLabel},
        {"anonymous_6::M", kGuiLabel},
        {"G", kGuiRadioGroup},
        {"R1", kGuiRadioItem},
        {"anonymous_9", kGuiRadioItem},
        {"anonymous_8::R1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tcGuiObject* o = b.find_object(QString::fromLatin1(c.name));
        if (!c.type) {
            EXPECT_EQ(o, nullptr);
            continue;
        }
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->type_code(), c.type);
    }

    ASSERT_NE(b.find_container("A"), nullptr);
    // A container lists its members by their full names. The nested container is itself called
    // "A::B", while its label carries the doubled prefix.
    EXPECT_EQ(b.find_container("A")->members, QStringList({"A::N"}));
    ASSERT_NE(b.find_container("A::B"), nullptr);
    EXPECT_EQ(b.find_container("A::B")->members, QStringList({"A::A::B::K"}));
    EXPECT_EQ(b.find_container("B"), nullptr);
    // Every label, frame and radio group opens an anonymous container after taking its own name:
    // labels N, A::N, K take 1 to 3, the frame is anonymous_4 with container 5, L's container is 6.
    ASSERT_NE(b.find_container("anonymous_6"), nullptr);
    EXPECT_EQ(b.find_container("anonymous_6")->members, QStringList({"anonymous_6::M"}));

    auto* l = static_cast<tcGuiLabel*>(b.find_object("L"));
    ASSERT_EQ(l->labels().size(), 1u);
    // The inner label M is attached to L as its only label, and is the object registered under the
    // anonymous name.
    EXPECT_EQ(l->labels()[0], b.find_object("anonymous_6::M"));

    auto* g = static_cast<tcGuiRadioGroup*>(b.find_object("G"));
    ASSERT_EQ(g->m_items.size(), 2u);
    // Radio items keep their plain names and are not prefixed by their container. Each appears
    // both in the group's item list and in the group's anonymous container.
    EXPECT_EQ(g->m_items[0], b.find_object("R1"));
    EXPECT_EQ(b.find_container("anonymous_8")->members, QStringList({"R1", "anonymous_9"}));

    // Ids count from 10001 in creation order.
    EXPECT_EQ(b.find_object("N")->object_id(), 10001);
    EXPECT_EQ(b.find_object("A::N")->object_id(), 10002);
}

TEST(tcBenchMaster, CoordinateExpressions)
{
    tcTestSkin s(
        skin(R"(<offset id="X" value="5"/><offset id="Y" value="7"/><offset id="X+1" value="100"/>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    struct Case
    {
        const char* text;
        int value;
    };
    // Terms are summed. "X Y" gives 5+7=12, "10X" gives 10+5=15, "2+X+Y" gives 2+5+7=14, and "3*4"
    // gives 7, the same as 3+4. "X+1" gives 100 because the whole text is first matched as an
    // offset's name. Empty text gives 0.
    const Case cases[] = {{"X+10", 15}, {"-5", -5},   {"X Y", 12},   {"X-Y", -2}, {"3*4", 7},  {"10 20", 30},
                          {"X", 5},     {"X+1", 100}, {"2+X+Y", 14}, {"", 0},     {"10X", 15}, {"-X-3", -8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(t.bench->eval_expr(c.text), c.value);
    }
    // None of these expressions may report a missing offset.
    EXPECT_TRUE(t.messages.filter("Could not find").isEmpty());
}

TEST(tcBenchMaster, UndefinedOffsetIsReportedWithItsLineAndCountsZero)
{
    tcTestSkin s(skin("<offset id=\"X\" value=\"5\"/>\n<region id=\"R\" x=\"X+Z+1\" y=\"Z\"/>"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    const tcRegion* r = t.bench->find_region("R");
    ASSERT_NE(r, nullptr);
    // "X+Z+1" evaluates as 5+0+1=6. Z is undefined and counts as 0, and y="Z" gives 0.
    EXPECT_EQ(r->x, 6);
    EXPECT_EQ(r->y, 0);
    EXPECT_EQ(r->w, 100); // untouched defaults
    EXPECT_EQ(
        t.messages.count("ERROR: Could not find a definition for offset \"Z\" on line 3 of the skin file."),
        2);
    // Both an empty name and an unknown name find no region.
    EXPECT_EQ(t.bench->find_region(""), nullptr);
    EXPECT_EQ(t.bench->find_region("nothing"), nullptr);
}

TEST(tcBenchMaster, ColoursAlignmentsAndFonts)
{
    tcTestSkin s(skin(R"(<color id="RED" rgb="FF0000"/>
<font id="F7" size="7" bold="1" italic="0" angle="90" space="14" face="DejaVu Sans"/>
<font id="F14" size="14"/>
<display id="D"><color bg="TRANSPARENT" fg="RED" bg_error="000000"/></display>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    tcAPBench& b = *t.bench;

    struct ColourCase
    {
        const char* text;
        QRgb value;
    };
    // Six hex digits give an opaque colour. With eight digits the last two are the alpha, so
    // "FF000080" becomes 0x80FF0000. Empty or non-hex text gives opaque black, a defined name
    // gives its colour, and "TRANSPARENT" gives 0.
    const ColourCase colours[] = {{"FF0000", 0xFFFF0000},     {"FF000080", 0x80FF0000}, {"", 0xFF000000},
                                  {"RED", 0xFFFF0000},        {"00ff00", 0xFF00FF00},   {"GG", 0xFF000000},
                                  {"TRANSPARENT", 0x00000000}};
    for (const ColourCase& c : colours) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(b.parse_colour(c.text), c.value);
    }
    auto* d = static_cast<tcGuiDisplay*>(b.find_object("D"));
    // `bg="TRANSPARENT"` sets the transparent flag. `bg_error="000000"` is an ordinary colour and
    // does not set `m_transparent_error`.
    EXPECT_TRUE(d->m_transparent);
    EXPECT_FALSE(d->m_transparent_error);
    EXPECT_EQ(d->m_fg, 0xFFFF0000u);

    struct AlignCase
    {
        const char* text;
        Qt::Alignment value;
    };
    // The first letter sets vertical alignment (t, c, b) and the second sets horizontal (l, c, r).
    // Unknown letters fall back to top or left, and a missing second letter means left.
    const AlignCase aligns[] = {
        {"cc", Qt::AlignVCenter | Qt::AlignHCenter}, {"br", Qt::AlignBottom | Qt::AlignRight},
        {"xx", Qt::AlignTop | Qt::AlignLeft},        {"tc", Qt::AlignTop | Qt::AlignHCenter},
        {"cl", Qt::AlignVCenter | Qt::AlignLeft},    {"b", Qt::AlignBottom | Qt::AlignLeft}};
    for (const AlignCase& c : aligns) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(tcBenchMaster::parse_alignment(c.text), c.value);
    }

    const tcFontRecord* f7 = b.find_font("F7");
    ASSERT_NE(f7, nullptr);
    // Declared sizes become smaller pixel sizes: 7 gives 5 and 14 gives 11. A font without a face
    // is given "Arial".
    EXPECT_EQ(f7->font.pixelSize(), 5);
    EXPECT_TRUE(f7->font.bold());
    EXPECT_FALSE(f7->font.italic());
    EXPECT_EQ(f7->angle, 90);
    EXPECT_EQ(f7->spacing, 14);
    EXPECT_EQ(f7->family, "DejaVu Sans");
    EXPECT_EQ(b.find_font("F14")->font.pixelSize(), 11);
    EXPECT_EQ(b.find_font("F14")->family, "Arial");
    EXPECT_EQ(b.find_font("GQGUI_HFONT")->font.pixelSize(), 11);
    EXPECT_EQ(b.find_font("GQGUI_MONOFONT")->font.pixelSize(), 12);
    EXPECT_EQ(b.find_font("GQGUI_MONOFONT")->family, "Lucida Console");
    // The display took the mono font at load.
    EXPECT_EQ(d->m_font_rec, b.find_font("GQGUI_MONOFONT"));
}

TEST(tcBenchMaster, FullPoolsLogWithTheLineAndIgnoreTheElement)
{
    QString body;
    for (int i = 0; i < 256; ++i)
        body += QStringLiteral("<color id=\"C%1\" rgb=\"000000\"/>\n").arg(i);
    body += QStringLiteral(
        "<color id=\"ABCDEF\" rgb=\"123456\"/>\n<label id=\"L\"><text color=\"ABCDEF\"/></label>");
    QString fonts;
    for (int i = 0; i < 63; ++i)
        fonts += QStringLiteral("<font id=\"F%1\"/>").arg(i);
    tcTestSkin s(skin(body + "\n" + fonts));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    EXPECT_EQ(
        t.messages.count("ERROR: Maximimum number of COLOR objects exceeded on line 258 of the skin file."),
        1);
    EXPECT_EQ(t.bench->find_colour("ABCDEF"), nullptr);
    EXPECT_NE(t.bench->find_colour("C255"), nullptr);
    // The reference reads the name as hexadecimal.
    EXPECT_EQ(t.bench->find_object("L")->m_text_color, 0xFFABCDEFu);
    // 62 more fonts fit beside the two built-in ones.
    EXPECT_NE(t.bench->find_font("F61"), nullptr);
    // Of the 63 fonts declared, F0 to F61 are stored. F62 is refused with a single message.
    EXPECT_EQ(t.bench->find_font("F62"), nullptr);
    EXPECT_EQ(t.messages.filter("Maximimum number of FONT objects exceeded").size(), 1);
}

TEST(tcBenchMaster, SecondElementWithTheSameNameModifiesTheFirstObject)
{
    tcTestSkin s(skin(R"(<label id="X"><position x="1" y="2"/></label>
<label id="X"><position x="9"/></label>
<knob id="X"><position x="50"/></knob>
<image id="X" file="x.png"/>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    // Four elements share the name "X", yet only one object exists.
    ASSERT_EQ(t.bench->objects().size(), 1u);
    tcGuiObject* x = t.bench->find_object("X");
    EXPECT_EQ(x->type_code(), kGuiLabel);
    // The second label element changes x to 9 and leaves the y of 2 that the first set.
    EXPECT_EQ(x->m_x, 9);
    EXPECT_EQ(x->m_y, 2);
    // Elements of another class do not alter it; each is reported with its line.
    EXPECT_EQ(t.messages.filter("on line 4 of the skin file").size(), 1);
    EXPECT_EQ(t.messages.filter("on line 5 of the skin file").size(), 1);
}

TEST(tcBenchMaster, InheritanceCopiesFirstAndSharesDecorations)
{
    tcTestSkin s(skin(R"(<font id="BIG" size="20"/>
<knob id="K1" type="RING_DOT"><position x="3" y="4" w="30" h="31"/><text value="Gain" x="2" y="40" color="00FF00" font="BIG" align="cc"/>
  <bitmap kimage="KNOB" limage="RING"/><focus x="-2" y="-3" w="40" h="41" image="FOC"/></knob>
<knob id="K2" type="RING_BAR" inherit="K1"><position x="100"/></knob>
<button id="B" inherit="K1"/>
<label id="L1"><label id="L1A"/></label>
<label id="L2" inherit="L1"><label id="L2A"/></label>
<knob id="K3" inherit="NOBODY"/>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    tcAPBench& b = *t.bench;
    auto* k1 = static_cast<tcGuiKnob*>(b.find_object("K1"));
    auto* k2 = static_cast<tcGuiKnob*>(b.find_object("K2"));
    // "inherit" is applied before "type" whatever the document order.
    EXPECT_EQ(k2->m_style, tcGuiKnob::kRingBar);
    EXPECT_EQ(k2->m_x, 100);
    EXPECT_EQ(k2->m_y, 4);
    EXPECT_EQ(k2->m_text, "Gain");
    EXPECT_EQ(k2->m_text_x, 2);
    EXPECT_EQ(k2->m_text_color, 0xFF00FF00u);
    EXPECT_EQ(k2->m_font_rec, b.find_font("BIG"));
    EXPECT_EQ(k2->m_align, Qt::AlignVCenter | Qt::AlignHCenter);
    // Image references point to the same image objects as K1's, not copies. "RING" and "FOC" exist
    // as images because the references created them.
    EXPECT_EQ(k2->m_kimage, k1->m_kimage);
    EXPECT_EQ(k2->m_limage, b.find_object("RING"));
    EXPECT_EQ(k2->m_focus_image, b.find_object("FOC"));
    EXPECT_EQ(k2->m_focus_x, -2);
    EXPECT_TRUE(k2->m_focus_w_given);

    // Another class: common fields only.
    tcGuiObject* button = b.find_object("B");
    // A button inheriting from a knob takes the shared position but not the knob's images.
    EXPECT_EQ(button->m_x, 3);
    EXPECT_EQ(static_cast<tcGuiButton*>(button)->m_image, nullptr);

    // The label list is shared, not copied: both labels hold L1A and L2A.
    auto* l1 = b.find_object("L1");
    auto* l2 = b.find_object("L2");
    // L2's own label L2A is appended to the list it shares with L1. This is why L1 reports two
    // labels.
    EXPECT_EQ(&l1->labels(), &l2->labels());
    EXPECT_EQ(l1->labels().size(), 2u);

    // An undefined name copies nothing.
    EXPECT_EQ(b.find_object("K3")->m_x, 0);
}

TEST(tcBenchMaster, ImageReferencesCreateImagesAndFilesAreFoundBesideTheSkins)
{
    QTemporaryDir root;
    // The skin folder sits in `gl_skins`, with a `skin_images` folder beside `gl_skins`.
    // "both.png" exists in both places, at different sizes, so the test can tell which one is
    // chosen.
    QDir(root.path()).mkpath("gl_skins/mine");
    QDir(root.path()).mkpath("skin_images");
    const QString folder = root.filePath("gl_skins/mine");
    QImage shared(8, 6, QImage::Format_ARGB32);
    shared.fill(0xFF0000FF);
    shared.save(root.filePath("skin_images/shared.png"));
    shared.save(root.filePath("skin_images/both.png"));
    shared.scaled(4, 4).save(folder + "/both.png");
    {
        QFile f(folder + "/skin.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<skin><lamp id="LAMP"><bitmap image="LATER"/></lamp>
<image id="LATER" file="shared.png" sections="2"/>
<image id="BOTH" file="both.png"/><image id="MISSING" file="missing.png"/></skin>)");
    }
    tcTestMaster t(folder);
    ASSERT_EQ(t.load(), 0);
    auto* later = static_cast<tcGuiImage*>(t.bench->find_object("LATER"));
    ASSERT_NE(later, nullptr);
    // Referenced before its element: one object, created by the reference, given its file later.
    EXPECT_EQ(later->object_id(), 10002);
    EXPECT_EQ(later->m_path, QFileInfo(root.filePath("skin_images/shared.png")).absoluteFilePath());
    // `shared.png` exists only in `skin_images` and is 8 pixels wide. With two sections, each
    // section is 8/2 = 4 pixels wide.
    EXPECT_EQ(later->m_width, 8);
    EXPECT_EQ(later->section_width(), 4);
    auto* both = static_cast<tcGuiImage*>(t.bench->find_object("BOTH"));
    EXPECT_EQ(both->m_path, QFileInfo(folder + "/both.png").absoluteFilePath());
    // The 4-pixel copy in the skin folder wins over the 8-pixel one in `skin_images`.
    EXPECT_EQ(both->m_width, 4);
    auto* missing = static_cast<tcGuiImage*>(t.bench->find_object("MISSING"));
    EXPECT_EQ(missing->m_path, QFileInfo(folder + "/missing.png").absoluteFilePath());
    EXPECT_FALSE(missing->has_pixmap());
    // A file found nowhere keeps a path in the skin folder and gets no pixmap. Its width stays at
    // 20.
    EXPECT_EQ(missing->m_width, 20);
}

TEST(tcBenchMaster, ProductBenchNeedsBackgroundAndReportsParseFailures)
{
    tcTestSkin none(skin(R"(<label id="L"/>)"));
    tcTestBench a(none.folder());
    // A product bench refuses a skin without a BKGRND image and returns -1.
    EXPECT_EQ(a.load(), -1);
    EXPECT_TRUE(a.messages.contains("ERROR: Loading the skin file, no BKGRND image found"));

    tcTestSkin with(skin(R"(<image id="BKGRND" file="bg.png"/>)"));
    with.write_image("bg.png", 64, 48, 0xFF102030);
    tcTestBench b(with.folder());
    EXPECT_EQ(b.load(), 0);
    // The natural size comes from the BKGRND image, so 64 by 48. The only message is the opening
    // one.
    EXPECT_EQ(b.bench->natural_width(), 64);
    EXPECT_EQ(b.bench->natural_height(), 48);
    EXPECT_EQ(b.messages, QStringList({"Opening skin file"}));

    // The label is never closed, so the XML fails to parse and the load returns -1.
    tcTestSkin broken(QStringLiteral("<skin><label id=\"L\"></skin>"));
    tcTestBench c(broken.folder());
    EXPECT_EQ(c.load(), -1);
    EXPECT_TRUE(c.messages.contains("ERROR: Loading the skin file"));

    // With no folder the load fails before any "Opening skin file" message, yet the built-in fonts
    // already exist.
    tcTestBench builtin;
    EXPECT_EQ(builtin.load(), -1);
    EXPECT_NE(builtin.bench->find_font("GQGUI_HFONT"), nullptr);
    EXPECT_FALSE(builtin.messages.contains("Opening skin file"));
}

TEST(tcBenchMaster, ClassAttributesAndKeywords)
{
    // The channel limit is shared by all meters. The test raises it to 16 here and sets it back to
    // 2 at its end for the tests that follow.
    tcGuiMeter::set_max_chans(16);
    tcTestSkin s(skin(
        R"(<meter id="M1"><type channels="4x" style="GR20" clip="1" vertical="0"/><barpos ch="1" x="7" y="8" ovry="9"/><barpos x="99"/></meter>
<meter id="M2"><type channels="x4"/></meter>
<meter id="M3"><type channels="20"/><text x="5"/></meter>
<knob id="K" type="SPIRAL"/>
<combo id="C" type="ROLL"><mode dlgregexp="[0-9]+" dclickable="1" editable="0" reverse="yes"/><drop rows="6"/><color bg_rail="010203"/></combo>
<display id="D"><text value="hidden" color="FF0000" maxchars="12" pad="0" x="3"/><mode marquee="1" units="dB"/></display>
<button id="B"><bitmap image="BTN"/><mode autorepeat="1"/></button>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    tcAPBench& b = *t.bench;
    auto* m1 = static_cast<tcGuiMeter*>(b.find_object("M1"));
    // "4x" gives 4 channels, while "x4" gives 0 (checked below). The barpos with ch="1" writes
    // index 1, and its ovry sets only the overflow y, leaving the overflow x at 0.
    EXPECT_EQ(m1->m_channels, 4);
    EXPECT_EQ(m1->m_style, tcGuiMeter::kGR20);
    EXPECT_TRUE(m1->m_clip);
    EXPECT_FALSE(m1->m_vertical);
    EXPECT_EQ(m1->m_bar_x[1], 7);
    EXPECT_EQ(m1->m_bar_y[1], 8);
    EXPECT_EQ(m1->m_ovr_x[1], 0);
    EXPECT_EQ(m1->m_ovr_y[1], 9);
    EXPECT_EQ(m1->m_bar_x[0], 0); // the barpos without "ch" is ignored
    EXPECT_EQ(static_cast<tcGuiMeter*>(b.find_object("M2"))->m_channels, 0);
    auto* m3 = static_cast<tcGuiMeter*>(b.find_object("M3"));
    EXPECT_EQ(m3->m_channels, 16);
    EXPECT_TRUE(m3->m_labels_placed);
    EXPECT_EQ(
        t.messages
            .filter("ERROR: Maximimum meter channels exceeded, use tcGuiMeter::set_max_chans() on line 4")
            .size(),
        1);
    // An unknown knob type leaves the simple style.
    EXPECT_EQ(static_cast<tcGuiKnob*>(b.find_object("K"))->m_style, tcGuiKnob::kSimple);

    auto* c = static_cast<tcGuiCombo*>(b.find_object("C"));
    // Each mode attribute is checked: "yes" counts as true for reverse, the drop element sets 6
    // rows, and the rail colour is read as opaque.
    EXPECT_EQ(c->m_combo_type, tcGuiCombo::kRoll);
    EXPECT_EQ(c->m_entry.pattern, "[0-9]+");
    EXPECT_TRUE(c->m_entry.dclickable);
    EXPECT_FALSE(c->m_entry.editable);
    EXPECT_TRUE(c->m_reverse);
    EXPECT_EQ(c->m_drop_rows, 6);
    EXPECT_EQ(c->m_look.colours.bg_rail, 0xFF010203u);

    auto* d = static_cast<tcGuiDisplay*>(b.find_object("D"));
    EXPECT_TRUE(d->m_text.isEmpty()); // "value" and "color" are not display text attributes
    EXPECT_EQ(d->m_text_color, 0xFF000000u);
    // For a display, maxchars, pad and x are honoured, while value and color are not. The text
    // stays empty and its colour stays opaque black.
    EXPECT_EQ(d->m_max_chars, 12);
    EXPECT_FALSE(d->m_pad);
    EXPECT_TRUE(d->m_text_x_set);
    // marquee="1" on a display and autorepeat="1" on a button both set the object's auto mode.
    EXPECT_TRUE(d->m_auto_mode);
    EXPECT_EQ(d->m_entry.units, "dB");

    auto* button = static_cast<tcGuiButton*>(b.find_object("B"));
    EXPECT_EQ(button->m_image, b.find_object("BTN"));
    EXPECT_TRUE(button->m_auto_mode);
    tcGuiMeter::set_max_chans(2);
}

TEST(tcBenchMaster, UnknownElementsAreSkippedWithTheirSubtree)
{
    tcTestSkin s(
        skin(R"(<gizmo><label id="INSIDE"/></gizmo><label id="AFTER"><position x="4"/><gizmo x="1"/></label>
<screen id="S" visible="1" number="2" x="10" title="Main"><obj id="O" objref="AFTER" xoffset="3"/><obj id="O" yoffset="4"/></screen>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    // An unknown element is skipped together with everything inside it, so INSIDE is never
    // created. An unknown child inside a known element does not stop its position from applying.
    EXPECT_EQ(t.bench->find_object("INSIDE"), nullptr);
    EXPECT_EQ(t.bench->find_object("AFTER")->m_x, 4);
    ASSERT_EQ(t.bench->screens().size(), 1u);
    const tcScreen& screen = *t.bench->screens()[0];
    EXPECT_TRUE(screen.visible);
    EXPECT_EQ(screen.number, 2);
    EXPECT_EQ(screen.title, "Main");
    // The second `obj` element with id "O" modifies the first rather than adding one. The single
    // entry therefore carries both offsets.
    ASSERT_EQ(screen.objects.size(), 1u);
    EXPECT_EQ(screen.objects[0].objref, "AFTER");
    EXPECT_EQ(screen.objects[0].xoffset, 3);
    EXPECT_EQ(screen.objects[0].yoffset, 4);
    // Unknown elements are skipped silently, with no ERROR message.
    EXPECT_TRUE(t.messages.filter("ERROR").isEmpty());
}

TEST(tcBenchMaster, ImageReferenceToAnotherKindOfObjectLeavesTheImageAsItWas)
{
    // Every image attribute behaves alike: a name that belongs to a label is reported and the
    // attribute is ignored, so what the object inherited stays.
    tcTestSkin s(skin(R"(<label id="NOT_IMAGE"/>
<knob id="K1"><bitmap kimage="KI" limage="LI"/><focus image="FI"/></knob>
<knob id="K2" inherit="K1"><bitmap kimage="NOT_IMAGE" limage="NOT_IMAGE"/><focus image="NOT_IMAGE"/></knob>
<slider id="S1"><bitmap rail="RI" thumb="TI"/></slider>
<slider id="S2" inherit="S1"><bitmap rail="NOT_IMAGE" thumb="NOT_IMAGE"/></slider>
<frame id="F1" image="FR"/>
<frame id="F2" inherit="F1" image="NOT_IMAGE"/>
<meter id="M1"><bitmap bg="MB" bar="MR" ovr="MO"/></meter>
<meter id="M2" inherit="M1"><bitmap bg="NOT_IMAGE" bar="NOT_IMAGE" ovr="NOT_IMAGE"/></meter>
<radiogroup id="G1"><bitmap item="GI"/><item id="R1"/></radiogroup>
<radiogroup id="G2" inherit="G1"><bitmap item="NOT_IMAGE"/><item id="R2"/></radiogroup>)"));
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    tcAPBench& b = *t.bench;
    auto image = [&b](const char* name) { return static_cast<tcGuiImage*>(b.find_object(name)); };
    auto* k2 = static_cast<tcGuiKnob*>(b.find_object("K2"));
    EXPECT_EQ(k2->m_kimage, image("KI"));
    EXPECT_EQ(k2->m_limage, image("LI"));
    EXPECT_EQ(k2->m_focus_image, image("FI"));
    auto* s2 = static_cast<tcGuiSlider*>(b.find_object("S2"));
    EXPECT_EQ(s2->m_rail, image("RI"));
    EXPECT_EQ(s2->m_thumb, image("TI"));
    EXPECT_EQ(static_cast<tcGuiFrame*>(b.find_object("F2"))->m_image, image("FR"));
    auto* m2 = static_cast<tcGuiMeter*>(b.find_object("M2"));
    EXPECT_EQ(m2->m_bg_image, image("MB"));
    EXPECT_EQ(m2->m_bar_image, image("MR"));
    EXPECT_EQ(m2->m_ovr_image, image("MO"));
    EXPECT_EQ(static_cast<tcGuiRadioGroup*>(b.find_object("G2"))->m_item_image, image("GI"));
    // Ten image attributes name the label: three on K2, two on S2, one on F2, three on M2 and one
    // on G2. Each is reported once.
    EXPECT_EQ(t.messages.filter("names an object that is not an image").size(), 10);
}
