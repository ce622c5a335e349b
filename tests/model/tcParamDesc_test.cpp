// Processor and global parameter tables: order, lookups, flags, and every parameter's range, default and
// default text as a fresh set builds it.
#include "model/tcGlobals.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {
// Lowest, highest and default raw and default text of every processor parameter, in table order. Raw values
// of table parameters are the table indices nearest the engineering values of the parameter table.
struct Expected
{
    uint16_t id;
    uint32_t lowest, highest, def;
    const char* text;
};
// Labelled integers show a label, flags show In or Out, and the 0x1200..0x1209 integers show [5].
// The 0x1402 text matches the MAP_FLOAT output for the pattern % +6.1fdB.
const Expected kExpected[] = {
    {0x0102, 68, 164, 140, "  0.0 dB"},
    {0x0103, 116, 164, 140, "  0.0 dB"},
    {0x0104, 0, 1, 0, "Out"},
    {0x0105, 0, 1, 0, "Out"},
    {0x0106, 0, 1, 0, "Out"},
    {0x0107, 0, 1, 0, "Out"},
    {0x0180, 60, 140, 128, "- 6.0 dB"},
    {0x0204, 0, 1, 0, "Out"},
    {0x0202, 0, 1, 0, "Out"},
    {0x0203, 0, 1, 0, "Out"},
    {0x0200, 8, 103, 57, " 80.0 Hz"},
    {0x0201, 8, 103, 57, " 80.0 Hz"},
    {0x1280, 0, 1, 0, "Out"},
    {0x1281, 0, 1, 1, "In"},
    {0x1282, 8, 249, 137, " 800  Hz"},
    {0x1283, 8, 249, 181, "2.80 kHz"},
    {0x1284, 10, 97, 40, "0.50 oct"},
    {0x1285, 10, 97, 48, "0.66 oct"},
    {0x1286, 112, 168, 132, "- 4.0 dB"},
    {0x1287, 112, 168, 146, "+ 3.0 dB"},
    {0x1288, 8, 89, 40, " 50.0 Hz"},
    {0x1289, 169, 249, 217, "8.00 kHz"},
    {0x128A, 112, 168, 152, "+ 6.0 dB"},
    {0x128B, 112, 168, 156, "+ 8.0 dB"},
    {0x1400, 0, 1, 0, "Out"},
    {0x1401, 0, 1, 0, "Out"},
    {0x143B, 0, 2, 2, "3 Band"},
    {0x1403, 8, 132, 96, " 243  Hz"},
    {0x1404, 134, 249, 145, "1.00 kHz"},
    {0x143A, 8, 249, 121, " 500  Hz"},
    {0x1433, 0, 100, 60, "-40.0 dB"},
    {0x1437, 128, 152, 140, "  0.0 dB"},
    {0x1438, 128, 152, 140, "  0.0 dB"},
    {0x1439, 128, 152, 140, "  0.0 dB"},
    {0x1434, 115, 180, 140, "100.0 mS"},
    {0x1435, 0, 1, 1, "Gate"},
    {0x1436, 128, 140, 128, "- 6.0 dB"},
    {0x1402, 0, 60, 30, "  -3.0dB"},
    {0x1407, 116, 152, 120, "-10.0 dB"},
    {0x1408, 164, 200, 176, "+18.0 dB"},
    {0x1429, 115, 180, 150, "200.0 mS"},
    {0x142A, 115, 180, 150, "200.0 mS"},
    {0x142B, 115, 180, 150, "200.0 mS"},
    {0x142E, 205, 255, 210, "1.500 S "},
    {0x142F, 205, 255, 210, "1.500 S "},
    {0x1430, 205, 255, 210, "1.500 S "},
    {0x140B, 10, 100, 15, "-65.0 FS"},
    {0x140C, 10, 100, 15, "-65.0 FS"},
    {0x140D, 10, 100, 15, "-65.0 FS"},
    {0x1410, 0, 151, 70, "4.00 : 1"},
    {0x1411, 0, 151, 70, "4.00 : 1"},
    {0x1412, 0, 151, 70, "4.00 : 1"},
    {0x1415, 30, 140, 75, " 10.0 mS"},
    {0x1416, 30, 140, 75, " 10.0 mS"},
    {0x1417, 30, 140, 75, " 10.0 mS"},
    {0x141A, 115, 205, 145, "150.0 mS"},
    {0x141B, 115, 205, 145, "150.0 mS"},
    {0x141C, 115, 205, 145, "150.0 mS"},
    {0x141F, 128, 152, 140, "  0.0 dB"},
    {0x1420, 128, 152, 140, "  0.0 dB"},
    {0x1421, 128, 152, 140, "  0.0 dB"},
    {0x1424, 127, 152, 140, "  0.0 dB"},
    {0x1425, 127, 152, 140, "  0.0 dB"},
    {0x1426, 127, 152, 140, "  0.0 dB"},
    {0x1500, 0, 1, 0, "Out"},
    {0x1501, 0, 1, 0, "Out"},
    {0x1502, 0, 1, 0, "Out"},
    {0x1511, 128, 152, 140, "  0.0 dB"},
    {0x1512, 128, 152, 140, "  0.0 dB"},
    {0x1513, 104, 152, 140, "  0.0 dB"},
    {0x1521, 3, 140, 5, "  0.5 mS"},
    {0x1522, 3, 140, 5, "  0.5 mS"},
    {0x1523, 3, 140, 5, "  0.5 mS"},
    {0x1531, 30, 140, 115, " 50.0 mS"},
    {0x1532, 30, 140, 115, " 50.0 mS"},
    {0x1533, 30, 140, 115, " 50.0 mS"},
    {0x1541, 128, 152, 140, "  0.0 dB"},
    {0x1542, 128, 152, 140, "  0.0 dB"},
    {0x1543, 128, 152, 140, "  0.0 dB"},
    {0x1600, 0, 360, 240, " +0.00dB"},
    {0x1601, 0, 1, 0, "Out"},
    {0x1602, 2, 95, 5, "  0.5 mS"},
    {0x1603, 98, 163, 115, " 50.0 mS"},
    {0x1604, 140, 205, 163, "330.0 mS"},
    {0x1605, 0, 1, 0, "Out"},
    {0x1606, 0, 1, 1, "In"},
    {0x1200, 0, 10, 5, "[5]"},
    {0x1201, 0, 10, 5, "[5]"},
    {0x1202, 0, 10, 5, "[5]"},
    {0x1203, 0, 10, 5, "[5]"},
    {0x1204, 0, 10, 5, "[5]"},
    {0x1205, 0, 10, 5, "[5]"},
    {0x1206, 0, 10, 5, "[5]"},
    {0x1207, 0, 10, 5, "[5]"},
    {0x1208, 0, 10, 5, "[5]"},
    {0x1209, 0, 10, 5, "[5]"},
};
} // namespace

