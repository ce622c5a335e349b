// The stand-in unit's log lines on the standard error stream.
#include "sim/tcUnitLog.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <sys/time.h>

namespace {
// Read by detail only; line ignores it.
std::atomic<bool> g_verbose{false};
std::atomic<bool> g_quiet{false};
// Null while lines go to the standard error stream; set_file replaces it.
std::FILE* g_file = nullptr;

// Stamps each line with local wall-clock time to the millisecond; a message longer than 1023
// characters is cut short by vsnprintf.
void write_line(const char* fmt, va_list args)
{
    if (g_quiet)
        return;
    timeval tv{};
    gettimeofday(&tv, nullptr);
    tm parts{};
    localtime_r(&tv.tv_sec, &parts);
    char text[1024];
    vsnprintf(text, sizeof(text), fmt, args);
    // One fprintf per line, so lines of a shared stream never interleave.
    std::FILE* out = g_file ? g_file : stderr;
    std::fprintf(out, "%02d:%02d:%02d.%03d sondrel-unit: %s\n", parts.tm_hour, parts.tm_min, parts.tm_sec,
                 static_cast<int>(tv.tv_usec / 1000), text);
    // Flushed per line, so the file holds each line as soon as it is written.
    if (g_file)
        std::fflush(g_file);
}
} // namespace

namespace unit_log {
void line(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    write_line(fmt, args);
    va_end(args);
}

void detail(const char* fmt, ...)
{
    if (!g_verbose)
        return;
    va_list args;
    va_start(args, fmt);
    write_line(fmt, args);
    va_end(args);
}

void set_verbose(bool on)
{
    g_verbose = on;
}
bool verbose()
{
    return g_verbose;
}
void set_quiet(bool on)
{
    g_quiet = on;
}
int set_file(const char* path)
{
    // The old file is closed only after the new one opens, so a failed open keeps lines going
    // where they went before.
    std::FILE* f = std::fopen(path, "ae");
    if (!f)
        return -1;
    if (g_file)
        std::fclose(g_file);
    g_file = f;
    return 0;
}
} // namespace unit_log
