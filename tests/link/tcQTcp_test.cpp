// The TCP transport on loopback: status order, reconnection, destruction, bounded send, no handle leaks.
#include "link/tcQTcp.h"
#include "tcLoopbackServer.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <mutex>
#include <vector>

namespace {
// Collects what a transport reports: the received bytes, and each status with the time it came.
// One mutex guards them all, because the callbacks write while the test thread reads through
// wait_until.
class Probe
{
public:
    tcQTcpCallbacks callbacks()
    {
        tcQTcpCallbacks c;
        // The callbacks are captureless lambdas, so the Probe travels as the user pointer and each
        // lambda casts it back.
        c.user = this;
        c.on_receive = [](void* u, const uint8_t* b, int n) {
            auto* p = static_cast<Probe*>(u);
            std::lock_guard<std::mutex> hold(p->m_mutex);
            p->m_bytes.insert(p->m_bytes.end(), b, b + n);
        };
        c.on_status = [](void* u, int s) {
            auto* p = static_cast<Probe*>(u);
            std::lock_guard<std::mutex> hold(p->m_mutex);
            // m_status and m_times are appended together, so times()[i] is when status()[i]
            // arrived; the pause checks rely on that pairing.
            p->m_status.push_back(s);
            p->m_times.push_back(std::chrono::steady_clock::now());
        };
        return c;
    }
    std::vector<int> status()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_status;
    }
    std::vector<std::chrono::steady_clock::time_point> times()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_times;
    }
    size_t count(int s)
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return static_cast<size_t>(std::count(m_status.begin(), m_status.end(), s));
    }
    std::vector<uint8_t> bytes()
    {
        std::lock_guard<std::mutex> hold(m_mutex);
        return m_bytes;
    }

private:
    std::mutex m_mutex;
    std::vector<int> m_status;
    std::vector<std::chrono::steady_clock::time_point> m_times;
    std::vector<uint8_t> m_bytes;
};

// Counts entries under /proc/self/fd. These include . and .. and the directory's own descriptor,
// so only a comparison of two counts means anything.
int open_handles()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d))
            ++n;
        closedir(d);
    }
    return n;
}
} // namespace

TEST(QTcp, NoListenerAlternatesAtTheAttemptPaceWithoutLeaking)
{
    Probe probe;
    {
        // With false the constructor leaves the thread unstarted; start_thread below starts it
        // after the retry period is set.
        tcQTcpClient link("127.0.0.1", unused_loopback_port(), probe.callbacks(), false);
        link.set_retry_period_ms(150);
        // Started by hand so the shorter pace holds from the first attempt.
        struct Starter : tcQTcpClient
        {
            using tcQTcpClient::start_thread;
        };
        // Starter only brings the protected start_thread into public view through a using
        // declaration, which lets the cast reach it.
        static_cast<Starter&>(link).start_thread();
        ASSERT_TRUE(wait_until([&] { return probe.count(TCP_STATUS_DISCONNECTED) >= 3; }));
        EXPECT_EQ(link.send_data(reinterpret_cast<const uint8_t*>("x"), 1), -1);
    }
    const auto s = probe.status();
    const auto t = probe.times();
    // Three CONNECTING/DISCONNECTED pairs make six entries, and the CLOSED from destruction makes
    // seven.
    ASSERT_GE(s.size(), 7u);
    // The last entry is left out of the loop; before it, even indices are attempt starts and odd
    // ones are their failures.
    for (size_t i = 0; i + 1 < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i], i % 2 == 0 ? TCP_STATUS_CONNECTING : TCP_STATUS_DISCONNECTED);
    }
    EXPECT_EQ(s.back(), TCP_STATUS_CLOSED);
    // Attempts start no faster than the retry period.
    for (size_t i = 2; i + 1 < s.size(); i += 2)
        EXPECT_GE(t[i] - t[i - 2], std::chrono::milliseconds(140));
}

