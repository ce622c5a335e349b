// A bare console for tests and benchmarks: a blocking loopback socket that sends hand-built frames to the
// stand-in unit and cuts what comes back into frames with the link's own receive state machine.
#pragma once

#include "link/tcCmndRecvState.h"
#include "link/tcMessages.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

using tcBytes = std::vector<uint8_t>;

class tcUnitClient : public tcIddApGui::tcCmndRecvState
{
public:
    ~tcUnitClient() override { close(); }

    bool connect_to(uint16_t port)
    {
        close();
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int on = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        return ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0;
    }
    void close()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
        m_frames.clear();
        m_closed = false;
        reset();
    }

    // The socket, for tests that drive it themselves (non-blocking sends); -1 when not connected.
    int fd() const { return m_fd; }

    bool send_bytes(const tcBytes& b)
    {
        return ::send(m_fd, b.data(), b.size(), MSG_NOSIGNAL) == ssize_t(b.size());
    }
    bool send_frame(tcFrame& f, int length)
    {
        f.finish(length);
        return send_bytes(tcBytes(f.data(), f.data() + length));
    }

    // The next frame from the unit (meter blocks skipped unless asked for), or an empty vector when none
    // came within timeout_ms or the unit closed the connection.
    tcBytes next(int timeout_ms = 10000, bool meters = false)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            while (!m_frames.empty()) {
                tcBytes f = std::move(m_frames.front());
                m_frames.pop_front();
                if (meters || frame_id(f.data()) != METER_MSG)
                    return f;
            }
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (m_closed || left.count() <= 0)
                return {};
            pollfd p = {m_fd, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                continue;
            uint8_t chunk[8192];
            ssize_t n = ::recv(m_fd, chunk, sizeof(chunk), 0);
            if (n <= 0)
                m_closed = true;
            else
                feed(chunk, static_cast<int>(n));
        }
    }
    // The next frame with this id, skipping others; empty when it did not come.
    tcBytes next_of(uint16_t id, int timeout_ms = 10000)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
        for (;;) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            tcBytes f = next(static_cast<int>(std::max<int64_t>(0, left.count())), id == METER_MSG);
            if (f.empty() || frame_id(f.data()) == id)
                return f;
        }
    }
    // True when the unit closed the connection within timeout_ms (frames before the close are dropped).
    bool closed_by_unit(int timeout_ms = 10000)
    {
        while (!next(timeout_ms, true).empty()) {
        }
        return m_closed;
    }

protected:
    void dispatch_message(const uint8_t* m) override { m_frames.emplace_back(m, m + frame_length(m)); }

private:
    int m_fd = -1;
    bool m_closed = false;
    std::deque<tcBytes> m_frames;
};
