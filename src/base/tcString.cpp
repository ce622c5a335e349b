// tcString: growth rule, character sum and printf formatting.
#include "tcString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {
// An unsigned byte sum that wraps modulo 2^32. It is kept in m_sum so that operator== can reject
// most unequal strings without comparing bytes.
uint32_t sum_of(const char* text, int length)
{
    uint32_t sum = 0;
    for (int i = 0; i < length; ++i)
        sum += static_cast<unsigned char>(text[i]);
    return sum;
}
} // namespace

// The buffer holds capacity plus one byte for the terminator, so m_text is never null except in a
// moved-from string.
tcString::tcString() : m_text(new char[kInitialRoom + 1]), m_length(0), m_capacity(kInitialRoom), m_sum(0)
{
    m_text[0] = 0;
}

tcString::tcString(const char* text) : tcString()
{
    if (text)
        assign(text, static_cast<int>(std::strlen(text)));
}

tcString::tcString(const char* text, int length) : tcString()
{
    assign(text, length);
}

tcString::tcString(const tcString& other) : tcString()
{
    assign(other.m_text, other.m_length);
}

// The moved-from string is left with a null buffer. reserve_for handles a null m_text, so that
// string can still be assigned.
tcString::tcString(tcString&& other) noexcept
    : m_text(other.m_text), m_length(other.m_length), m_capacity(other.m_capacity), m_sum(other.m_sum)
{
    other.m_text = nullptr;
    other.m_length = 0;
    other.m_capacity = 0;
    other.m_sum = 0;
}

tcString::~tcString()
{
    delete[] m_text;
}

tcString& tcString::operator=(const tcString& other)
{
    if (this != &other)
        assign(other.m_text, other.m_length);
    return *this;
}

tcString& tcString::operator=(tcString&& other) noexcept
{
    // Swapping hands this string's old buffer to other, whose destructor frees it.
    std::swap(m_text, other.m_text);
    std::swap(m_length, other.m_length);
    std::swap(m_capacity, other.m_capacity);
    std::swap(m_sum, other.m_sum);
    return *this;
}

tcString& tcString::operator=(const char* text)
{
    assign(text ? text : "", text ? static_cast<int>(std::strlen(text)) : 0);
    return *this;
}

// Needing more room allocates the needed length (at least 32) plus 32 spare characters.
void tcString::reserve_for(int length)
{
    if (m_text && length <= m_capacity)
        return;
    // With both constants at 32 as stated above, a need of 40 gives room 72 (73 bytes allocated),
    // and a need of 10 gives room 64.
    int room = (length < kInitialRoom ? kInitialRoom : length) + kSpareRoom;
    char* grown = new char[room + 1];
    // Copies the old text with its terminator, so append can write past the current end.
    if (m_text)
        std::memcpy(grown, m_text, m_length + 1);
    else
        grown[0] = 0;
    delete[] m_text;
    m_text = grown;
    m_capacity = room;
}

void tcString::assign(const char* text, int length)
{
    if (length < 0)
        length = 0;
    reserve_for(length);
    // memmove is used because text may lie in this string's own buffer. Assigning a part of itself
    // needs no growth, so that buffer is still live here.
    if (length)
        std::memmove(m_text, text, length);
    m_text[length] = 0;
    m_length = length;
    m_sum = sum_of(m_text, length);
}

void tcString::append(const char* text)
{
    if (text)
        append(text, static_cast<int>(std::strlen(text)));
}

void tcString::append(const char* text, int length)
{
    // A zero or negative length appends nothing.
    if (length <= 0)
        return;
    reserve_for(m_length + length);
    std::memmove(m_text + m_length, text, length);
    m_sum += sum_of(text, length);
    m_length += length;
    m_text[m_length] = 0;
}

void tcString::append_char(char c)
{
    append(&c, 1);
}

void tcString::clear()
{
    assign("", 0);
}

int tcString::format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = vformat(fmt, args);
    va_end(args);
    return n;
}

int tcString::vformat(const char* fmt, va_list args)
{
    // A va_list can be walked only once, so each attempt formats from a fresh copy. The scratch
    // buffer doubles until vsnprintf's count fits below its size.
    std::vector<char> scratch(kFormatScratch);
    for (;;) {
        va_list copy;
        va_copy(copy, args);
        int n = std::vsnprintf(scratch.data(), scratch.size(), fmt, copy);
        va_end(copy);
        // A format error empties the string and returns -1.
        if (n < 0) {
            clear();
            return -1;
        }
        if (static_cast<size_t>(n) < scratch.size()) {
            assign(scratch.data(), n);
            return n;
        }
        scratch.resize(scratch.size() * 2);
    }
}

bool tcString::operator==(const tcString& other) const
{
    // Length and sum are cheap first tests. memcmp then compares embedded zero bytes as well.
    if (m_length != other.m_length || m_sum != other.m_sum)
        return false;
    return std::memcmp(m_text, other.m_text, m_length) == 0;
}

bool tcString::operator==(const char* text) const
{
    // A null pointer compares equal only to an empty string.
    if (!text)
        return m_length == 0;
    // strcmp stops at the first zero, so only the text up to an embedded zero is compared.
    return std::strcmp(m_text, text) == 0;
}
