// tcString: capacity rule, character sum, equality and formatting.
#include "base/tcString.h"

#include <gtest/gtest.h>

#include <string>

TEST(tcString, CapacityFollowsTheGrowthRule)
{
    struct Case
    {
        int length;
        int capacity;
    } cases[] = {
        {0, 32}, {32, 32}, {33, 65}, {100, 132}, {5, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        tcString s;
        s.assign(std::string(c.length, 'x').c_str(), c.length);
        EXPECT_EQ(s.length(), c.length);
        EXPECT_EQ(s.capacity(), c.capacity);
    }
}

TEST(tcString, AppendGrowsAndKeepsSum)
{
    tcString s("abc");
    // char_sum is the plain sum of the character codes.
    EXPECT_EQ(s.char_sum(), uint32_t('a' + 'b' + 'c'));
    s.append(std::string(40, 'z').c_str());
    EXPECT_EQ(s.length(), 43);
    // 43 exceeds 32, so capacity becomes 43 + 32 = 75.
    EXPECT_EQ(s.capacity(), 43 + 32);
    EXPECT_EQ(s.char_sum(), uint32_t('a' + 'b' + 'c' + 40 * 'z'));
    EXPECT_EQ(std::string(s.c_str()), "abc" + std::string(40, 'z'));
}

TEST(tcString, EqualityComparesLengthSumAndCharacters)
{
    struct Case
    {
        const char* a;
        const char* b;
        bool equal;
    } cases[] = {
        {"Rock", "Rock", true},   {"", "", true},
        {"ab", "ba", false}, // same length and sum, different characters
        {"Rock", "Rock ", false}, {"abc", "abd", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        EXPECT_EQ(tcString(c.a) == tcString(c.b), c.equal);
    }
}

TEST(tcString, FormatGrowsPastTheScratchBuffer)
{
    tcString s;
    // format returns the length of the text written: "[7]" is 3.
    EXPECT_EQ(s.format("[%d]", 7), 3);
    EXPECT_EQ(s, "[7]");

    std::string long_text(1000, 'q');
    // 1000 'q', a dash and four hex digits make 1005 characters.
    int n = s.format("%s-%04X", long_text.c_str(), 0xBEEF);
    EXPECT_EQ(n, 1005);
    EXPECT_EQ(std::string(s.c_str()), long_text + "-BEEF");
    EXPECT_EQ(s.length(), 1005);
}

TEST(tcString, CopyAndMoveKeepText)
{
    tcString a("Morning Show");
    tcString b(a);
    // After a has been moved from, it must still accept a new value.
    tcString c(std::move(a));
    EXPECT_EQ(b, c);
    a = "again";
    EXPECT_EQ(a, "again");
}
