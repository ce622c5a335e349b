// Parameter objects: clamping, change reports, float conversions and display texts.
#include "model/MAP_TYPE.h"

#include <cmath>
#include <cstring>

MAP_TYPE::MAP_TYPE(uint16_t id, const char* name) : m_id(id), m_name(name)
{}

MAP_TYPE::~MAP_TYPE() = default;

// The stored raw value goes through the kind's raw_text, so a format set with set_format applies
// here too.
tcString MAP_TYPE::current_text() const
{
    return raw_text(get_raw());
}

// A null format drops the owned copy. Otherwise the string is copied with its terminator, so the
// caller's buffer need not outlive the call, and a replaced copy is freed by the unique_ptr.
void MAP_TYPE::set_format(const char* fmt)
{
    if (!fmt) {
        m_format.reset();
        return;
    }
    const size_t length = std::strlen(fmt);
    m_format = std::make_unique<char[]>(length + 1);
    std::memcpy(m_format.get(), fmt, length + 1);
}

// The highest bound is checked first. Example with lowest 2 and highest 10: 12 gives 10, 0 gives
// 2, and 0xFFFFFFFF gives 10.
uint32_t MAP_TYPE::clamp(uint32_t raw) const
{
    const uint32_t highest = get_max_raw();
    if (raw > highest)
        return highest;
    const uint32_t lowest = get_min_raw();
    return raw < lowest ? lowest : raw;
}

// ---- MAP_INT

MAP_INT::MAP_INT(uint16_t id, uint32_t def, uint32_t lowest, uint32_t highest, const char* const* labels,
                 const char* name)
    : MAP_TYPE(id, name), m_lowest(lowest), m_highest(highest), m_labels(labels)
{
    // The default is clamped before it is stored, so reset() always lands inside the range.
    if (def > highest)
        def = highest;
    else if (def < lowest)
        def = lowest;
    m_default = def;
    m_current = def;
}

bool MAP_INT::set_raw(uint32_t raw)
{
    // The value is clamped before the comparison. With current 10 at highest 10, set_raw(15)
    // stores nothing and answers false.
    raw = raw > m_highest ? m_highest : (raw < m_lowest ? m_lowest : raw);
    if (raw == m_current)
        return false;
    m_current = raw;
    return true;
}

tcString MAP_INT::raw_text(uint32_t raw) const
{
    // Labels are indexed by raw directly, so a label array needs highest + 1 entries even when
    // lowest is above 0.
    raw = clamp(raw);
    if (m_labels)
        return tcString(m_labels[raw]);
    tcString text;
    text.format(format_or("%d"), raw);
    return text;
}

// ---- MAP_BOOL

MAP_BOOL::MAP_BOOL(uint16_t id, bool def, const char* name)
    : MAP_TYPE(id, name), m_current(def ? 1 : 0), m_default(def ? 1 : 0)
{}

bool MAP_BOOL::set_raw(uint32_t raw)
{
    // Any non-zero value counts as 1, so set_raw(5) while the flag is already set answers false.
    const uint8_t flag = raw != 0 ? 1 : 0;
    if (flag == m_current)
        return false;
    m_current = flag;
    return true;
}

tcString MAP_BOOL::raw_text(uint32_t raw) const
{
    // These fixed texts ignore any format set with set_format.
    return tcString(raw != 0 ? "In" : "Out");
}

// ---- MAP_FLOAT

MAP_FLOAT::MAP_FLOAT(uint16_t id, float def, float lowest, float highest, const tcValueEntry* table,
                     uint32_t count, const char* name)
    : MAP_TYPE(id, name), m_lowest(lowest), m_highest(highest), m_table(table), m_count(count),
      m_depth(table ? table_depth(count) : 0)
{
    if (def > highest)
        def = highest;
    else if (def < lowest)
        def = lowest;
    m_default = def;
    if (m_table) {
        // The range ends are the entries nearest the lowest and highest values.
        m_lowest_raw = raw_of_value(lowest);
        m_highest_raw = raw_of_value(highest);
    } else {
        m_lowest_raw = 0;
        // Without a table the raw value runs 0..count, so count 60 gives 61 positions.
        m_highest_raw = count;
    }
    // Current starts at the default's raw position, which is the nearest table entry or the
    // rounded step.
    m_current = raw_of_value(m_default);
}

bool MAP_FLOAT::set_raw(uint32_t raw)
{
    raw = raw > m_highest_raw ? m_highest_raw : (raw < m_lowest_raw ? m_lowest_raw : raw);
    if (raw == m_current)
        return false;
    m_current = raw;
    return true;
}

float MAP_FLOAT::value_of_raw(uint32_t raw) const
{
    // The value is interpolated linearly: for -6..0 dB in 60 steps, raw 30 gives -6 + 6 * 30 / 60
    // = -3.0. A zero span returns lowest instead of dividing by zero.
    raw = raw > m_highest_raw ? m_highest_raw : (raw < m_lowest_raw ? m_lowest_raw : raw);
    if (m_table)
        return m_table[raw].value;
    const uint32_t span = m_highest_raw - m_lowest_raw;
    if (span == 0)
        return m_lowest;
    return m_lowest + (m_highest - m_lowest) * static_cast<float>(raw) / static_cast<float>(span);
}

uint32_t MAP_FLOAT::raw_of_value(float value) const
{
    // A value that is not a number (a corrupt float from the wire or a file) counts as the lowest value;
    // converting it to an integer would be undefined.
    if (std::isnan(value))
        value = m_lowest;
    if (value > m_highest)
        value = m_highest;
    else if (value < m_lowest)
        value = m_lowest;
    if (m_table)
        return nearest_entry(m_table, m_count, m_depth, value);
    // A range that is empty, or whose ends are not numbers, maps every value to raw 0.
    if (!(m_highest > m_lowest))
        return 0;
    // Worked example, -6..0 dB in 60 steps: -2.96 gives 30.4 + 0.5 -> 30; -2.94 gives 30.6 + 0.5 -> 31.
    const float scaled =
        static_cast<float>(m_highest_raw - m_lowest_raw) * (value - m_lowest) / (m_highest - m_lowest);
    // After clamping, scaled is never negative, so adding 0.5 before truncation rounds to the
    // nearest step.
    return static_cast<uint32_t>(scaled + 0.5f);
}

tcString MAP_FLOAT::raw_text(uint32_t raw) const
{
    // clamp uses the kind's raw range, so a table index stays between the entries nearest the
    // lowest and highest values.
    raw = clamp(raw);
    if (m_table)
        return tcString(m_table[raw].label);
    tcString text;
    text.format(format_or("%+4.1f"), static_cast<double>(value_of_raw(raw)));
    return text;
}
