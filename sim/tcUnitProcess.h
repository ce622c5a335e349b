// Runs the built sondrel-unit as a child process on loopback for tests and benchmarks: starts it on a
// free port, reads the port it prints, talks to its panel, and always stops it (the child is also
// killed by the kernel if this process dies first).
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class tcUnitProcess
{
public:
    tcUnitProcess() = default;
    ~tcUnitProcess() { stop(); }
    tcUnitProcess(const tcUnitProcess&) = delete;
    tcUnitProcess& operator=(const tcUnitProcess&) = delete;

    // Starts `program` with "--listen 127.0.0.1 --port 0" and the extra arguments, and waits (at most
    // timeout_ms) for the "listening on ADDR:PORT" line. false with error when it did not come up.
    bool start(const std::string& program, const std::vector<std::string>& extra, std::string& error,
               int timeout_ms = 10000)
    {
        stop();
        std::vector<std::string> args = {program, "--listen", "127.0.0.1", "--port", "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int out[2], in[2];
        if (::pipe2(out, O_CLOEXEC) != 0)
            return fail(error, "pipe");
        if (::pipe2(in, O_CLOEXEC) != 0) {
            ::close(out[0]);
            ::close(out[1]);
            return fail(error, "pipe");
        }
        pid_t parent = ::getpid();
        const char* log_file = m_log_file.empty() ? nullptr : m_log_file.c_str();
        m_pid = ::fork();
        if (m_pid < 0) {
            for (int fd : {out[0], out[1], in[0], in[1]})
                ::close(fd);
            return fail(error, "fork");
        }
        if (m_pid == 0) {
            // Only async-signal-safe calls from here to exec.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            if (log_file) {
                int log = ::open(log_file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
                if (log >= 0)
                    ::dup2(log, STDERR_FILENO);
            }
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(in[0]);
        m_stdout = out[0];
        m_stdin = in[1];
        std::string line;
        while (read_line(line, timeout_ms)) {
            size_t at = line.find("listening on ");
            size_t colon = line.rfind(':');
            if (at != std::string::npos && colon != std::string::npos) {
                m_port = static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
                return true;
            }
        }
        stop();
        error = "sondrel-unit did not report its port (" + program + ")";
        return false;
    }

    // Where the next start sends the unit's log (its standard error); empty: this process's.
    void set_log_file(const std::string& path) { m_log_file = path; }

    uint16_t port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    bool running() const { return m_pid > 0; }

    // One line to the unit's panel (started with --panel), and its answer.
    bool panel(const std::string& command, std::string& answer, int timeout_ms = 10000)
    {
        std::string line = command + "\n";
        if (m_stdin < 0 || ::write(m_stdin, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            return false;
        return read_line(answer, timeout_ms);
    }

    // The next line of the unit's standard output, waiting at most timeout_ms.
    bool read_line(std::string& line, int timeout_ms)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            size_t eol = m_buffer.find('\n');
            if (eol != std::string::npos) {
                line = m_buffer.substr(0, eol);
                m_buffer.erase(0, eol + 1);
                return true;
            }
            if (m_stdout < 0)
                return false;
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd p = {m_stdout, POLLIN, 0};
            int r = ::poll(&p, 1, static_cast<int>(left.count()));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                return false;
            char chunk[512];
            ssize_t n = ::read(m_stdout, chunk, sizeof(chunk));
            if (n <= 0)
                return false;
            m_buffer.append(chunk, static_cast<size_t>(n));
        }
    }

    // SIGTERM, then SIGKILL if it has not ended within timeout_ms. Answers the exit code (or 128 + signal),
    // -1 when nothing was running.
    int stop(int timeout_ms = 10000)
    {
        int result = -1;
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            result = reap(timeout_ms);
            if (result == -1) {
                ::kill(m_pid, SIGKILL);
                result = reap(-1);
            }
            m_pid = -1;
        }
        for (int* fd : {&m_stdout, &m_stdin})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
        m_buffer.clear();
        m_port = 0;
        return result;
    }

private:
    // Waits for the child; -1 when it is still running after timeout_ms (a negative timeout waits for ever).
    // The wait sleeps on a process descriptor that becomes readable when the child ends.
    int reap(int timeout_ms)
    {
        int status = 0;
        if (timeout_ms >= 0) {
            int fd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
            if (fd >= 0) {
                pollfd p = {fd, POLLIN, 0};
                while (::poll(&p, 1, timeout_ms) < 0 && errno == EINTR) {
                }
                ::close(fd);
            } else {
                // No process descriptors on this kernel: look again every few milliseconds.
                auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
                for (pid_t r = 0; r == 0; r = ::waitpid(m_pid, &status, WNOHANG)) {
                    if (std::chrono::steady_clock::now() > end)
                        return -1;
                    ::poll(nullptr, 0, 5);
                }
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            pid_t r = ::waitpid(m_pid, &status, WNOHANG);
            if (r == 0)
                return -1;
            if (r < 0)
                return -2;
        } else {
            while (::waitpid(m_pid, &status, 0) < 0)
                if (errno != EINTR)
                    return -2;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    bool fail(std::string& error, const char* what)
    {
        error = std::string(what) + " failed: " + std::strerror(errno);
        return false;
    }

    pid_t m_pid = -1;
    int m_stdout = -1;
    int m_stdin = -1;
    uint16_t m_port = 0;
    std::string m_buffer;
    std::string m_log_file;
};
