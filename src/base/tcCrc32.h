// CRC-32 as in IEEE 802.3 and zlib: reflected polynomial 0xEDB88320, initial all ones, final complement.
#pragma once

#include <cstddef>
#include <cstdint>

// Continues a running CRC: crc32_update(0, ...) starts a new one, as zlib's crc32() does.
uint32_t crc32_update(uint32_t crc, const void* data, size_t length);
inline uint32_t crc32_of(const void* data, size_t length)
{
    return crc32_update(0, data, length);
}
