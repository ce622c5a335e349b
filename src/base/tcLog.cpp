// Log sinks: global function pointers, and the append-and-close file sink.
#include "tcLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace {
std::atomic<tcLogFunc> g_main_sink{nullptr};
std::atomic<tcShortLogFunc> g_short_sink{nullptr};

std::mutex g_file_mutex; // lines come from the GUI thread and the receive thread
std::string g_file_path;

void file_main_sink(int, void*, const char* fmt, va_list args)
{
    tcLogFile::append_line(fmt, args);
}

void file_short_sink(const char* fmt, va_list args)
{
    tcLogFile::append_line(fmt, args);
}
} // namespace

void tc_set_log_sinks(tcLogFunc main_sink, tcShortLogFunc short_sink)
{
    g_main_sink = main_sink;
    g_short_sink = short_sink;
}

tcLogFunc tc_log_sink()
{
    return g_main_sink;
}

tcShortLogFunc tc_short_log_sink()
{
    return g_short_sink;
}

void tc_log(int level, void* context, const char* fmt, ...)
{
    tcLogFunc sink = g_main_sink;
    if (!sink)
        return;
    va_list args;
    va_start(args, fmt);
    sink(level, context, fmt, args);
    va_end(args);
}

void tc_slog(const char* fmt, ...)
{
    tcShortLogFunc sink = g_short_sink;
    if (!sink)
        return;
    va_list args;
    va_start(args, fmt);
    sink(fmt, args);
    va_end(args);
}

namespace tcLogFile {
void start(const std::string& path)
{
    {
        std::lock_guard<std::mutex> hold(g_file_mutex);
        if (FILE* f = std::fopen(path.c_str(), "w"))
            std::fclose(f);
    }
    attach(path);
}

void attach(const std::string& path)
{
    {
        std::lock_guard<std::mutex> hold(g_file_mutex);
        g_file_path = path;
    }
    tc_set_log_sinks(file_main_sink, file_short_sink);
}

const std::string& path()
{
    return g_file_path;
}

void append_line(const char* fmt, va_list args)
{
    std::lock_guard<std::mutex> hold(g_file_mutex);
    if (g_file_path.empty())
        return;
    FILE* f = std::fopen(g_file_path.c_str(), "a");
    if (!f)
        return; // a log that cannot be opened loses the line
    std::vfprintf(f, fmt, args);
    std::fclose(f);
}
} // namespace tcLogFile