TEST(QTcp, ThousandsOfFailedAttemptsLeaveNoHandles)
{
    Probe probe;
    {
        // The first thread of a process allocates Qt's per-thread data once; count after that.
        tcQTcpClient warm_up("127.0.0.1", unused_loopback_port(), tcQTcpCallbacks{});
    }
    const int before = open_handles();
    tcQTcpClient link("127.0.0.1", unused_loopback_port(), probe.callbacks());
    // A retry period of 0 speeds the attempts up, so 2000 failures fit within the 60-second wait.
    link.set_retry_period_ms(0);
    ASSERT_TRUE(wait_until([&] { return probe.count(TCP_STATUS_DISCONNECTED) >= 2000; }, 60000));
    // The transport holds its wake descriptor and at most the socket of the attempt under way.
    EXPECT_LE(open_handles(), before + 2);
}

TEST(QTcp, SendUnconnectedReturnsAtOnce)
{
    Probe probe;
    tcQTcpClient link("127.0.0.1", unused_loopback_port(), probe.callbacks());
    const auto start = std::chrono::steady_clock::now();
    const uint8_t frame[6] = {0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00};
    // -1 is the answer while unconnected; the link is still trying a port where nothing listens.
    EXPECT_EQ(link.send_data(frame, 6), -1);
    // Generous: the point is that it does not wait out the 20-second send limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(QTcp, ExchangesBytesAndReconnectsAfterPeerClose)
{
    tcLoopbackServer server;
    Probe probe;
    tcQTcpClient link("127.0.0.1", server.port(), probe.callbacks());
    ASSERT_TRUE(wait_until([&] { return link.is_connected() && server.accepted() == 1; }));

    const std::vector<uint8_t> ping = {0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00};
    EXPECT_EQ(link.send_data(ping.data(), 6), 6);
    ASSERT_TRUE(wait_until([&] { return server.received_size() == 6; }));
    EXPECT_EQ(server.received(), ping);

    // Several messages' worth arrive and are handed over unchanged.
    std::vector<uint8_t> three;
    for (int i = 0; i < 3; ++i)
        three.insert(three.end(), ping.begin(), ping.end());
    // The 18 bytes may reach on_receive in one call or several; the probe joins them, and the
    // comparison shows the transport passes them on unframed.
    ASSERT_TRUE(server.send(three));
    ASSERT_TRUE(wait_until([&] { return probe.bytes().size() == 18; }));
    EXPECT_EQ(probe.bytes(), three);

    // Closing from the server side makes the link report DISCONNECTED and attempt again, which the
    // second accept shows.
    server.drop();
    ASSERT_TRUE(wait_until([&] { return server.accepted() == 2 && link.is_connected(); }));
    const std::vector<int> expected = {TCP_STATUS_CONNECTING, TCP_STATUS_CONNECTED, TCP_STATUS_DISCONNECTED,
                                       TCP_STATUS_CONNECTING, TCP_STATUS_CONNECTED};
    // Statuses may trail is_connected(), so the wait covers all five before the comparison.
    ASSERT_TRUE(wait_until([&] { return probe.status().size() >= expected.size(); }));
    EXPECT_EQ(probe.status(), expected);
}

TEST(QTcp, DestructionWhileConnectedReportsClosedLast)
{
    tcLoopbackServer server;
    Probe probe;
    {
        tcQTcpClient link("127.0.0.1", server.port(), probe.callbacks());
        ASSERT_TRUE(wait_until([&] { return link.is_connected(); }));
    }
    const std::vector<int> expected = {TCP_STATUS_CONNECTING, TCP_STATUS_CONNECTED, TCP_STATUS_CLOSED};
    // Destroying a connected link reports CLOSED last, with no DISCONNECTED before it.
    EXPECT_EQ(probe.status(), expected);
}

TEST(QTcp, DisconnectReportsOnceAndReconnects)
{
    tcLoopbackServer server;
    Probe probe;
    tcQTcpClient link("127.0.0.1", server.port(), probe.callbacks());
    ASSERT_TRUE(wait_until([&] { return link.is_connected() && server.accepted() == 1; }));
    link.disconnect();
    ASSERT_TRUE(wait_until([&] { return server.accepted() == 2 && link.is_connected(); }));
    const std::vector<int> expected = {TCP_STATUS_CONNECTING, TCP_STATUS_CONNECTED, TCP_STATUS_DISCONNECTED,
                                       TCP_STATUS_CONNECTING, TCP_STATUS_CONNECTED};
    EXPECT_EQ(probe.status(), expected);
}

TEST(QTcp, DisconnectWithoutSocketReportsNothing)
{
    Probe probe;
    {
        tcQTcpClient idle("127.0.0.1", unused_loopback_port(), probe.callbacks(), false);
        // The thread was never started, so there is no socket and disconnect() reports nothing;
        // only the destructor's CLOSED appears.
        idle.disconnect();
    }
    EXPECT_EQ(probe.status(), std::vector<int>{TCP_STATUS_CLOSED});
}

TEST(QTcp, LargeSendIsDeliveredWhole)
{
    tcLoopbackServer server;
    Probe probe;
    tcQTcpClient link("127.0.0.1", server.port(), probe.callbacks());
    ASSERT_TRUE(wait_until([&] { return link.is_connected(); }));
    // 200000 bytes is more than the server's 65536-byte receive buffer, so they arrive in several
    // chunks; the i * 7 pattern, cut to a byte, exposes loss or reordering.
    std::vector<uint8_t> data(200000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(link.send_data(data.data(), static_cast<int>(data.size())), static_cast<int>(data.size()));
    ASSERT_TRUE(wait_until([&] { return server.received_size() == data.size(); }));
    EXPECT_EQ(server.received(), data);
}

TEST(QTcp, DisconnectRightAfterAnAttemptSucceedsStillReconnects)
{
    // A disconnect() landing between a successful attempt and the connected flag being raised must not
    // leave a link that calls itself connected with no socket (it would never reconnect).
    struct Racing : tcQTcpClient
    {
        // The thread is started in Racing's own constructor, once the object is a Racing, so the
        // thread calls the try_connect override. The stop_thread call in the destructor ends the
        // thread before the first flag is destroyed.
        Racing(uint16_t port, const tcQTcpCallbacks& cb) : tcQTcpClient("127.0.0.1", port, cb, false)
        {
            start_thread();
        }
        ~Racing() override { stop_thread(); }
        bool try_connect() override
        {
            const bool ok = tcQTcpClient::try_connect();
            // exchange(false) yields true only on its first call, so only the first successful
            // attempt is followed by disconnect().
            if (ok && first.exchange(false))
                disconnect();
            return ok;
        }
        std::atomic<bool> first{true};
    };
    tcLoopbackServer server;
    Probe probe;
    Racing link(server.port(), probe.callbacks());
    ASSERT_TRUE(wait_until([&] { return server.accepted() == 2 && link.is_connected(); }));
    const uint8_t ping[6] = {0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00};
    EXPECT_EQ(link.send_data(ping, 6), 6);
    // The first attempt's CONNECTED never appears: its disconnect lands before the flag is raised,
    // and what follows is DISCONNECTED and a fresh attempt.
    const std::vector<int> expected = {TCP_STATUS_CONNECTING, TCP_STATUS_DISCONNECTED, TCP_STATUS_CONNECTING,
                                       TCP_STATUS_CONNECTED};
    EXPECT_EQ(probe.status(), expected);
}

TEST(QTcp, ReconnectBackOffDoublesUpToTheRetryPeriod)
{
    // A unit that accepts and closes at once, every time: the attempts' starts, counted from the first,
    // are 0, 0.5, 1.5, 3.5 and 7.5 s, so no more than five fall within ten seconds.
    struct Case
    {
        int previous, limit, next;
    };
    // Each case gives the previous pause, the cap and the expected next pause. A pause of 0 starts
    // at 500 and each pause doubles, but the cap wins, as 4000 going to 5000 and 0 going straight
    // to 150 show.
    const Case cases[] = {{0, 5000, 500},     {500, 5000, 1000},  {2000, 5000, 4000},
                          {4000, 5000, 5000}, {5000, 5000, 5000}, {0, 150, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.previous);
        EXPECT_EQ(tcQTcp::next_backoff_ms(c.previous, c.limit), c.next);
    }
    int attempts = 1;
    // Starts land at 500, 1500, 3500 and 7500 ms. The next pause is capped at 5000, which gives
    // 12500, past ten seconds, so attempts stops at 5.
    for (int at = 0, pause = 0; (at += (pause = tcQTcp::next_backoff_ms(pause, 5000))) < 10000;)
        ++attempts;
    EXPECT_LE(attempts, 5);
}

TEST(QTcp, ConnectionsClosedBeforeAnyByteAreRetriedAfterGrowingPauses)
{
    tcLoopbackServer server;
    server.close_at_once(true);
    Probe probe;
    tcQTcpClient link("127.0.0.1", server.port(), probe.callbacks());
    // Four attempt starts give three pauses to check.
    ASSERT_TRUE(wait_until([&] { return probe.count(TCP_STATUS_CONNECTING) >= 4; }));
    std::vector<std::chrono::steady_clock::time_point> starts;
    const auto s = probe.status();
    const auto t = probe.times();
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == TCP_STATUS_CONNECTING)
            starts.push_back(t[i]);
    // Each pause at least the back-off for it (a little under, for clock granularity): 0.5, 1, 2 s.
    int pause = 0;
    for (size_t i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The expected pause for gap i comes from the same next_backoff_ms chain, starting from 0,
        // with kConnectTimeoutMs as the cap.
        pause = tcQTcp::next_backoff_ms(pause, tcQTcp::kConnectTimeoutMs);
        EXPECT_GE(starts[i] - starts[i - 1], std::chrono::milliseconds(pause - 20));
    }
}

TEST(QTcp, ConnectionThatCarriedBytesIsRetriedAtOnceAndEndsTheBackOff)
{
    tcLoopbackServer server;
    server.close_at_once(true);
    Probe probe;
    tcQTcpClient link("127.0.0.1", server.port(), probe.callbacks());
    // One empty connection: the back-off has begun.
    ASSERT_TRUE(wait_until([&] { return probe.count(TCP_STATUS_DISCONNECTED) == 1; }));
    // From here connections are kept open, so the second one stays up and can carry bytes.
    server.close_at_once(false);
    ASSERT_TRUE(wait_until([&] { return link.is_connected() && server.accepted() == 2; }));
    ASSERT_TRUE(server.send({0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00}));
    ASSERT_TRUE(wait_until([&] { return probe.bytes().size() == 6; }));
    // This connection carried six bytes before the drop. The next attempt is therefore made at
    // once, and the back-off begun by the empty first connection ends.
    server.drop();
    ASSERT_TRUE(wait_until([&] { return probe.count(TCP_STATUS_CONNECTING) == 3; }));
    auto s = probe.status();
    const auto t = probe.times();
    // Seven entries run up to the third CONNECTING; cutting there drops any CONNECTED that may
    // follow.
    s.resize(7); // the third connection may be up already
    const std::vector<int> expected = {TCP_STATUS_CONNECTING, TCP_STATUS_CONNECTED, TCP_STATUS_DISCONNECTED,
                                       TCP_STATUS_CONNECTING, TCP_STATUS_CONNECTED, TCP_STATUS_DISCONNECTED,
                                       TCP_STATUS_CONNECTING};
    // Index 5 is the second DISCONNECTED and index 6 the attempt after it, so their gap measures
    // the delay before retrying.
    ASSERT_EQ(s, expected);
    // The next attempt follows the close in about a millisecond; well under the first back-off.
    EXPECT_LT(t[6] - t[5], std::chrono::milliseconds(tcQTcp::kFirstBackoffMs / 2));
}
