// The two application-wide log sinks (levelled and short), the debug switch and the diagnostic-log file sink.
#pragma once

#include <cstdarg>
#include <string>

enum
{
    kLogDebug = 0, // a line per received message: dropped unless the debug switch is on
    kLogProgress = 1,
    kLogError = 3
};

using tcLogFunc = void (*)(int level, void* context, const char* fmt, va_list args);
using tcShortLogFunc = void (*)(const char* fmt, va_list args);

// With no sink set, messages are dropped.
void tc_set_log_sinks(tcLogFunc main_sink, tcShortLogFunc short_sink);
tcLogFunc tc_log_sink();
tcShortLogFunc tc_short_log_sink();

// The debug switch: off by default, the console's "--debug-log" turns it on.
void tc_set_log_debug(bool on);
bool tc_log_debug();

void tc_log(int level, void* context, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
void tc_slog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The diagnostic log: one text file, kept open while it is the sinks' file and written line by line without
// buffering, so a crash loses nothing already written and other programs may read it at any time. It never
// grows past its size limit: the line that would pass it first turns the file into "NAME.1" (replacing the
// one before) and starts it again empty. A link in the file's place is not followed.
namespace tcLogFile {
constexpr long long kDefaultSizeLimit = 1 << 20;
constexpr int kLineMax = 4096; // longer lines are cut

// Creates (or truncates) the file and points both sinks at it.
void start(const std::string& path);
// Points both sinks at the file without truncating it (the open file stays open when it is the same).
void attach(const std::string& path);
// Closes the file; lines are dropped until the next start or attach.
void stop();
const std::string& path();
void set_size_limit(long long bytes);
long long size_limit();
void append_line(const char* fmt, va_list args);
} // namespace tcLogFile
