// tcString: the small growable 8-bit text buffer of the parameter model and the file formats.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdint>

class tcString
{
public:
    static constexpr int kInitialRoom = 32; // characters, plus the terminator
    static constexpr int kSpareRoom = 32;   // added on every growth
    static constexpr int kFormatScratch = 256;

    tcString();
    tcString(const char* text);
    tcString(const char* text, int length);
    tcString(const tcString& other);
    tcString(tcString&& other) noexcept;
    ~tcString();

    tcString& operator=(const tcString& other);
    tcString& operator=(tcString&& other) noexcept;
    tcString& operator=(const char* text);

    void assign(const char* text, int length);
    void append(const char* text);
    void append(const char* text, int length);
    void append_char(char c);
    void clear();

    // printf rules; the scratch buffer starts at 256 characters and doubles until the text fits.
    int format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    int vformat(const char* fmt, va_list args);

    const char* c_str() const { return m_text; }
    int length() const { return m_length; }
    int capacity() const { return m_capacity; }
    uint32_t char_sum() const { return m_sum; }
    bool empty() const { return m_length == 0; }
    char operator[](int i) const { return m_text[i]; }

    // Length and character sum first (cheap rejects), then the characters.
    bool operator==(const tcString& other) const;
    bool operator!=(const tcString& other) const { return !(*this == other); }
    bool operator==(const char* text) const;

private:
    void reserve_for(int length);

    char* m_text;
    int m_length;
    int m_capacity; // characters that fit, not counting the terminator
    uint32_t m_sum; // sum of the unsigned character codes
};
