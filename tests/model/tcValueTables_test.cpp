// Value tables: sizes, known entries and labels, ordering, the frequency series, and the table search.
#include "model/tcValueTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {
// Pairs each table with its entry count, so the checks below can walk every table the same way.
struct Table
{
    const char* name;
    const tcValueEntry* entries;
    uint32_t count;
};
// The bandwidth table holds 128 entries; each of the others holds 256.
const Table kTables[] = {
    {"frequency", kFrequencyTable, 256}, {"bandwidth", kBandwidthTable, 128}, {"level", kLevelTable, 256},
    {"threshold", kThresholdTable, 256}, {"ratio", kRatioTable, 256},         {"time", kTimeTable, 256},
};

// Finds a value by exact float equality and returns the first matching index, or -1 if there is
// none. A case value must therefore be the very float stored in the table, not a rounded one.
int index_of(const tcValueEntry* table, uint32_t count, float value)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (table[i].value == value)
            return static_cast<int>(i);
    }
    return -1;
}
} // namespace

// Every label is exactly eight characters long. Values must be non-decreasing, and EXPECT_GE
// allows equal neighbours, which the threshold and ratio fillers need since they all hold 100.0.
TEST(tcValueTables, EveryLabelHasEightCharactersAndValuesNeverFall)
{
    for (const Table& t : kTables) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(sizeof(t.entries[0]), sizeof(tcValueEntry));
        for (uint32_t i = 0; i < t.count; ++i) {
            SCOPED_TRACE(i);
            ASSERT_NE(t.entries[i].label, nullptr);
            EXPECT_EQ(std::string(t.entries[i].label).size(), 8u);
            if (i > 0) {
                EXPECT_GE(t.entries[i].value, t.entries[i - 1].value);
            }
        }
    }
}

