// The stand-in unit's log: one time-stamped line per event on the standard error stream.
#pragma once

#include <cstdarg>

namespace unit_log {
// Every line starts with the wall-clock time and the program name; a trailing newline is added.
void line(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Lines that only --verbose shows (every decoded frame).
void detail(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void set_verbose(bool on);
bool verbose();
// Tests and benchmarks that run the unit in-process keep the log quiet.
void set_quiet(bool on);
} // namespace unit_log
