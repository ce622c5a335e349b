// CRC-32 against known vectors of the IEEE 802.3 / zlib checksum.
#include "base/tcCrc32.h"

#include <gtest/gtest.h>

#include <cstring>

// The empty text checks that nothing is added to the initial value.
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
    // Passing 0 as the start and each result into the next call must equal one pass over
    // "123456789".
    uint32_t crc = crc32_update(0, "12345", 5);
    crc = crc32_update(crc, "6789", 4);
    EXPECT_EQ(crc, 0xCBF43926u);
}

// The eight-bytes-a-step path and the byte tail agree with the bit-by-bit definition at every length
// and starting address.
TEST(tcCrc32, AgreesWithTheBitwiseDefinitionAtEveryLengthAndAlignment)
{
    // The reference: start at all ones, shift right one bit at a time with the reflected
    // polynomial 0xEDB88320, invert at the end.
    auto bitwise = [](const unsigned char* p, size_t n) {
        uint32_t c = 0xFFFFFFFFu;
        for (size_t i = 0; i < n; ++i) {
            c ^= p[i];
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return ~c;
    };
    unsigned char bytes[80];
    for (size_t i = 0; i < sizeof(bytes); ++i)
        bytes[i] = static_cast<unsigned char>(i * 151 + 7);
    // Starts 0..7 cover each alignment within 8 bytes, and lengths run to the buffer's end:
    // 81+80+...+74 = 620 checks.
    for (size_t start = 0; start < 8; ++start)
        for (size_t n = 0; start + n <= sizeof(bytes); ++n) {
            SCOPED_TRACE(testing::Message() << "start " << start << " length " << n);
            // ASSERT stops at the first mismatch rather than reporting hundreds.
            ASSERT_EQ(crc32_of(bytes + start, n), bitwise(bytes + start, n));
        }
}