TEST(tcValueTables, KnownEntriesAndLabels)
{
    struct Case
    {
        const tcValueEntry* table;
        int index;
        float value;
        const char* label;
    } cases[] = {
        {kFrequencyTable, 0, 16.0f, " 16.0 Hz"},
        {kFrequencyTable, 8, 20.0f, " 20.0 Hz"},
        {kFrequencyTable, 145, 1000.0f, "1.00 kHz"},
        {kFrequencyTable, 249, 20000.0f, "20.0 kHz"},
        {kFrequencyTable, 255, 23972.91f, "24.0 kHz"},
        {kBandwidthTable, 0, 0.10f, "0.10 oct"},
        {kBandwidthTable, 40, 0.50f, "0.50 oct"},
        {kBandwidthTable, 41, 0.52f, "0.52 oct"},
        {kBandwidthTable, 50, 0.70f, "0.70 oct"},
        {kBandwidthTable, 51, 0.73f, "0.73 oct"},
        {kBandwidthTable, 57, 1.00f, "1.00 oct"},
        {kBandwidthTable, 58, 1.05f, "1.05 oct"},
        {kBandwidthTable, 127, 4.50f, "4.50 oct"},
        {kLevelTable, 0, -80.0f, "-80.0 dB"},
        {kLevelTable, 20, -60.0f, "-60.0 dB"},
        {kLevelTable, 21, -59.5f, "-59.5 dB"},
        {kLevelTable, 121, -9.5f, "- 9.5 dB"},
        {kLevelTable, 140, 0.0f, "  0.0 dB"},
        {kLevelTable, 141, 0.5f, "+ 0.5 dB"},
        {kLevelTable, 255, 57.5f, "+57.5 dB"},
        {kThresholdTable, 0, -80.0f, "-80.0 FS"},
        {kThresholdTable, 121, -9.5f, "- 9.5 FS"},
        {kThresholdTable, 140, 0.0f, "  0.0 FS"},
        {kThresholdTable, 141, 100.0f, "????????"},
        {kThresholdTable, 255, 100.0f, "????????"},
        {kRatioTable, 0, 1.00f, "1.00 : 1"},
        {kRatioTable, 1, 1.02f, "1.02 : 1"},
        {kRatioTable, 6, 1.13f, "1.13 : 1"},
        {kRatioTable, 115, 9.80f, "9.80 : 1"},
        {kRatioTable, 116, 10.0f, "10.0 : 1"},
        {kRatioTable, 151, 20.0f, "20.0 : 1"},
        {kRatioTable, 152, 100.0f, "????????"},
        {kRatioTable, 255, 100.0f, "????????"},
        {kTimeTable, 0, 0.0f, "  0.0 mS"},
        {kTimeTable, 1, 0.1f, "  0.1 mS"},
        {kTimeTable, 49, 4.9f, "  4.9 mS"},
        {kTimeTable, 50, 5.0f, "  5.0 mS"},
        {kTimeTable, 74, 9.8f, "  9.8 mS"},
        {kTimeTable, 75, 10.0f, " 10.0 mS"},
        {kTimeTable, 114, 49.0f, " 49.0 mS"},
        {kTimeTable, 115, 50.0f, " 50.0 mS"},
        {kTimeTable, 139, 98.0f, " 98.0 mS"},
        {kTimeTable, 140, 100.0f, "100.0 mS"},
        {kTimeTable, 179, 490.0f, "490.0 mS"},
        {kTimeTable, 180, 500.0f, "500.0 mS"},
        {kTimeTable, 204, 980.0f, "980.0 mS"},
        {kTimeTable, 205, 1000.0f, "1.000 S "},
        {kTimeTable, 244, 4900.0f, "4.900 S "},
        {kTimeTable, 245, 5000.0f, "5.000 S "},
        {kTimeTable, 255, 7000.0f, "7.000 S "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SCOPED_TRACE(c.index);
        // Values are compared within a few ULPs by EXPECT_FLOAT_EQ, while labels must match
        // character for character.
        EXPECT_FLOAT_EQ(c.table[c.index].value, c.value);
        EXPECT_STREQ(c.table[c.index].label, c.label);
    }
}

// Below 100 Hz labels show one decimal, from 100 Hz they show whole hertz with two trailing
// spaces, and from 1 kHz they show three significant digits in kHz. Entries are found through
// index_of, so each case value is a stored float.
TEST(tcValueTables, FrequencyLabelsFollowTheirRanges)
{
    struct Case
    {
        float value;
        const char* label;
    } cases[] = {
        {16.0f, " 16.0 Hz"},     {74.3544f, " 74.3 Hz"}, // the one label that departs from the rule
        {51.0986f, " 51.1 Hz"},  {120.0f, " 120  Hz"},   {290.0f, " 290  Hz"},
        {1189.207f, "1.19 kHz"}, {2800.0f, "2.80 kHz"},  {11986.46f, "12.0 kHz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const int i = index_of(kFrequencyTable, 256, c.value);
        ASSERT_GE(i, 0);
        EXPECT_STREQ(kFrequencyTable[i].label, c.label);
    }
}

// Every entry is either one of the sixteen extra values or a member of the 1/24-octave series
// 1000 x 2^(k/24), k = -143 .. 110, to seven significant digits; fourteen members are left out.
TEST(tcValueTables, FrequencyTableIsTheOctaveSeriesPlusExtras)
{
    const float extras[] = {16,  20,  50,  51.0986f, 60,  74.3544f, 80,   120,
                            180, 290, 300, 780,      800, 2800,     2900, 20000};
    const int skipped[] = {-136, -104, -103, -97, -90, -87, -73, -43, -42, -9, -8, 36, 37, 104};
    int series = 0, extra = 0;
    // An entry equal to one of the extras is only counted. Any other entry gets its step k by
    // rounding 24 x log2(v / 1000) and must lie within one unit of the seventh significant digit
    // of 1000 x 2^(k/24). For 1000.0, k is 0 and the allowed error is 0.001.
    for (int i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        const double v = kFrequencyTable[i].value;
        bool is_extra = false;
        for (float e : extras)
            is_extra = is_extra || kFrequencyTable[i].value == e;
        if (is_extra) {
            ++extra;
            continue;
        }
        const int k = static_cast<int>(std::lround(24.0 * std::log2(v / 1000.0)));
        const double exact = 1000.0 * std::pow(2.0, k / 24.0);
        // The unit of the seventh digit scales with the value: for 20000, floor(log10) is 4, so
        // the unit is 10^(4-6) = 0.01.
        const double digit = std::pow(10.0, std::floor(std::log10(exact)) - 6); // unit of the 7th digit
        EXPECT_LE(std::fabs(v - exact), digit) << "k=" << k;
        EXPECT_GE(k, -143);
        EXPECT_LE(k, 110);
        for (int s : skipped)
            EXPECT_NE(k, s);
        ++series;
    }
    // k from -143 to 110 spans 254 steps; leaving out the 14 skipped steps gives 240 series
    // entries, and adding the 16 extras fills all 256.
    EXPECT_EQ(extra, 16);
    EXPECT_EQ(series, 240);
}

// table_depth gives log2 of the count only for the powers of two shown, from 4 to 4096. It gives 0
// for zero, for 2, for 8192 and for any count that is not a power of two.
TEST(tcValueTables, TableDepthIsLog2OfPowersOfTwoOnly)
{
    const struct
    {
        uint32_t count;
        int depth;
    } cases[] = {{4, 2}, {8, 3}, {128, 7}, {256, 8}, {4096, 12}, {0, 0}, {2, 0}, {6, 0}, {255, 0}, {8192, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(table_depth(c.count), c.depth);
    }
}

// nearest_entry walks down the table as deep as its depth allows and returns the index of the
// entry closest to the value. Values beyond either end land on the first or last entry.
TEST(tcValueTables, NearestEntryBisects)
{
    const struct
    {
        const tcValueEntry* table;
        uint32_t count;
        float value;
        uint32_t index;
    } cases[] = {
        {kLevelTable, 256, -9.75f, 120},  // exact half between -10.0 and -9.5 takes the lower
        {kLevelTable, 256, -9.74f, 121},  // nearer to -9.5
        {kLevelTable, 256, -10.0f, 120},  // an entry itself
        {kLevelTable, 256, -200.0f, 0},   // below the first entry
        {kLevelTable, 256, 1000.0f, 255}, // above the last
        {kLevelTable, 256, -60.4f, 20},   // -60 (20) is nearer than -59.5 (21)
        {kLevelTable, 256, -59.7f, 21},   //
        {kFrequencyTable, 256, 1000.0f, 145},
        {kFrequencyTable, 256, 19.9f, 8},  // nearer to 20.0 than to 19.13
        {kBandwidthTable, 128, 4.5f, 127}, // 128 entries: depth 7
        {kRatioTable, 256, 20.0f, 151},    // fillers above are never nearer
        {kRatioTable, 256, 25.0f, 151},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The depth is always taken from table_depth of the same count, so these cases also check
        // that the two functions fit together.
        EXPECT_EQ(nearest_entry(c.table, c.count, table_depth(c.count), c.value), c.index);
    }
    // A table whose size is not a power of two has depth 0: every search answers entry 0.
    EXPECT_EQ(nearest_entry(kLevelTable, 200, table_depth(200), 10.0f), 0u);
}
