// The TCP transport: connect attempts, the receive loop and the bounded send, on POSIX sockets.
#include "link/tcQTcp.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
bool would_block(int err)
{
    return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

int64_t now_ms()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

void tcQTcpThrd::run()
{
    m_owner->run_loop();
}

tcQTcp::tcQTcp(uint16_t port, const tcQTcpCallbacks& callbacks) : m_port(port), m_callbacks(callbacks)
{
    m_wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_thread = new tcQTcpThrd(this);
}

tcQTcp::~tcQTcp()
{
    stop_thread();
    if (m_wake_fd >= 0)
        ::close(m_wake_fd);
}

void tcQTcp::start_thread()
{
    if (m_thread && !m_thread->isRunning() && !m_stop)
        m_thread->start(QThread::HighestPriority);
}

void tcQTcp::stop_thread()
{
    if (!m_thread)
        return;
    m_stop.store(true, std::memory_order_release);
    {
        QMutexLocker hold(&m_lock);
        // The destructor's own close: no TCP_STATUS_DISCONNECTED for this socket.
        close_link(false);
    }
    wake();
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    {
        QMutexLocker hold(&m_lock);
        if (m_retired >= 0) {
            ::close(m_retired);
            m_retired = -1;
        }
    }
    if (!m_closed_reported) {
        m_closed_reported = true;
        report(TCP_STATUS_CLOSED);
    }
}

void tcQTcp::report(int status)
{
    if (m_callbacks.on_status)
        m_callbacks.on_status(m_callbacks.user, status);
}

void tcQTcp::wake()
{
    if (m_wake_fd < 0)
        return;
    uint64_t one = 1;
    ssize_t n = ::write(m_wake_fd, &one, sizeof(one));
    (void)n; // a full counter already wakes the thread
}

void tcQTcp::drain_wake()
{
    uint64_t value;
    ssize_t n = ::read(m_wake_fd, &value, sizeof(value));
    (void)n;
}

void tcQTcp::set_thread_priority(QThread::Priority p)
{
    if (m_priority == p)
        return;
    m_priority = p;
    QThread::currentThread()->setPriority(p);
}

int tcQTcp::wait_socket(int fd, short events, int timeout_ms)
{
    // poll skips a negative fd, so fd -1 makes a pause that only the wake descriptor ends early.
    pollfd fds[2] = {{fd, events, 0}, {m_wake_fd, POLLIN, 0}};
    int n = ::poll(fds, 2, timeout_ms);
    if (n < 0)
        return errno == EINTR ? 0 : -1;
    if (fds[1].revents & POLLIN)
        drain_wake();
    if (stop_requested())
        return 0;
    return (fds[0].revents & (events | POLLHUP | POLLERR)) ? 1 : 0;
}

int tcQTcp::open_socket()
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::perror("socket call failed");
        return -1;
    }
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    linger lg{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &lg, sizeof(lg));
    int size = kSocketBufferSize;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof(size));
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof(size));
    // Every frame goes out whole in one send; holding a small frame (a preset's summary behind its parts)
    // until the unit acknowledges the one before costs a delayed-acknowledgement wait, about 40 ms a preset.
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL, 0) | O_NONBLOCK);
    QMutexLocker hold(&m_lock);
    m_socket.store(fd, std::memory_order_release);
    m_generation.fetch_add(1);
    return fd;
}

void tcQTcp::close_link(bool report_disconnect)
{
    QMutexLocker hold(&m_lock);
    int fd = m_socket.load();
    if (fd < 0)
        return;
    m_connected.store(false, std::memory_order_release);
    ::shutdown(fd, SHUT_RDWR);
    if (m_thread && QThread::currentThread() == m_thread) {
        ::close(fd);
    } else {
        // The receive thread may be waiting on this handle: it closes it itself on its next pass.
        if (m_retired >= 0)
            ::close(m_retired);
        m_retired = fd;
        wake();
    }
    if (report_disconnect)
        report(TCP_STATUS_DISCONNECTED);
    m_socket.store(-1, std::memory_order_release);
}

void tcQTcp::close_retired()
{
    QMutexLocker hold(&m_lock);
    if (m_retired >= 0) {
        ::close(m_retired);
        m_retired = -1;
    }
}

void tcQTcp::disconnect()
{
    close_link(true);
}

int tcQTcp::next_backoff_ms(int previous_ms, int limit_ms)
{
    // 0, 500, 1000, 2000, 4000, 5000, 5000 ... with the 5-second limit.
    const int next = previous_ms <= 0 ? kFirstBackoffMs : previous_ms * 2;
    return next < limit_ms ? next : limit_ms;
}

