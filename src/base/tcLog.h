// The two application-wide log sinks (levelled and short) and the diagnostic-log file sink.
#pragma once

#include <cstdarg>
#include <string>

enum
{
    kLogProgress = 1,
    kLogError = 3
};

using tcLogFunc = void (*)(int level, void* context, const char* fmt, va_list args);
using tcShortLogFunc = void (*)(const char* fmt, va_list args);

// With no sink set, messages are dropped.
void tc_set_log_sinks(tcLogFunc main_sink, tcShortLogFunc short_sink);
tcLogFunc tc_log_sink();
tcShortLogFunc tc_short_log_sink();

void tc_log(int level, void* context, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void tc_slog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The diagnostic log: one text file that each line opens for appending, writes and closes,
// so a crash loses nothing already written and other programs may read it at any time.
namespace tcLogFile {
// Creates (or truncates) the file and points both sinks at it.
void start(const std::string& path);
// Points both sinks at the file without truncating it.
void attach(const std::string& path);
const std::string& path();
void append_line(const char* fmt, va_list args);
} // namespace tcLogFile
