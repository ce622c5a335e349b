// Parameter objects: clamping, change reports, defaults, conversions and texts of the three kinds.
#include "model/MAP_TYPE.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(MAP_INT, ClampsUnsignedAndReportsChanges)
{
    // The arguments give id, default, lowest, highest, labels and name, so this parameter holds 5
    // within 0..10. set_raw clamps into that range and returns true only when the stored raw value
    // changes.
    MAP_INT p(0x1200, 5, 0, 10, nullptr, "Tweeker A");
    // get_type gives 2 for integer parameters. Flags give 3 and floats give 1 in the tests below.
    EXPECT_EQ(p.get_type(), 2);
    // 11 clamps to 10, which differs from the 5 held, so the call reports a change.
    EXPECT_TRUE(p.set_raw(11));
    EXPECT_EQ(p.get_raw(), 10u);
    EXPECT_FALSE(p.set_raw(11)); // clamps to the value it already holds
    EXPECT_TRUE(p.set_raw(3));
    EXPECT_TRUE(p.set_raw(static_cast<uint32_t>(-1))); // a negative integer is a very large raw value
    // The comparison is unsigned: 0xFFFFFFFF is above 10 and clamps to it, which is a change from
    // the 3 set before.
    EXPECT_EQ(p.get_raw(), 10u);
    // reset returns to the default 5 and reports a change. The second reset finds 5 already held
    // and reports none.
    EXPECT_TRUE(p.reset());
    EXPECT_EQ(p.get_raw(), 5u);
    EXPECT_FALSE(p.reset());

    // With lowest 3, the default 0 starts clamped to 3. Setting 1 later clamps to 3 again, which
    // counts as a change because 9 was held.
    MAP_INT low(1, 0, 3, 10, nullptr, "x");
    EXPECT_TRUE(low.set_raw(9));
    EXPECT_TRUE(low.set_raw(1));
    EXPECT_EQ(low.get_raw(), 3u);
}

TEST(MAP_INT, DefaultIsClampedIntoRange)
{
    // The last case passes -5 as an unsigned value, 4294967291, which lies above the highest and
    // clamps to 10.
    const struct
    {
        uint32_t def, lowest, highest, expected;
    } cases[] = {{20, 0, 10, 10}, {0, 3, 10, 3}, {7, 3, 10, 7}, {static_cast<uint32_t>(-5), 0, 10, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.def);
        MAP_INT p(1, c.def, c.lowest, c.highest, nullptr, "x");
        EXPECT_EQ(p.default_raw(), c.expected);
        EXPECT_EQ(p.get_raw(), c.expected);
    }
}

TEST(MAP_INT, TextFromLabelsOrFormat)
{
    const char* const labels[] = {"Broadband", "2 Band", "3 Band"};
    // With labels given, the text of raw value r is the r-th label, so the default 2 reads as the
    // third label.
    MAP_INT choice(0x143B, 2, 0, 2, labels, "AGC/Comp Bands");
    EXPECT_STREQ(choice.current_text().c_str(), "3 Band");
    EXPECT_STREQ(choice.raw_text(0).c_str(), "Broadband");
    EXPECT_STREQ(choice.raw_text(99).c_str(), "3 Band"); // clamped before the label is taken

    // Highest 0xFFFFFFFF leaves the whole unsigned range open. With no labels and no format, the
    // text is plain decimal.
    MAP_INT number(0x8008, 0, 0, 0xFFFFFFFFu, nullptr, "RemotePw");
    EXPECT_STREQ(number.raw_text(42).c_str(), "42");
    // set_format takes a printf-style pattern for the raw value; here it gives eight upper-case
    // hex digits, zero padded.
    number.set_format("%08X");
    EXPECT_STREQ(number.raw_text(0xBEEF).c_str(), "0000BEEF");
    EXPECT_STREQ(number.raw_text(0xDEADBEEF).c_str(), "DEADBEEF");
    // A null format goes back to the decimal text.
    number.set_format(nullptr);
    EXPECT_STREQ(number.raw_text(42).c_str(), "42");
    EXPECT_STREQ(number.name().c_str(), "RemotePw");
}

TEST(MAP_BOOL, StoresZeroOrOne)
{
    // MAP_BOOL takes id, default and name, and its range is fixed at 0..1.
    MAP_BOOL p(0x1281, true, "EQ Post Dynamics");
    EXPECT_EQ(p.get_type(), 3);
    EXPECT_EQ(p.get_min_raw(), 0u);
    EXPECT_EQ(p.get_max_raw(), 1u);
    EXPECT_FALSE(p.set_raw(7)); // 7 is "on", which it already is
    EXPECT_EQ(p.get_raw(), 1u);
    EXPECT_TRUE(p.set_raw(0));
    EXPECT_STREQ(p.current_text().c_str(), "Out");
    // Any nonzero raw value reads as In and zero reads as Out, without storing anything.
    EXPECT_STREQ(p.raw_text(5).c_str(), "In");
    EXPECT_STREQ(p.raw_text(1).c_str(), "In");
    EXPECT_TRUE(p.reset());
    EXPECT_EQ(p.get_raw(), 1u);
}

