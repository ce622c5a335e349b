// Log sinks: global function pointers, the debug switch, and the size-bounded file sink kept open.
#include "tcLog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::atomic<tcLogFunc> g_main_sink{nullptr};
std::atomic<tcShortLogFunc> g_short_sink{nullptr};
std::atomic<bool> g_debug{false};

// Lines come from the GUI thread and the receive thread.
std::mutex g_file_mutex;
std::string g_file_path;
int g_fd = -1;
long long g_size = 0;
long long g_limit = tcLogFile::kDefaultSizeLimit;

void file_main_sink(int, void*, const char* fmt, va_list args)
{
    tcLogFile::append_line(fmt, args);
}

void file_short_sink(const char* fmt, va_list args)
{
    tcLogFile::append_line(fmt, args);
}

// A planted link in the log's place is never followed: the line is lost instead.
int open_log(const std::string& path, int mode_flags)
{
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | mode_flags, 0644);
}

void close_log()
{
    if (g_fd >= 0)
        ::close(g_fd);
    g_fd = -1;
    g_size = 0;
}

void open_current(int mode_flags)
{
    close_log();
    if (g_file_path.empty())
        return;
    g_fd = open_log(g_file_path, mode_flags);
    struct stat st;
    if (g_fd >= 0 && ::fstat(g_fd, &st) == 0)
        g_size = st.st_size;
}

// The full file becomes "NAME.1" (replacing the one before) and the log starts again empty, so the log
// never holds more than its limit and the latest lines before the turn are still there to read.
void rotate()
{
    close_log();
    const std::string old = g_file_path + ".1";
    if (::rename(g_file_path.c_str(), old.c_str()) != 0)
        ::unlink(g_file_path.c_str());
    open_current(O_TRUNC);
}

void write_all(const char* data, size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(g_fd, data, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return; // a full disk loses the line
        data += w;
        n -= size_t(w);
        g_size += w;
    }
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

void tc_set_log_debug(bool on)
{
    g_debug = on;
}

bool tc_log_debug()
{
    return g_debug;
}

void tc_log(int level, void* context, const char* fmt, ...)
{
    if (level == kLogDebug && !g_debug)
        return;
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
        g_file_path = path;
        open_current(O_TRUNC);
    }
    tc_set_log_sinks(file_main_sink, file_short_sink);
}

void attach(const std::string& path)
{
    {
        std::lock_guard<std::mutex> hold(g_file_mutex);
        if (path != g_file_path || g_fd < 0) {
            g_file_path = path;
            open_current(O_APPEND);
        }
    }
    tc_set_log_sinks(file_main_sink, file_short_sink);
}

void stop()
{
    std::lock_guard<std::mutex> hold(g_file_mutex);
    close_log();
    g_file_path.clear();
}

const std::string& path()
{
    return g_file_path;
}

void set_size_limit(long long bytes)
{
    std::lock_guard<std::mutex> hold(g_file_mutex);
    g_limit = bytes < kLineMax ? kLineMax : bytes;
}

long long size_limit()
{
    std::lock_guard<std::mutex> hold(g_file_mutex);
    return g_limit;
}

void append_line(const char* fmt, va_list args)
{
    char line[kLineMax];
    const int n = std::vsnprintf(line, sizeof line, fmt, args);
    if (n < 0)
        return;
    const size_t length = size_t(n) < sizeof line ? size_t(n) : sizeof line - 1; // a longer line is cut
    std::lock_guard<std::mutex> hold(g_file_mutex);
    if (g_fd < 0)
        return; // a log that cannot be opened loses the line
    if (g_size + (long long)length > g_limit)
        rotate();
    if (g_fd >= 0)
        write_all(line, length);
}
} // namespace tcLogFile
