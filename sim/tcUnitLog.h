// The stand-in unit's log: one time-stamped line per event on the standard error stream.
#pragma once

#include <cstdarg>
#include <cstdint>

namespace unit_log {
// Every line starts with the wall-clock time and the program name; a trailing newline is added.
void line(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Lines that only --verbose shows (every decoded frame).
void detail(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void set_verbose(bool on);
bool verbose();
// Tests and benchmarks that run the unit in-process keep the log quiet.
void set_quiet(bool on);
// Lines go to this file (appended) instead of the standard error stream; 0, or -1 when it cannot be
// opened.
int set_file(const char* path);

// Lets one kind of line through at most once per period; the lines held back in between are counted, so
// a flood of refusals costs a line a second, not a line each.
class tcThrottle
{
public:
    explicit tcThrottle(int64_t period_ms = 1000) : m_period_ms(period_ms) {}
    // True when a line may be written now; held_back then tells how many were skipped before it.
    bool pass(int64_t now_ms, int& held_back)
    {
        if (m_any && now_ms - m_last_ms < m_period_ms) {
            ++m_held;
            return false;
        }
        m_any = true;
        m_last_ms = now_ms;
        held_back = m_held;
        m_held = 0;
        return true;
    }

private:
    int64_t m_period_ms;
    int64_t m_last_ms = 0;
    bool m_any = false;
    int m_held = 0;
};
} // namespace unit_log
