// tcXmlData / tcXmlDataCrypt: nesting limit, skipped subtrees, attribute order, includes, failures, RC4.
#include "storage/tcXmlData.h"

#include "base/tcLog.h"
#include "base/tcRc4.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {
// Gathers every formatted line from both log sinks, so tests can compare exact text and order.
std::vector<std::string> g_log;

// Ignores the int and pointer arguments and keeps only the message, cut off at 1023 characters.
void capture_main(int, void*, const char* fmt, va_list args)
{
    char buf[1024];
    vsnprintf(buf, sizeof buf, fmt, args);
    g_log.push_back(buf);
}
void capture_short(const char* fmt, va_list args)
{
    char buf[1024];
    vsnprintf(buf, sizeof buf, fmt, args);
    // The "short:" prefix tells lines from the short sink apart from main-sink lines.
    g_log.push_back(std::string("short:") + buf);
}

// State numbers for the grammar; 0 is used for the root and -1 ends the state table.
enum
{
    kStateBox = 2,
    kStateItem = 3
};

// A small grammar: <box> nests in itself and holds <item>s; every callback leaves a trace.
class tcTraceReader : public tcXmlDataCrypt
{
public:
    // The third argument is 7 when enciphered and 0 when plain, matching the tcRc4("TestKey", 7)
    // used by the write helper.
    explicit tcTraceReader(const std::string& path, bool enciphered = false)
        : tcXmlDataCrypt(path.c_str(), "TestKey", enciphered ? 7 : 0), m_enciphered(enciphered)
    {}
    // Picking plain or enciphered I/O at run time lets one reader class cover both kinds of file.
    FILE* open_file(const char* path) override
    {
        return m_enciphered ? tcXmlDataCrypt::open_file(path) : tcXmlData::open_file(path);
    }
    long read_bytes(char* buffer, long size, FILE* file) override
    {
        return m_enciphered ? tcXmlDataCrypt::read_bytes(buffer, size, file)
                            : tcXmlData::read_bytes(buffer, size, file);
    }
    // Clears the trace on each reset, so a failed read ends with an empty trace; the tests rely on
    // this.
    void on_reset() override
    {
        ++resets;
        trace.clear();
    }
    void on_loaded() override { ++loaded; }
    const tcXmlState* grammar() const override;

    void start_box(const char*, const char**) { trace.push_back("box@" + std::to_string(line_number())); }
    // Sets user1 on the item's level; item_attr prints it, which shows that attribute callbacks
    // run after the start callback and share its level.
    void start_item(const char*, const char**) { level().user1 = 100; }
    // kind is the second field of the matching attribute record.
    void item_attr(const char* value, int32_t kind)
    {
        trace.push_back(std::to_string(kind) + "=" + value + "/" + std::to_string(level().user1));
    }
    void end_box() { trace.push_back("/box"); }

    std::vector<std::string> trace;
    int resets = 0;
    int loaded = 0;

private:
    bool m_enciphered;
};

// "v" is listed twice, with kinds 1 and 3, so both records receive the value; the null record ends
// the table.
const tcXmlAttr kItemAttrs[] = {
    {"v", 1, tcXmlData::attr<&tcTraceReader::item_attr>},
    {"w", 2, tcXmlData::attr<&tcTraceReader::item_attr>},
    {"v", 3, tcXmlData::attr<&tcTraceReader::item_attr>},
    {nullptr, 0, nullptr},
};
// At the root, only box is accepted.
const tcXmlElem kRootElems[] = {
    {"box", nullptr, tcXmlData::start<&tcTraceReader::start_box>, kStateBox},
    {nullptr},
};
// box may nest in box, and item carries the attribute table.
const tcXmlElem kBoxElems[] = {
    {"box", nullptr, tcXmlData::start<&tcTraceReader::start_box>, kStateBox},
    {"item", kItemAttrs, tcXmlData::start<&tcTraceReader::start_item>, kStateItem},
    {nullptr},
};
// Pairs each state with its element table; only the box state has an end callback, and {-1,
// nullptr} ends the list.
const tcXmlState kGrammar[] = {
    {0, kRootElems},
    {kStateBox, kBoxElems, tcXmlData::end<&tcTraceReader::end_box>},
    {-1, nullptr},
};

const tcXmlState* tcTraceReader::grammar() const
{
    return kGrammar;
}

