// A loopback TCP server for link tests: accepts connections one after another on 127.0.0.1, keeps
// what the console sends, sends what a test asks, and can drop the current connection.
#pragma once

#include "tcLoopbackPort.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Waits until pred() holds or the deadline passes; pred is evaluated under the caller's locking.
template <typename Pred>
bool wait_until(Pred pred, int timeout_ms = 10000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

class tcLoopbackServer
{
public:
    tcLoopbackServer()
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&a), sizeof(a));
        ::listen(m_listen, 4);
        socklen_t len = sizeof(a);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~tcLoopbackServer()
    {
        m_stop = true;
        m_thread.join();
        drop();
        ::close(m_listen);
    }

    uint16_t port() const { return m_port; }
    int accepted() const { return m_accepted.load(); }

    // Everything received on all connections so far.
    std::vector<uint8_t> received()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_received;
    }
    size_t received_size()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_received.size();
    }
    void clear_received()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_received.clear();
    }
    // Called on the server thread with each received chunk.
    void on_bytes(std::function<void(const std::vector<uint8_t>&)> f)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        m_on_bytes = std::move(f);
    }

    bool send(const std::vector<uint8_t>& bytes)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        if (m_client < 0)
            return false;
        size_t done = 0;
        while (done < bytes.size()) {
            ssize_t n = ::send(m_client, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += static_cast<size_t>(n);
        }
        return true;
    }
    // Closes the current connection from the server side.
    void drop()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        if (m_client >= 0) {
            ::close(m_client);
            m_client = -1;
        }
    }
    // Stops accepting further connections (the listening socket stays, connections queue unanswered).
    void pause_accepting(bool on) { m_paused = on; }
    // Closes every connection as soon as it is accepted, as a unit whose console place is taken does.
    void close_at_once(bool on) { m_close_at_once = on; }

private:
    void run()
    {
        std::vector<uint8_t> chunk(65536);
        while (!m_stop) {
            int client;
            {
                std::lock_guard<std::mutex> hold(m_mutex);
                client = m_client;
            }
            pollfd p[2] = {{m_paused ? -1 : m_listen, POLLIN, 0}, {client, POLLIN, 0}};
            if (::poll(p, 2, 20) <= 0)
                continue;
            if (p[0].revents & POLLIN) {
                int c = ::accept(m_listen, nullptr, nullptr);
                if (c >= 0 && m_close_at_once) {
                    ::close(c);
                    ++m_accepted;
                } else if (c >= 0) {
                    std::lock_guard<std::mutex> hold(m_mutex);
                    if (m_client >= 0)
                        ::close(m_client);
                    m_client = c;
                    ++m_accepted;
                }
                continue;
            }
            if (p[1].revents & (POLLIN | POLLHUP | POLLERR)) {
                ssize_t n = ::recv(client, chunk.data(), chunk.size(), 0);
                std::function<void(const std::vector<uint8_t>&)> handler;
                {
                    std::lock_guard<std::mutex> hold(m_mutex);
                    if (n <= 0) {
                        if (m_client == client) {
                            ::close(m_client);
                            m_client = -1;
                        }
                        continue;
                    }
                    m_received.insert(m_received.end(), chunk.begin(), chunk.begin() + n);
                    handler = m_on_bytes;
                }
                // Called without the lock, so a handler may answer with send().
                if (handler)
                    handler(std::vector<uint8_t>(chunk.begin(), chunk.begin() + n));
            }
        }
    }

    int m_listen = -1;
    int m_client = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_close_at_once{false};
    std::atomic<int> m_accepted{0};
    std::mutex m_mutex;
    std::vector<uint8_t> m_received;
    std::function<void(const std::vector<uint8_t>&)> m_on_bytes;
    std::thread m_thread;
};
