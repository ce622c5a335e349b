// Skin load messages as records: severity, file, line, object and text of each, the diagnostic log's
// long-standing wording beside them, and sondrel-tool skin check printing them as compilers do.
#include "skin_test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {
QString skin(const QString& body)
{
    return QStringLiteral("<skin>\n<image id=\"BKGRND\" file=\"bg.png\"/>\n") + body +
           QStringLiteral("\n</skin>\n");
}

// Gives the absolute path of skin.xml in the test skin's folder. Records carry this path in their
// file field, and editor lines begin with it.
QString xml_of(const tcTestSkin& s)
{
    return QFileInfo(QDir(s.folder()).filePath(QStringLiteral("skin.xml"))).absoluteFilePath();
}
} // namespace

TEST(tcSkinMessages, EachMessageIsARecordOfItsPlaceBesideTheLogLine)
{
    // Each case is one bad element and the single message its load must give, both as record
    // fields and as the wording the diagnostic log has always used.
    struct Case
    {
        const char* body; // the bad element is on line 3
        tcSkinMessage::Severity severity;
        const char* object;
        const char* text;
        const char* log_line;
    };
    const Case cases[] = {
        {R"(<label id="BIG"><position w="20000"/></label>)", tcSkinMessage::kWarning, "BIG",
         "The size 20000 is outside 0 to 16384 and is taken as 16384",
         "WARNING: The size 20000 is outside 0 to 16384 and is taken as 16384 on line 3 of the skin file, "
         "object "
         "\"BIG\"."},
        {R"(<region id="R" x="NOPE"/>)", tcSkinMessage::kError, "NOPE",
         "Could not find a definition for offset \"NOPE\"",
         "ERROR: Could not find a definition for offset \"NOPE\" on line 3 of the skin file."},
        {R"(<button id="BKGRND"/>)", tcSkinMessage::kError, "BKGRND",
         "\"BKGRND\" is already defined as another kind of object; the button element is ignored",
         "ERROR: \"BKGRND\" is already defined as another kind of object; the button element on line 3 of "
         "the "
         "skin file is ignored."},
        {R"(<label id="L"/><knob id="K"><bitmap kimage="L"/></knob>)", tcSkinMessage::kError, "L",
         "\"L\" names an object that is not an image",
         "ERROR: \"L\" names an object that is not an image, on line 3 of the skin file."},
        {R"(<radiogroup id="G"/>)", tcSkinMessage::kWarning, "G",
         "Radio group \"G\" has no defined radio items",
         "WARNING: Radio group \"G\" has no defined radio items on line 3 of the skin file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        tcTestSkin s(skin(QString::fromUtf8(c.body)));
        // The BKGRND image file must exist, so the element under test is the only thing the load
        // can complain about.
        s.write_image("bg.png", 40, 30, 0xFF102030);
        tcTestBench t(s.folder());
        // Each of these problems is reported while the skin still loads.
        ASSERT_EQ(t.load(), 0);
        // Exactly one message shows that the surrounding skin adds none of its own.
        ASSERT_EQ(t.bench->load_messages().size(), 1u);
        const tcSkinMessage& m = t.bench->load_messages().front();
        EXPECT_EQ(m.severity, c.severity);
        EXPECT_EQ(m.file, xml_of(s));
        EXPECT_EQ(m.line, 3);
        EXPECT_EQ(m.object, c.object);
        EXPECT_EQ(m.text, c.text);
        EXPECT_EQ(m.log_line, c.log_line);
        // t.messages holds what the bench logged. The record's log_line must appear there
        // verbatim, so the two wordings cannot drift apart.
        EXPECT_TRUE(t.messages.contains(c.log_line)) << t.messages.join('\n').toStdString();
    }
}

TEST(tcSkinMessages, ParseErrorsNameTheFileAndLineTheReaderStoppedAt)
{
    // A broken file included by the skin is skipped and the skin loads; the record names the included file.
    tcTestSkin s(
        QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE skin [<!ENTITY part SYSTEM \"part.xml\">]>\n"
                       "<skin>\n<image id=\"BKGRND\" file=\"bg.png\"/>\n&part;\n</skin>\n"));
    // The main skin is valid, so every message comes from the included part.
    s.write_image("bg.png", 40, 30, 0xFF102030);
    {
        QFile part(QDir(s.folder()).filePath("part.xml"));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("<label id=\"A\"/>\n<label id=\"B\">\n</frame>\n");
    }
    tcTestBench included(s.folder());
    // The load still returns 0: the broken include is skipped instead of failing the skin.
    ASSERT_EQ(included.load(), 0);
    ASSERT_FALSE(included.bench->load_messages().empty());
    const tcSkinMessage& first = included.bench->load_messages().front();
    EXPECT_EQ(first.severity, tcSkinMessage::kError);
    EXPECT_EQ(first.file, QFileInfo(QDir(s.folder()).filePath("part.xml")).absoluteFilePath());
    EXPECT_EQ(first.line, 3);
    EXPECT_EQ(first.text, "mismatched tag");
    // An empty log_line marks a record with no log wording of its own, because the XML reader has
    // already logged it.
    EXPECT_TRUE(first.log_line.isEmpty()) << "the XML reader has logged it";

    tcTestSkin broken(QStringLiteral("<skin>\n<label id=\"L\">\n</skin>\n"));
    tcTestBench t(broken.folder());
    EXPECT_EQ(t.load(), -1);
    const std::vector<tcSkinMessage>& all = t.bench->load_messages();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].line, 3);
    EXPECT_EQ(all[0].file, xml_of(broken));
    EXPECT_EQ(all[1].text, "Loading the skin file");
    EXPECT_EQ(all[1].line, 0);
    EXPECT_EQ(all[1].log_line, "ERROR: Loading the skin file");
    EXPECT_EQ(all[1].editor_line(), xml_of(broken) + ": error: Loading the skin file");
}

