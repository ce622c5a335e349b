// Skin limits: every size, count and length the grammar reads is held to a sane range, with a
// warning naming the object (or resource) and the line, and the load goes on.
#include "skin_test_support.h"

#include "skin/tcGuiCombo.h"
#include "skin/tcGuiDisplay.h"
#include "skin/tcGuiFrame.h"
#include "skin/tcGuiImage.h"
#include "skin/tcGuiLabel.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// The cast is unchecked, so the caller must name the type the skin element actually builds.
template <class T>
T* object(tcAPBench& b, const char* name)
{
    return static_cast<T*>(b.find_object(QString::fromLatin1(name)));
}
} // namespace

TEST(tcSkinBounds, OutOfRangeNumbersAreClampedWithALineNumberedWarning)
{
    struct Case
    {
        const char* element; // on line 2 of the skin file
        const char* name;    // named in the warning
        std::function<int(tcAPBench&)> read;
        int expected;
    };
    const Case cases[] = {
        {R"(<display id="D"><text maxchars="2147483647"/></display>)", "D",
         [](tcAPBench& b) { return object<tcGuiDisplay>(b, "D")->m_max_chars; }, 1024},
        {R"(<display id="D"><text maxchars="-1"/></display>)", "D",
         [](tcAPBench& b) { return object<tcGuiDisplay>(b, "D")->m_max_chars; }, 0},
        {R"(<label id="L"><position w="100000"/></label>)", "L",
         [](tcAPBench& b) { return object<tcGuiLabel>(b, "L")->m_width; }, 16384},
        {R"(<label id="L"><position h="-5"/></label>)", "L",
         [](tcAPBench& b) { return object<tcGuiLabel>(b, "L")->m_height; }, 0},
        {R"(<button id="B"><focus w="99999" h="2"/></button>)", "B",
         [](tcAPBench& b) { return object<tcGuiObject>(b, "B")->m_focus_w; }, 16384},
        {R"(<region id="R" w="70000"/>)", "R", [](tcAPBench& b) { return b.find_region("R")->w; }, 16384},
        {R"(<region id="R" h="-70000"/>)", "R", [](tcAPBench& b) { return b.find_region("R")->h; }, 0},
        {R"(<image id="I" sections="100000"/>)", "I",
         [](tcAPBench& b) { return object<tcGuiImage>(b, "I")->m_sections; }, 4096},
        {R"(<font id="F" size="2000000000"/>)", "F",
         [](tcAPBench& b) { return b.find_font("F")->font.pixelSize(); }, 512 - 3},
        {R"(<font id="F" space="99999"/>)", "F", [](tcAPBench& b) { return b.find_font("F")->spacing; },
         4096},
        {R"(<frame id="FR" radius="40000"/>)", "FR",
         [](tcAPBench& b) { return int(object<tcGuiFrame>(b, "FR")->m_radius); }, 4096},
        {R"(<frame id="FR" border="-3"/>)", "FR",
         [](tcAPBench& b) { return int(object<tcGuiFrame>(b, "FR")->m_border); }, 0},
        {R"(<combo id="C"><drop rows="1000000"/></combo>)", "C",
         [](tcAPBench& b) { return object<tcGuiCombo>(b, "C")->m_drop_rows; }, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        tcTestSkin s(
            QStringLiteral("<skin>\n%1\n<label id=\"AFTER\"/>\n</skin>\n").arg(QString::fromUtf8(c.element)));
        tcTestMaster t(s.folder());
        ASSERT_EQ(t.load(), 0);
        EXPECT_EQ(c.read(*t.bench), c.expected);
        const QString where = QStringLiteral("on line 2 of the skin file, object \"%1\".").arg(c.name);
        const QStringList warnings = t.messages.filter("WARNING:").filter(where);
        EXPECT_EQ(warnings.size(), 1) << t.messages.join('\n').toStdString();
        // AFTER is declared below the faulty element, so finding it shows the load went on past
        // the warning.
        EXPECT_NE(t.bench->find_object("AFTER"), nullptr) << "the load goes on";
    }
}

// The 1024 clamp on maxchars also limits the text: 5000 characters set give 1024 shown.
TEST(tcSkinBounds, AHugeDisplayCharacterCountStaysSmallThroughLoadingAndText)
{
    tcTestSkin s("<skin>\n<display id=\"D\"><text maxchars=\"2147483647\"/></display>\n</skin>\n");
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    auto* d = object<tcGuiDisplay>(*t.bench, "D");
    ASSERT_NE(d, nullptr);
    d->set_text(QString(5000, QLatin1Char('x')));
    EXPECT_EQ(d->shown_text().size(), 1024);
}

// Values equal to each limit load unchanged and raise no warning, so the limits include their end
// values.
TEST(tcSkinBounds, NumbersInsideTheLimitsLoadUnchangedAndSilently)
{
    tcTestSkin s(R"(<skin>
<display id="D"><text maxchars="1024"/></display>
<label id="L"><position w="16384" h="0"/></label>
<image id="I" sections="4096"/>
<frame id="FR" radius="4096" border="0"/>
</skin>
)");
    tcTestMaster t(s.folder());
    ASSERT_EQ(t.load(), 0);
    EXPECT_EQ(object<tcGuiDisplay>(*t.bench, "D")->m_max_chars, 1024);
    EXPECT_EQ(object<tcGuiLabel>(*t.bench, "L")->m_width, 16384);
    EXPECT_EQ(object<tcGuiImage>(*t.bench, "I")->m_sections, 4096);
    EXPECT_EQ(object<tcGuiFrame>(*t.bench, "FR")->m_radius, 4096);
    EXPECT_TRUE(t.messages.filter("WARNING:").isEmpty()) << t.messages.join('\n').toStdString();
}
