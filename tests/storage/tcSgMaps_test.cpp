// tcSgMaps: attribute rules of the parameter map file, product check, load log and the shipped default map.
#include "storage/tcSgMaps.h"

#include "base/tcKeys.h"
#include "base/tcLog.h"
#include "base/tcRc4.h"
#include "model/MAP_TYPE.h"
#include "model/tcParamDesc.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>

namespace {
class SgMapsTest : public ::testing::Test
{
protected:
    // Clears the log sinks after each test so one test's logging cannot reach the next.
    void TearDown() override { tc_set_log_sinks(nullptr, nullptr); }

    // Writes `xml` enciphered under the map key.
    std::string write_map(const std::string& xml, const char* name = "map.bin")
    {
        std::string path = m_dir.filePath(name).toStdString();
        std::string bytes = xml;
        // RC4 is symmetric, so applying the map key once enciphers the XML the way the reader will
        // decipher it.
        tcRc4 rc4(kSgMapKey, 7);
        rc4.apply(bytes.data(), bytes.size());
        // Written in binary mode so the enciphered bytes reach the file unaltered.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Passing this path to tcSgMaps makes it write its load log there; the tests read the log back
    // with log_text.
    std::string log_path() const { return m_dir.filePath("Sondrel_sgmap.log").toStdString(); }
    std::string log_text() const
    {
        std::ifstream in(log_path());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    QTemporaryDir m_dir;
};

std::string sgmap(const std::string& attrs, const std::string& body = "")
{
    return "<sgmap " + attrs + ">" + body + "</sgmap>";
}
} // namespace

TEST_F(SgMapsTest, MapVersionRule)
{
    // mapver is read as hex, with a leading space and a 0x prefix accepted. 0 and unreadable text
    // give 1, values above 0xFFF give 4095, and the value is cut to 16 bits first: "10007" is
    // 0x10007, which becomes 7.
    struct Case
    {
        const char* mapver;
        uint16_t want;
    } cases[] = {{"0", 1}, {"FFF", 4095}, {"1000", 4095}, {"1a", 26}, {" 0x7", 7}, {"zz", 1}, {"10007", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mapver);
        // Each case includes a valid product so that only the version rule is tested.
        tcSgMaps maps(write_map(sgmap(std::string("product='Sondrel' mapver='") + c.mapver + "'")).c_str());
        EXPECT_EQ(maps.read(), 0);
        EXPECT_EQ(maps.map_version(), c.want);
    }
}

// The product must be exactly "Sondrel"; another case or any extra characters are refused.
TEST_F(SgMapsTest, ProductMustBeSondrel)
{
    struct Case
    {
        const char* attrs;
        const char* message;
    } cases[] = {
        {"mapver='7'", "ERROR: Missing product code\n"},
        {"mapver='7' product='SONDREL'", "ERROR: Invalid product code: SONDREL\n"},
        {"mapver='7' product='Sondrel2'", "ERROR: Invalid product code: Sondrel2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attrs);
        // The body declares a sid, but after the failed product check names() is empty, so nothing
        // read from the file is kept.
        std::string path = write_map(sgmap(c.attrs, "<sid name='x' id='102'/>"));
        tcSgMaps maps(path.c_str(), log_path().c_str());
        EXPECT_EQ(maps.read(), -1);
        // A refused file leaves the version at its fallback of 1.
        EXPECT_EQ(maps.map_version(), 1);
        EXPECT_TRUE(maps.names().empty());
        std::string log = log_text();
        // The XML read itself logs SUCCESS; the product error is logged after it and is the last
        // line.
        EXPECT_NE(log.find("Leaving file: " + path + " - SUCCESS\n"), std::string::npos) << log;
        EXPECT_EQ(log.substr(log.size() - std::strlen(c.message)), c.message);
    }
}

// Even when the file cannot be opened, the product check still runs and adds its message last.
TEST_F(SgMapsTest, MissingFileLogsTheReaderMessagesThenMissingProduct)
{
    std::string path = m_dir.filePath("absent.bin").toStdString();
    tcSgMaps maps(path.c_str(), log_path().c_str());
    EXPECT_EQ(maps.read(), -1);
    EXPECT_EQ(log_text(), "Reading file: " + path + "\nError No such file or directory reading: " + path +
                              "Failed to open file: " + path + "\nLeaving file: " + path +
                              " - FAILURE\nERROR: Missing product code\n");
}

TEST_F(SgMapsTest, TablesSidsAndValues)
{
    // Walkthrough: table numbers 1 to 10 map to slots 0 to 9, and 0 and 11 are out of range. The
    // second table='3' map shares a slot with the first, and the junk subtree is skipped.
    std::string body =
        "<sid name='gain' id='0102'/>"
        "<map table='1' name='One' offset='-5'>"
        "  <adj sid='gain' type='relative' val='1,,3'/>"
        "  <adj sid='later' type='absolute' val='1,2,3,4,5,6,7,8,9,10,11,12'/>"
        "  <adj sid='gain' type='Relative' val=''><adj sid='gain'/></adj>"
        "</map>"
        "<sid name='later' id='1600'/>"
        "<map table='0' name='Zero' offset='1'><adj sid='gain' type='absolute' val='9'/></map>"
        "<map table='11' name='Eleven' offset='1'><adj sid='gain' type='absolute' val='9'/></map>"
        "<map table='3' name='First' offset='2'><adj sid='gain' type='absolute' val='1'/></map>"
        "<map table='3' name='Second' offset='4'><adj sid='later' type='relative' val='2'/></map>"
        "<junk><map table='2' name='Hidden'/></junk>";
    // sgmapver is kept as text.
    tcSgMaps maps(write_map(sgmap("product='Sondrel' mapver='7' sgmapver='1.2'", body)).c_str());
    ASSERT_EQ(maps.read(), 0);
    EXPECT_EQ(maps.map_version(), 7);
    EXPECT_EQ(maps.file_version_text(), "1.2");
    ASSERT_EQ(maps.names().size(), 2u);
    // sid ids are parsed as hex ('1600' gives 0x1600), and names keep declaration order.
    EXPECT_EQ(maps.names()[1].id, 0x1600u);

    // table='1' lands in slot 0.
    const tcSgMapTable* one = maps.get_table(0);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->name, "One");
    EXPECT_EQ(one->offset, -5);
    // Only three adjusts: the adj nested inside another adj is not counted.
    ASSERT_EQ(one->adjusts.size(), 3u);
    // "1,,3" yields 1, 0, 3 and zeros after. Each adjust holds eleven values, so the twelfth value
    // of the second adj is dropped.
    const float want0[11] = {1, 0, 3, 0, 0, 0, 0, 0, 0, 0, 0};
    const float want1[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(one->adjusts[0].values[k], want0[k]) << k;
        EXPECT_EQ(one->adjusts[1].values[k], want1[k]) << k;
        EXPECT_EQ(one->adjusts[2].values[k], 0.0f) << k;
    }
    EXPECT_EQ(one->adjusts[0].param_id, 0x0102);
    EXPECT_EQ(one->adjusts[0].type, tcSgAdjust::kRelative);
    // A sid reference resolves only against sids declared earlier in the file; an unknown name
    // gives id 0.
    EXPECT_EQ(one->adjusts[1].param_id, 0); // "later" is declared after this adjustment
    EXPECT_EQ(one->adjusts[1].type, tcSgAdjust::kAbsolute);
    // 'Relative' with a capital R is not recognised, because type names are case-sensitive.
    EXPECT_EQ(one->adjusts[2].type, tcSgAdjust::kNone);

    EXPECT_TRUE(maps.get_table(1)->name.empty()); // the "map" inside <junk> was skipped
    // Both table='3' maps fill slot 2: the later one's name and offset replace the earlier ones,
    // while its adjust is appended after the earlier one's.
    const tcSgMapTable* three = maps.get_table(2);
    EXPECT_EQ(three->name, "Second");
    EXPECT_EQ(three->offset, 4);
    ASSERT_EQ(three->adjusts.size(), 2u);
    EXPECT_EQ(three->adjusts[0].type, tcSgAdjust::kAbsolute);
    EXPECT_EQ(three->adjusts[1].param_id, 0x1600);
    // Slots 3 to 9 stay empty, so the table='0' and table='11' maps landed in none of them.
    for (int n = 3; n < 10; ++n)
        EXPECT_TRUE(maps.get_table(n)->adjusts.empty()) << n;
    // get_table gives null outside slots 0 to 9.
    EXPECT_EQ(maps.get_table(-1), nullptr);
    EXPECT_EQ(maps.get_table(10), nullptr);
}

TEST_F(SgMapsTest, PlainTextIsNotAMapFile)
{
    // An unenciphered file deciphers to garbage: a parse error, then the missing product.
    std::string path = m_dir.filePath("plain.xml").toStdString();
    // Written without the cipher, so the reader's deciphering turns it into garbage.
    std::ofstream(path) << sgmap("product='Sondrel' mapver='7'");
    tcSgMaps maps(path.c_str(), log_path().c_str());
    EXPECT_EQ(maps.read(), -1);
    // The failed read leaves the version at 1.
    EXPECT_EQ(maps.map_version(), 1);
    EXPECT_NE(log_text().find("Parse error at line"), std::string::npos);
}

TEST_F(SgMapsTest, ShippedMapHasTenNamedTables)
{
    // SONDREL_STAGE_DIR locates the map file as shipped, not one written by the test.
    std::string path = std::string(SONDREL_STAGE_DIR) + "/" + tcSgMaps::kFileName;
    tcSgMaps maps(path.c_str());
    ASSERT_EQ(maps.read(), 0) << path;
    EXPECT_EQ(maps.map_version(), 1);
    for (int n = 0; n < tcSgMaps::kTables; ++n) {
        SCOPED_TRACE(n);
        const tcSgMapTable* t = maps.get_table(n);
        EXPECT_FALSE(t->name.empty());
        ASSERT_FALSE(t->adjusts.empty());
        for (const tcSgAdjust& a : t->adjusts) {
            SCOPED_TRACE(a.param_id);
            // Every adjustment moves a float processor parameter and stays inside its range: absolute values
            // as they are, relative values from the parameter's default with position 5 neutral.
            const tcParamDesc* d = find_param(a.param_id);
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->type, MAP_TYPE::kFloat);
            ASSERT_NE(a.type, tcSgAdjust::kNone);
            for (float v : a.values) {
                // Worked example for a relative adjust: with a default of 0, values[5] of 2 and v
                // of 3, the tested value is 0 + 3 - 2 = 1.
                float value = a.type == tcSgAdjust::kAbsolute ? v : d->float_default + v - a.values[5];
                EXPECT_GE(value, d->float_lowest);
                EXPECT_LE(value, d->float_highest);
            }
        }
    }
}

TEST_F(SgMapsTest, DamageAfterTheProductIsAParseErrorNotAMissingProduct)
{
    // The product was read before the damage: the log names the parse error, and no product message.
    std::string path = write_map("<sgmap product='Sondrel' mapver='7'><sid name='x' id='102'></sgmap>");
    tcSgMaps maps(path.c_str(), log_path().c_str());
    EXPECT_EQ(maps.read(), -1);
    // The version falls back to 1 and the already-read sid is discarded.
    EXPECT_EQ(maps.map_version(), 1);
    EXPECT_TRUE(maps.names().empty());
    std::string log = log_text();
    EXPECT_NE(log.find("Parse error at line 1:"), std::string::npos) << log;
    EXPECT_EQ(log.find("product code"), std::string::npos) << log;
    // Each load checks the product of the file it reads: a good file, then one without a product.
    tcSgMaps again(write_map(sgmap("product='Sondrel'"), "good.bin").c_str());
    ASSERT_EQ(again.read(), 0);
    // The same object is pointed at a new file and read again.
    again.set_path(write_map(sgmap("mapver='7'"), "bare.bin").c_str());
    EXPECT_EQ(again.read(), -1);
    // The failed load leaves the product empty rather than keeping "Sondrel" from the earlier good
    // file.
    EXPECT_TRUE(again.product().empty());
}