TEST(MAP_FLOAT, LevelTableRange)
{
    // With a 256-entry table, the range -14..14 maps to the indices 112..168 and the default -4 to
    // index 132. Index 140 reads 0.0 dB, so each index step here is 0.5 dB.
    MAP_FLOAT p(0x1286, -4.0f, -14.0f, 14.0f, kLevelTable, 256, "Para EQ 1 Lift");
    EXPECT_EQ(p.get_type(), 1);
    EXPECT_EQ(p.get_min_raw(), 112u);
    EXPECT_EQ(p.get_max_raw(), 168u);
    EXPECT_EQ(p.get_raw(), 132u);
    EXPECT_FLOAT_EQ(p.value(), -4.0f);
    // A value below the range stores the lowest index, which is a change from 132.
    EXPECT_TRUE(p.set_value(-100.0f));
    EXPECT_EQ(p.get_raw(), 112u);
    EXPECT_FALSE(p.set_raw(0)); // clamps to 112 again
    EXPECT_TRUE(p.set_raw(1000));
    EXPECT_EQ(p.get_raw(), 168u);
    EXPECT_FLOAT_EQ(p.value_of_raw(0), -14.0f); // raw clamped before the table is read
    EXPECT_STREQ(p.raw_text(0).c_str(), "-14.0 dB");
    // The table text is padded to a fixed width, so 0.0 dB reads with two leading spaces.
    EXPECT_STREQ(p.raw_text(140).c_str(), "  0.0 dB");
    EXPECT_TRUE(p.reset());
    EXPECT_EQ(p.get_raw(), 132u);
}

TEST(MAP_FLOAT, TableConversionTiesGoToTheLowerEntry)
{
    MAP_FLOAT p(1, 0.0f, -80.0f, 57.5f, kLevelTable, 256, "level");
    // -9.75 lies halfway between -10.0 at index 120 and -9.5 at index 121, and the tie resolves to
    // 120.
    EXPECT_EQ(p.raw_of_value(-9.75f), 120u); // -10.0
    EXPECT_EQ(p.raw_of_value(-9.74f), 121u); // -9.5
    EXPECT_FLOAT_EQ(p.value_of_raw(120), -10.0f);
}

TEST(MAP_FLOAT, LinearRangeRoundsHalfUp)
{
    // "AGC Backoff": -6 .. 0 dB in 60 steps of 0.1 dB.
    MAP_FLOAT p(0x1402, -3.0f, -6.0f, 0.0f, nullptr, 60, "AGC Backoff");
    EXPECT_EQ(p.get_min_raw(), 0u);
    EXPECT_EQ(p.get_max_raw(), 60u);
    EXPECT_EQ(p.get_raw(), 30u);
    // -2.96 is 30.4 steps above -6 and rounds down to 30, while -2.94 is 30.6 steps and rounds up
    // to 31. Values outside -6..0 clamp to raw 0 or 60.
    const struct
    {
        float value;
        uint32_t raw;
    } cases[] = {{-3.0f, 30}, {-2.96f, 30}, {-2.94f, 31}, {-6.0f, 0}, {0.0f, 60}, {-7.0f, 0}, {3.0f, 60}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(p.raw_of_value(c.value), c.raw);
    }
    EXPECT_EQ(p.value_of_raw(30), -3.0f);
    EXPECT_EQ(p.value_of_raw(0), -6.0f);
    EXPECT_EQ(p.value_of_raw(60), 0.0f);
    // Raw values above 60 clamp before conversion, so 500 reads as the highest value.
    EXPECT_EQ(p.value_of_raw(500), 0.0f);
}

TEST(MAP_FLOAT, LinearTextUsesFormat)
{
    MAP_FLOAT p(0x1402, -3.0f, -6.0f, 0.0f, nullptr, 60, "AGC Backoff");
    // Without a format, the text carries a sign and one decimal.
    EXPECT_STREQ(p.current_text().c_str(), "-3.0");
    EXPECT_STREQ(p.raw_text(60).c_str(), "+0.0");
    // The + flag overrides the space flag, so the sign always shows. Width 6 pads -3.0 with two
    // leading spaces before the literal dB.
    p.set_format("% +6.1fdB");
    EXPECT_STREQ(p.current_text().c_str(), "  -3.0dB");
    p.set_format(nullptr);
    EXPECT_STREQ(p.current_text().c_str(), "-3.0");
}

TEST(MAP_FLOAT, DefaultOutsideRangeIsClamped)
{
    // A default outside the range clamps at construction, for table and linear parameters alike.
    MAP_FLOAT high(1, 50.0f, -6.0f, 6.0f, kLevelTable, 256, "x");
    EXPECT_FLOAT_EQ(high.default_value(), 6.0f);
    EXPECT_FLOAT_EQ(high.value(), 6.0f);
    MAP_FLOAT low(1, -50.0f, -6.0f, 0.0f, nullptr, 60, "x");
    EXPECT_FLOAT_EQ(low.default_value(), -6.0f);
    EXPECT_EQ(low.get_raw(), 0u);
}

TEST(MAP_FLOAT, NotANumberCountsAsTheLowestValue)
{
    MAP_FLOAT linear(1, 0.0f, -12.0f, 6.0f, nullptr, 360, "x");
    // NaN converts to the lowest raw value, 0 for this linear range.
    EXPECT_EQ(linear.raw_of_value(std::numeric_limits<float>::quiet_NaN()), 0u);
    MAP_FLOAT table(1, 0.0f, -14.0f, 14.0f, kLevelTable, 256, "x");
    // NaN stores index 112, which differs from index 140 for the default 0.0, so set_value returns
    // true.
    EXPECT_TRUE(table.set_value(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(table.get_raw(), 112u);
}
