// RC4 key scheduling and key stream.
#include "tcRc4.h"

#include <utility>

void tcRc4::set_key(const void* key, size_t key_length)
{
    const auto* k = static_cast<const uint8_t*>(key);
    for (int n = 0; n < 256; ++n)
        m_s[n] = static_cast<uint8_t>(n);
    uint8_t j = 0;
    for (int n = 0; n < 256; ++n) {
        // An empty key adds 0 instead of indexing k, so there is no modulo by zero. The uint8_t
        // cast makes j wrap modulo 256.
        j = static_cast<uint8_t>(j + m_s[n] + (key_length ? k[n % key_length] : 0));
        std::swap(m_s[n], m_s[j]);
    }
    m_i = 0;
    m_j = 0;
}

void tcRc4::apply(void* data, size_t length)
{
    auto* p = static_cast<uint8_t*>(data);
    for (size_t n = 0; n < length; ++n) {
        m_i = static_cast<uint8_t>(m_i + 1);
        m_j = static_cast<uint8_t>(m_j + m_s[m_i]);
        std::swap(m_s[m_i], m_s[m_j]);
        // Each data byte consumes one key-stream byte, so splitting a buffer over several calls
        // gives the same bytes as one call.
        p[n] ^= m_s[static_cast<uint8_t>(m_s[m_i] + m_s[m_j])];
    }
}