TEST(tcParamDesc, EveryProcessorParameterBuildsWithItsRangeAndDefault)
{
    // The table must list all 96 processor parameters so the walk below covers each once.
    ASSERT_EQ(sizeof(kExpected) / sizeof(kExpected[0]), 96u);
    SETTINGS set;
    // Walks the ids with next_param alongside the table, so a misordered or missing row fails the
    // order assertion.
    uint16_t id = first_param();
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(set.name_text(e.id).c_str());
        ASSERT_EQ(id, e.id); // table order
        EXPECT_EQ(set.get_min_raw(e.id), e.lowest);
        EXPECT_EQ(set.get_max_raw(e.id), e.highest);
        EXPECT_EQ(set.get_raw(e.id), e.def);
        EXPECT_EQ(std::string(set.current_text(e.id).c_str()), e.text);
        id = next_param(id);
    }
    // After the last parameter, next_param returns kParamEnd.
    EXPECT_EQ(id, kParamEnd);
}

TEST(tcParamDesc, GlobalParametersBuildWithTheirRangeAndDefault)
{
    // A fresh GLOBALS holds the defaults of both global parameters.
    GLOBALS globals;
    const struct
    {
        uint16_t id;
        uint8_t type;
        const char* name;
        uint32_t lowest, highest, def;
        const char* text;
    } cases[] = {
        {0x8001, 3, "StdAlone", 0, 1, 0, "Out"},
        {0x8008, 2, "RemotePw", 0, 0xFFFFFFFFu, 0, "00000000"},
    };
    uint16_t id = first_global_param();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(id, c.id);
        // global_param_type uses the same codes as the processor kinds: 3 for a flag, 2 for an
        // integer.
        EXPECT_EQ(global_param_type(c.id), c.type);
        EXPECT_STREQ(globals.name_text(c.id).c_str(), c.name);
        EXPECT_EQ(globals.get_min_raw(c.id), c.lowest);
        EXPECT_EQ(globals.get_max_raw(c.id), c.highest);
        EXPECT_EQ(globals.get_raw(c.id), c.def);
        EXPECT_STREQ(globals.current_text(c.id).c_str(), c.text);
        id = next_global_param(id);
    }
    // The global walk also ends at kParamEnd, after two parameters.
    EXPECT_EQ(id, kParamEnd);
    EXPECT_EQ(global_param_count(), 2);
    // A processor id is not a global, so the lookup gives null and the type gives kNoParamType.
    EXPECT_EQ(find_global_param(0x0102), nullptr);
    EXPECT_EQ(global_param_type(0x0102), kNoParamType);
}