TEST(tcSkinMessages, SkinCheckPrintsEditorLinesAndFailsOnlyWhenTheSkinDoesNotLoad)
{
    struct Case
    {
        QString xml;
        int code;
        // In each expected line, %1 is replaced with the absolute skin.xml path through
        // QString::arg before comparison.
        QStringList lines; // %1: the skin file
        const char* verdict;
    };
    // The first case has both a warning and an error yet exits 0. Only the last two cases, where
    // loading fails, exit 1.
    const Case cases[] = {
        {skin("<label id=\"BIG\"><position w=\"20000\"/></label>\n<region id=\"R\" x=\"NOPE\"/>"),
         0,
         {"%1:3: warning: The size 20000 is outside 0 to 16384 and is taken as 16384, object \"BIG\"",
          "%1:4: error: Could not find a definition for offset \"NOPE\""},
         "skin loads"},
        {"<skin>\n<label id=\"L\">\n</skin>\n",
         1,
         {"%1:3: error: mismatched tag", "%1: error: Loading the skin file"},
         "skin FAILS to load"},
        {"<skin>\n<label id=\"L\"/>\n</skin>\n",
         1,
         {"%1: error: Loading the skin file, no BKGRND image found, object \"BKGRND\""},
         "skin FAILS to load"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml.toStdString());
        tcTestSkin s(c.xml);
        s.write_image("bg.png", 40, 30, 0xFF102030);
        QProcess p;
        // Runs the tool at SONDREL_TOOL as "skin check <folder>" on the written skin.
        p.start(SONDREL_TOOL, {"skin", "check", s.folder()});
        // Waits up to 60 seconds for the tool to finish.
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), c.code);
        // Splitting on '\n' leaves an empty last element after a trailing newline, which is one
        // reason out may be longer than expected.
        const QStringList out = QString::fromLocal8Bit(p.readAllStandardOutput()).split('\n');
        QStringList expected;
        for (const QString& line : c.lines)
            expected << line.arg(xml_of(s));
        ASSERT_GE(out.size(), expected.size());
        // The messages must be the first lines, in order. The verdict only has to appear
        // somewhere, checked on the next line.
        EXPECT_EQ(out.mid(0, expected.size()), expected) << out.join('\n').toStdString();
        EXPECT_TRUE(out.contains(c.verdict));
        // Progress output such as "Opening skin file" must not be printed among the messages.
        EXPECT_FALSE(out.contains("Opening skin file")) << "progress lines are not messages";
    }
}
