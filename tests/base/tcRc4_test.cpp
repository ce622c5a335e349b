// RC4 against the published test vectors (RFC 6229 and the classic Key/Plaintext triples).
#include "base/tcRc4.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

TEST(tcRc4, ClassicVectors)
{
    struct Case
    {
        const char* key;
        const char* plain;
        std::vector<uint8_t> cipher;
    } cases[] = {
        {"Key", "Plaintext", {0xBB, 0xF3, 0x16, 0xE8, 0xD9, 0x40, 0xAF, 0x0A, 0xD3}},
        {"Wiki", "pedia", {0x10, 0x21, 0xBF, 0x04, 0x20}},
        {"Secret",
         "Attack at dawn",
         {0x45, 0xA0, 0x1F, 0x64, 0x5F, 0xC3, 0x5B, 0x38, 0x35, 0x52, 0x54, 0x4B, 0x9B, 0xF5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        std::vector<uint8_t> data(c.plain, c.plain + std::strlen(c.plain));
        // A fresh key schedule per case, encrypting in place.
        tcRc4 rc4(c.key, std::strlen(c.key));
        rc4.apply(data.data(), data.size());
        EXPECT_EQ(data, c.cipher);
    }
}

TEST(tcRc4, Rfc6229FortyBitKeyFirstBytes)
{
    const uint8_t key[] = {0x01, 0x02, 0x03, 0x04, 0x05};
    const uint8_t expected[16] = {0xb2, 0x39, 0x63, 0x05, 0xf0, 0x3d, 0xc0, 0x27,
                                  0xcc, 0xc3, 0x52, 0x4a, 0x0a, 0x11, 0x18, 0xa8};
    // Zeros XORed with the keystream give the keystream itself, so the raw stream is compared.
    uint8_t stream[16] = {};
    tcRc4 rc4(key, sizeof key);
    // Two 8-byte calls must equal one 16-byte run, so the cipher state carries over between calls.
    rc4.apply(stream, 8); // the stream continues across calls
    rc4.apply(stream + 8, 8);
    EXPECT_EQ(0, std::memcmp(stream, expected, 16));
}

TEST(tcRc4, SetKeyRestartsTheStream)
{
    uint8_t a[4] = {}, b[4] = {};
    tcRc4 rc4("Key", 3);
    rc4.apply(a, 4);
    // set_key resets the state, so b receives the same first four keystream bytes as a.
    rc4.set_key("Key", 3);
    rc4.apply(b, 4);
    EXPECT_EQ(0, std::memcmp(a, b, 4));
}
