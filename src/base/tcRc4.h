// RC4 stream cipher (the published algorithm). Used only to make the map and preset files
// opaque to a casual look: it protects nothing, and nothing here relies on it for secrecy.
#pragma once

#include <cstddef>
#include <cstdint>

class tcRc4
{
public:
    tcRc4() = default;
    tcRc4(const void* key, size_t key_length) { set_key(key, key_length); }

    // Key scheduling; restarts the key stream.
    void set_key(const void* key, size_t key_length);
    // XORs the next key-stream bytes into data, in place (enciphering and deciphering alike).
    void apply(void* data, size_t length);

private:
    uint8_t m_s[256] = {};
    uint8_t m_i = 0;
    uint8_t m_j = 0;
};