class XmlDataTest : public ::testing::Test
{
protected:
    // Each test starts with an empty capture and routes both log sinks into it; TearDown detaches
    // them.
    void SetUp() override
    {
        g_log.clear();
        tc_set_log_sinks(capture_main, capture_short);
    }
    void TearDown() override { tc_set_log_sinks(nullptr, nullptr); }

    std::string write(const std::string& name, const std::string& text, bool encipher = false)
    {
        std::string path = m_dir.filePath(QString::fromStdString(name)).toStdString();
        std::string bytes = text;
        if (encipher) {
            tcRc4 rc4("TestKey", 7);
            rc4.apply(bytes.data(), bytes.size());
        }
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Matches a whole captured line exactly, including its newline.
    bool logged(const std::string& line) const
    {
        return std::find(g_log.begin(), g_log.end(), line) != g_log.end();
    }

    QTemporaryDir m_dir;
};

// `levels` nested <box> elements, one per line.
std::string nested(int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += "<box>\n";
    for (int i = 0; i < levels; ++i)
        text += "</box>";
    return text;
}
} // namespace

TEST_F(XmlDataTest, NineLevelsLoadTenFailWithTheNestingMessage)
{
    std::string nine = write("nine.xml", nested(9));
    tcTraceReader ok(nine);
    EXPECT_EQ(ok.read(), 0);
    EXPECT_EQ(ok.trace.size(), 18u);
    EXPECT_EQ(ok.trace[8], "box@9");
    EXPECT_EQ(ok.loaded, 1);

    g_log.clear();
    std::string ten = write("ten.xml", nested(10));
    tcTraceReader deep(ten);
    EXPECT_EQ(deep.read(), -1);
    EXPECT_TRUE(logged("XML nesting exceeded max depth at line 10 of the xml file: " + ten + "\n"));
    EXPECT_TRUE(logged("Leaving file: " + ten + " - FAILURE\n"));
    // Two resets, one at the start and one after the failure, which leaves the trace empty.
    EXPECT_EQ(deep.resets, 2);
    EXPECT_TRUE(deep.trace.empty());

    // The same with an empty tenth element, which expat still closes after the stop.
    std::string empty_tenth =
        write("ten_empty.xml", "<box><box><box><box><box><box><box><box><box><box/>"
                               "</box></box></box></box></box></box></box></box></box>");
    tcTraceReader deep2(empty_tenth);
    EXPECT_EQ(deep2.read(), -1);
    // depth() stays 9, so neither the refused tenth element's close nor the closing tags after the
    // stop changed the depth.
    EXPECT_EQ(deep2.depth(), 9);
}

TEST_F(XmlDataTest, UnlistedElementsAreSkippedWithTheirSubtrees)
{
    std::string path = write("skip.xml", "<box>\n"
                                         "  <junk><item v='lost'/><box><item v='lost2'/></box></junk>\n"
                                         "  <item v='kept'/>\n"
                                         "  <box><item v='inner'/></box>\n"
                                         "</box>\n");
    tcTraceReader reader(path);
    ASSERT_EQ(reader.read(), 0);
    // Neither the item nor the box inside junk appears, and each box records the line where it
    // starts.
    std::vector<std::string> want = {"box@1",       "1=kept/100",  "3=kept/100", "box@4",
                                     "1=inner/100", "3=inner/100", "/box",       "/box"};
    EXPECT_EQ(reader.trace, want);
}

TEST_F(XmlDataTest, AttributesFollowTableOrderAndRecordsOfOneNameBothReceiveTheValue)
{
    std::string path = write("attrs.xml", "<box><item other='x' w='2' v='1'/></box>");
    tcTraceReader reader(path);
    ASSERT_EQ(reader.read(), 0);
    // Callbacks follow the table order v, w, v rather than the document order w, v, and the
    // unlisted "other" attribute is ignored.
    std::vector<std::string> want = {"box@1", "1=1/100", "2=2/100", "3=1/100", "/box"};
    EXPECT_EQ(reader.trace, want);
}