void tcQTcp::run_loop()
{
    int64_t next_attempt = 0;
    bool carried_bytes = false; // on the current connection
    int backoff_ms = 0;         // of the last close that came before any byte
    while (!stop_requested()) {
        close_retired();
        if (is_connected()) {
            set_thread_priority(QThread::HighestPriority);
            const int fd = socket_handle();
            if (wait_socket(fd, POLLIN, kRecvWaitMs) != 1)
                continue;
            int count;
            {
                QMutexLocker hold(&m_lock);
                if (!is_connected() || socket_handle() != fd)
                    continue;
                count = static_cast<int>(::recv(fd, m_recv_buffer, sizeof(m_recv_buffer), 0));
                if (count == 0 || (count < 0 && !would_block(errno))) {
                    close_link(true);
                    if (carried_bytes) {
                        backoff_ms = 0;
                        next_attempt = 0;
                    } else {
                        backoff_ms = next_backoff_ms(backoff_ms, m_retry_period_ms.load());
                        next_attempt = now_ms() + backoff_ms;
                    }
                    continue;
                }
                if (count > 0)
                    carried_bytes = true;
            }
            if (count > 0 && m_callbacks.on_receive)
                m_callbacks.on_receive(m_callbacks.user, m_recv_buffer, count);
            continue;
        }

        set_thread_priority(QThread::LowPriority);
        int64_t pause = next_attempt - now_ms();
        wait_socket(-1, 0, pause > 1 ? static_cast<int>(pause) : 1);
        if (stop_requested()) {
            set_thread_priority(QThread::HighestPriority);
            break;
        }
        close_retired();
        const int64_t started = now_ms();
        if (try_connect()) {
            bool up;
            {
                // A disconnect() from another thread may have closed the new socket already: the
                // flag goes up only over an open socket, or the link would stay "connected" with none.
                QMutexLocker hold(&m_lock);
                up = socket_handle() >= 0;
                if (up)
                    m_connected.store(true, std::memory_order_release);
            }
            if (up)
                report(TCP_STATUS_CONNECTED);
            carried_bytes = false;
            next_attempt = 0;
        } else {
            next_attempt = started + m_retry_period_ms.load();
        }
    }
}

int tcQTcp::send_data(const uint8_t* buffer, int length)
{
    if (!is_connected())
        return -1;
    QMutexLocker whole_frame(&m_send_lock);
    const int64_t start = now_ms();
    int fd;
    uint32_t generation;
    {
        QMutexLocker hold(&m_lock);
        fd = socket_handle();
        generation = m_generation.load();
        if (fd < 0 || !is_connected())
            return -1;
    }
    int sent = 0;
    while (sent < length) {
        {
            QMutexLocker hold(&m_lock);
            // The connection this send started on is gone (closed by the other side or by the
            // receive thread): the frame cannot be completed.
            if (socket_handle() != fd || m_generation.load() != generation || !is_connected())
                return -1;
            ssize_t n = ::send(fd, buffer + sent, static_cast<size_t>(length - sent), MSG_NOSIGNAL);
            if (n > 0) {
                sent += static_cast<int>(n);
            } else if (n < 0 && !would_block(errno)) {
                close_link(true);
                return -1;
            }
        }
        if (sent >= length)
            break;
        const int64_t left = kSendLimitMs - (now_ms() - start);
        if (left <= 0)
            break;
        pollfd p{fd, POLLOUT, 0};
        ::poll(&p, 1, static_cast<int>(left));
    }
    // A frame left half sent puts the stream out of step with the unit's parser: the link is
    // closed whether none or only part of it went out, and reconnects.
    if (sent < length)
        disconnect();
    return sent;
}

tcQTcpClient::tcQTcpClient(const char* ip_text, uint16_t port, const tcQTcpCallbacks& callbacks,
                           bool start_now)
    : tcQTcp(port, callbacks)
{
    in_addr a{};
    m_address = (ip_text && ::inet_pton(AF_INET, ip_text, &a) == 1) ? a.s_addr : INADDR_NONE;
    if (start_now)
        start_thread();
}

tcQTcpClient::~tcQTcpClient()
{
    stop_thread();
}

bool tcQTcpClient::try_connect()
{
    if (is_connected())
        close_link(true);
    report(TCP_STATUS_CONNECTING);
    const int fd = open_socket();
    if (fd < 0)
        return false;

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port());
    peer.sin_addr.s_addr = m_address;
    int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof(peer));
    if (rc < 0 && errno != EINPROGRESS && errno != EWOULDBLOCK) {
        // Refused or unreachable at once: reported like a time-out so the state display
        // alternates "Trying.." and "Offline" at the attempt pace.
        close_link(true);
        return false;
    }
    if (rc < 0) {
        int ready = wait_socket(fd, POLLOUT, kConnectTimeoutMs);
        if (stop_requested()) {
            close_link(false);
            return false;
        }
        int err = 0;
        socklen_t len = sizeof(err);
        if (ready != 1 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) < 0 || err != 0) {
            close_link(true);
            return false;
        }
    }
    return true;
}
