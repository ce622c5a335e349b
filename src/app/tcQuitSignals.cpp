// tcQuitSignals: a signal handler may only write to a descriptor; the event loop reads it and closes the
// windows.
#include "app/tcQuitSignals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// Index 0 is written by the handler and index 1 is watched by the notifier; both are -1 until
// catch_quit_signals makes the pair.
int g_quit_pipe[2] = {-1, -1};

// The handler only calls write, the one kind of call a handler may make here; the byte's value is
// never looked at.
void on_quit_signal(int)
{
    const char byte = 1;
    [[maybe_unused]] ssize_t n = ::write(g_quit_pipe[0], &byte, 1);
}
} // namespace

void catch_quit_signals()
{
    // A second call does nothing, and when no pair can be made, no handler is installed.
    if (g_quit_pipe[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_quit_pipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = on_quit_signal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls that the signal interrupted.
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(sig, &action, nullptr);
}

void close_on_quit_signals(QObject* owner)
{
    // Without the pair there is nothing to watch.
    if (g_quit_pipe[1] < 0)
        return;
    auto* notifier = new QSocketNotifier(g_quit_pipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, owner, [] {
        char byte;
        // One byte is consumed for each activation.
        [[maybe_unused]] ssize_t n = ::read(g_quit_pipe[1], &byte, 1);
        QApplication::closeAllWindows();
    });
}
