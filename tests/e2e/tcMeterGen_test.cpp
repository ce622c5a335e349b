// The stand-in unit's meter blocks in-process: the quarter-decibel byte encoding the meters read, and
// the block's fixed fields and muted output.
#include "sim/tcMeterGen.h"

#include "link/tcMessages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(MeterGen, LevelBytesAreQuarterDecibelsBelowFullScale)
{
    struct Case
    {
        float db;
        uint8_t level;
    };
    const Case cases[] = {
        {0.0f, 255}, {3.0f, 255}, {-0.25f, 254}, {-12.0f, 207}, {-63.75f, 0}, {-80.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.db);
        EXPECT_EQ(tcMeterGen::level_byte(c.db), c.level);
    }
    EXPECT_EQ(tcMeterGen::reduction_byte(0.0f), 255);
    EXPECT_EQ(tcMeterGen::reduction_byte(6.0f), 231);
}

TEST(MeterGen, BlockCarriesTagVersionStatusAndMutesAnOutputThatIsOff)
{
    tcUnitState state;
    state.processor(2).set_value(0x0180, -40.0f, 0); // "OFF     "
    tcMeterGen gen;
    uint8_t block[kMeterBlockSize];
    gen.make_block(state, 1.5, block);
    EXPECT_EQ(std::memcmp(block, "88KORL8METERMSG_", 16), 0);
    EXPECT_EQ(block[16], 3);
    EXPECT_EQ(block[24], 0); // no alarm
    EXPECT_NE(block[25], 0); // power and clock good
    EXPECT_EQ(block[60 + 4], 0);
    EXPECT_EQ(block[60 + 5], 0);
    EXPECT_GT(block[60 + 0], 0); // processor A's output is live
}

} // namespace