TEST_F(XmlDataTest, MissingFileAndEmptyPathFail)
{
    std::string missing = m_dir.filePath("absent.xml").toStdString();
    tcTraceReader reader(missing);
    EXPECT_EQ(reader.read(), -1);
    // Two resets and no on_loaded; the open error arrives through the short sink, without a
    // newline.
    EXPECT_EQ(reader.resets, 2);
    EXPECT_EQ(reader.loaded, 0);
    std::vector<std::string> want = {
        "Reading file: " + missing + "\n",
        "short:Error No such file or directory reading: " + missing,
        "Failed to open file: " + missing + "\n",
        "Leaving file: " + missing + " - FAILURE\n",
    };
    EXPECT_EQ(g_log, want);

    g_log.clear();
    tcTraceReader none("");
    EXPECT_EQ(none.read(), -1);
    // An empty path stops after the first log line and a single reset, with no open attempt and no
    // "Leaving" line.
    EXPECT_EQ(none.resets, 1);
    EXPECT_EQ(g_log, std::vector<std::string>{"Reading file: \n"});
}

TEST_F(XmlDataTest, ParseErrorNamesLineAndFile)
{
    std::string path = write("bad.xml", "<box>\n<item v='1'>\n</box>\n");
    tcTraceReader reader(path);
    EXPECT_EQ(reader.read(), -1);
    EXPECT_TRUE(logged("Parse error at line 3:mismatched tag of the xml file: " + path + "\n"));
    EXPECT_TRUE(reader.trace.empty()); // on_reset after the failure
}

TEST_F(XmlDataTest, AbortFromACallbackFailsTheLoad)
{
    struct Aborting : tcTraceReader
    {
        using tcTraceReader::tcTraceReader;
        const tcXmlState* grammar() const override
        {
            static const tcXmlElem root[] = {
                {"box", nullptr, [](tcXmlData& r, const char*, const char**) { r.abort_load(); }}, {nullptr}};
            static const tcXmlState g[] = {{0, root}, {-1, nullptr}};
            return g;
        }
    };
    Aborting reader(write("abort.xml", "<box/>"));
    EXPECT_EQ(reader.read(), -1);
    // An aborted load returns -1 and never reaches on_loaded.
    EXPECT_EQ(reader.loaded, 0);
}

TEST_F(XmlDataTest, EncipheredFileWithEncipheredIncludeReadsTheSameTwice)
{
    // The main file is longer than one chunk after the include, so its key stream must survive the include.
    std::string filler(1500, ' ');
    write("inc.xml", "<item v='from-include'/>", true);
    std::string path =
        write("main.bin",
              "<?xml version='1.0'?>\n<!DOCTYPE box [<!ENTITY inc SYSTEM 'inc.xml'>]>\n<box>&inc;" + filler +
                  "<item v='after'/></box>",
              true);
    tcTraceReader reader(path, true);
    ASSERT_EQ(reader.read(), 0);
    std::vector<std::string> want = {"box@3",       "1=from-include/100", "3=from-include/100",
                                     "1=after/100", "3=after/100",        "/box"};
    EXPECT_EQ(reader.trace, want);
    // A second read on the same object gives the same trace, so neither cipher state nor trace
    // carries over between reads.
    ASSERT_EQ(reader.read(), 0);
    EXPECT_EQ(reader.trace, want);
}

TEST_F(XmlDataTest, BrokenIncludeIsLoggedAndTheIncludingFileLoads)
{
    QDir(m_dir.path()).mkdir("sub");
    // The include holds a complete item and then a box that is never closed.
    write("sub/broken.xml", "<item v='x'><box>");
    std::string path = write("sub/main.xml", "<!DOCTYPE box [<!ENTITY a SYSTEM 'broken.xml'>"
                                             "<!ENTITY b SYSTEM 'missing.xml'>]>"
                                             "<box>&a;&b;<item v='after'/></box>");
    tcTraceReader reader(path);
    ASSERT_EQ(reader.read(), 0);
    // The broken include still delivers its item, the missing include is skipped, and the rest of
    // main.xml loads.
    std::vector<std::string> want = {"box@1", "1=x/100", "3=x/100", "1=after/100", "3=after/100", "/box"};
    EXPECT_EQ(reader.trace, want);
    // The missing include is resolved against the including file's folder, sub, not the working
    // folder.
    std::string missing = m_dir.filePath("sub/missing.xml").toStdString();
    EXPECT_TRUE(logged("Failed to open file: " + missing + "\n"));
    // The unclosed box inside the include leaves no level open once the read ends.
    EXPECT_EQ(reader.depth(), 0);
}
