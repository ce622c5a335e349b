// CRC-32 against known vectors of the IEEE 802.3 / zlib checksum.
#include "base/tcCrc32.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(tcCrc32, KnownVectors)
{
    struct Case
    {
        const char* text;
        uint32_t crc;
    } cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(crc32_of(c.text, std::strlen(c.text)), c.crc);
    }
}

TEST(tcCrc32, UpdateContinuesARunningChecksum)
{
    uint32_t crc = crc32_update(0, "12345", 5);
    crc = crc32_update(crc, "6789", 4);
    EXPECT_EQ(crc, 0xCBF43926u);
}