TEST(tcParamDesc, TableWalkAndLookups)
{
    EXPECT_EQ(first_param(), 0x0102);
    EXPECT_EQ(param_count(), 96);
    // Each case gives an id, the id after it in table order, and its type. Table order is not
    // numeric, so 0x143B is followed by 0x1403. The last entry 0x1209 and every unknown or global
    // id lead to 0xFFFF with type 255.
    const struct
    {
        uint16_t id, next;
        uint8_t type;
    } cases[] = {
        {0x0102, 0x0103, 1},   {0x0107, 0x0180, 3},   {0x1606, 0x1200, 3},
        {0x1209, 0xFFFF, 2},   {0x143B, 0x1403, 2},   {0x1234, 0xFFFF, 255},
        {0x8001, 0xFFFF, 255}, {0xFFFF, 0xFFFF, 255}, {0x0000, 0xFFFF, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(next_param(c.id), c.next);
        EXPECT_EQ(param_type(c.id), c.type);
        // find_param returns non-null exactly for ids whose type is a known kind.
        EXPECT_EQ(find_param(c.id) != nullptr, c.type != 255);
    }
    // The direct index agrees with the table for every id there is.
    std::set<uint16_t> ids;
    for (int i = 0; i < 96; ++i) {
        // param_index maps each table id to its position in kProcessorParams.
        EXPECT_EQ(param_index(kProcessorParams[i].id), i);
        ids.insert(kProcessorParams[i].id);
    }
    // The ids are distinct, so the index is one-to-one.
    EXPECT_EQ(ids.size(), 96u);
    int found = 0;
    // The counter is 32-bit so it can pass 0xFFFF and stop; a 16-bit counter would wrap to 0 and
    // never end. Exactly 96 of the 65536 ids have a non-negative index.
    for (uint32_t id = 0; id <= 0xFFFF; ++id)
        found += param_index(static_cast<uint16_t>(id)) >= 0;
    EXPECT_EQ(found, 96);
}

TEST(tcParamDesc, TypeCountsAndFlags)
{
    // The kinds add up to 96: 67 floats, 12 integers and 17 flags.
    int floats = 0, ints = 0, flags = 0, follow = 0, secrets = 0;
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        floats += param_type(id) == 1;
        ints += param_type(id) == 2;
        flags += param_type(id) == 3;
        // follow_io and secret give 0 or 1 per id, so summing them counts the ids that carry each
        // mark.
        follow += follow_io(id);
        secrets += secret(id);
    }
    EXPECT_EQ(floats, 67);
    EXPECT_EQ(ints, 12);
    EXPECT_EQ(flags, 17);
    EXPECT_EQ(follow, 3);
    EXPECT_EQ(secrets, 0);
    // The three follow_io ids are the ones held back by kOptionKeepLevels. Without that option
    // they pass.
    for (uint16_t id : {0x0102, 0x0103, 0x0180}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(follow_io(id), 1);
        EXPECT_FALSE(passes_keep_levels(id, kOptionKeepLevels));
        EXPECT_TRUE(passes_keep_levels(id, 0));
    }
    // Other ids pass even with the option set.
    EXPECT_TRUE(passes_keep_levels(0x0104, kOptionKeepLevels));
    // Unknown ids carry neither mark.
    EXPECT_EQ(follow_io(0x1234), 0);
    EXPECT_EQ(secret(0x1234), 0);
}
