// Child programs of the console benchmarks: one program with its standard output piped back (read on a
// thread of its own, so a chatty child never blocks), its CPU time and resident memory, killed when the
// object goes; and the figures' summaries (min/median/max, load average).
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

class tcBenchChild
{
public:
    using Clock = std::chrono::steady_clock;

    // env: "NAME=VALUE" entries set in the child (QT_QPA_PLATFORM, DISPLAY, ...); HOME is home.
    tcBenchChild(const std::string& program, const std::vector<std::string>& args, const std::string& home,
                 const std::string& cwd, const std::vector<std::string>& env)
    {
        // HOME is appended after the env entries, so putenv applies it last and it wins over any
        // HOME given in env.
        std::vector<std::string> all = {program};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<std::string> vars = env;
        vars.push_back("HOME=" + home);
        int out[2];
        if (::pipe(out) != 0)
            return;
        // Kept before fork so the child can detect a parent that exited before the death signal
        // was armed.
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The death signal covers only a parent that dies after prctl. A changed parent pid,
            // an unusable cwd or a failed execv all end the child with status 127.
            if (::getppid() != parent || ::chdir(cwd.c_str()) != 0)
                ::_exit(127);
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::unsetenv("XDG_CONFIG_HOME");
            // putenv keeps pointers into these strings, which stay alive until execv.
            for (std::string& v : vars)
                ::putenv(v.data());
            std::vector<char*> argv;
            for (std::string& a : all)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // read returns 0 only after every write end is closed. The parent's copy was closed above,
        // so end of file comes when the child's standard output closes.
        m_reader = std::thread([this, fd = out[0]] {
            char chunk[4096];
            for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) {
                std::lock_guard<std::mutex> hold(m_mutex);
                m_output.append(chunk, size_t(n));
            }
            ::close(fd);
        });
    }
    // The child is killed and reaped before the join, because the reader only finishes at end of
    // file.
    ~tcBenchChild()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_reader.joinable())
            m_reader.join();
    }
    tcBenchChild(const tcBenchChild&) = delete;
    tcBenchChild& operator=(const tcBenchChild&) = delete;

    pid_t pid() const { return m_pid; }

    // Waits (at most timeout_ms) until the output holds text.
    bool wait_for(const std::string& text, int timeout_ms)
    {
        // Polls a copy of the output every 200 microseconds; a timeout of zero or less returns
        // false at once.
        const auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
        while (Clock::now() < end) {
            if (output().find(text) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return false;
    }
    std::string output()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_output;
    }

    // User and system CPU seconds so far.
    double cpu_seconds() const
    {
        std::ifstream stat("/proc/" + std::to_string(m_pid) + "/stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        if (text.empty())
            return 0;
        // rfind takes the last ')' because the command name may hold one; +2 skips it and the
        // following space, so field 3 comes first.
        std::istringstream fields(text.substr(text.rfind(')') + 2));
        std::string f;
        long utime = 0, stime = 0;
        // Fields 14 and 15 are user and system time in clock ticks; a file that cannot be read
        // gives 0.
        for (int i = 3; i <= 15 && fields >> f; ++i) {
            if (i == 14)
                utime = std::stol(f);
            if (i == 15)
                stime = std::stol(f);
        }
        // For example, 250 ticks at 100 per second give 2.5 seconds.
        return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
    }

    // Wake-ups of the main thread so far (its voluntary context switches).
    long main_thread_wakeups() const
    {
        // The main thread's task id equals the pid.
        return status_number("/task/" + std::to_string(m_pid) + "/status", "voluntary_ctxt_switches:");
    }
    // Resident memory in MiB.
    double rss_mib() const { return double(status_number("/status", "VmRSS:")) / 1024.0; }

private:
    // stol skips the leading spaces and stops at " kB", so VmRSS comes in KiB. Returns 0 when the
    // file or key is missing.
    long status_number(const std::string& file, const std::string& key) const
    {
        std::ifstream status("/proc/" + std::to_string(m_pid) + file);
        std::string line;
        while (std::getline(status, line))
            if (line.rfind(key, 0) == 0)
                return std::stol(line.substr(key.size()));
        return 0;
    }

    pid_t m_pid = -1;
    std::thread m_reader;
    std::mutex m_mutex;
    std::string m_output;
};

struct tcSpread
{
    double min = 0, median = 0, max = 0;
};

// Sorts a copy. An even count gives the upper middle as median, e.g. {1,2,3,4} gives 3, and empty
// input gives zeros.
inline tcSpread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

inline double load_average()
{
    double load[1] = {0};
    return ::getloadavg(load, 1) == 1 ? load[0] : -1;
}
