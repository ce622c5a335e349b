// The TCP transport to the unit: a client socket that keeps connecting while the object lives, a
// receive thread that hands every received chunk to a callback, link-state reports and a bounded send.
#pragma once

#include <QRecursiveMutex>
#include <QThread>

#include <atomic>
#include <cstdint>

enum
{
    TCP_STATUS_DISCONNECTED = 0, // an open socket was shut down and closed, or an attempt failed
    TCP_STATUS_CONNECTED = 1,
    TCP_STATUS_CONNECTING = 2,
    TCP_STATUS_CLOSED = 3 // the transport object is being destroyed; always the last report
};

// Callbacks run on the receive thread (and, for a failed send or destruction, on the caller's
// thread); receivers forward them as queued signals. Either function may be null.
struct tcQTcpCallbacks
{
    void* user = nullptr;
    void (*on_receive)(void* user, const uint8_t* bytes, int count) = nullptr;
    void (*on_status)(void* user, int status) = nullptr;
};

class tcQTcp;

class tcQTcpThrd : public QThread
{
public:
    explicit tcQTcpThrd(tcQTcp* owner) : m_owner(owner) {}

protected:
    void run() override;

private:
    tcQTcp* m_owner; // uses, does not own
};

class tcQTcp
{
public:
    static constexpr int kRecvBufferSize = 8192;
    static constexpr int kSocketBufferSize = 8192;
    static constexpr int kConnectTimeoutMs = 5000;
    static constexpr int kRecvWaitMs = 5000;
    static constexpr int kSendLimitMs = 20000;

    tcQTcp(uint16_t port, const tcQTcpCallbacks& callbacks);
    virtual ~tcQTcp();
    tcQTcp(const tcQTcp&) = delete;
    tcQTcp& operator=(const tcQTcp&) = delete;

    // One connect attempt on the receive thread; true when the connection is established.
    virtual bool try_connect() = 0;

    // Sends the whole buffer within 20 seconds; returns the bytes sent or -1 (not connected, send
    // error). Waits for the socket to take more bytes instead of spinning.
    int send_data(const uint8_t* buffer, int length);
    // Closes an open socket and reports TCP_STATUS_DISCONNECTED; the receive thread reconnects.
    void disconnect();

    bool is_connected() const { return m_connected.load(std::memory_order_acquire); }
    // Changes with every new socket: a waiter that sees another value knows the link dropped meanwhile,
    // even if it is connected again.
    uint32_t generation() const { return m_generation.load(std::memory_order_acquire); }
    uint16_t port() const { return m_port; }

    // Least time from the start of one failed connect attempt to the start of the next. The unit
    // may refuse at once; without this pause the thread would retry every millisecond.
    void set_retry_period_ms(int ms) { m_retry_period_ms.store(ms); }

    // Pause before reconnecting after the peer closed a connection on which nothing was received (a
    // unit whose console place is taken accepts and closes at once): the first such close waits this
    // long, each further one twice as long, up to the retry period. A connection that carried bytes
    // is followed by a new attempt after 1 ms, and ends the back-off.
    static constexpr int kFirstBackoffMs = 500;
    static int next_backoff_ms(int previous_ms, int limit_ms);

protected:
    // Starts the receive thread. Called by the most-derived constructor once the whole object
    // exists, because the thread calls virtual operations and the receive callback at once.
    void start_thread();
    // Ends the link: stop flag, the socket closed without a report, the thread joined, then
    // TCP_STATUS_CLOSED. Idempotent; every destructor in the chain calls it first, so no callback
    // runs on a half-destroyed object.
    void stop_thread();

    // For try_connect implementations, on the receive thread.
    void report(int status);
    bool stop_requested() const { return m_stop.load(std::memory_order_acquire); }
    // Creates a non-blocking stream socket with the link's options and registers it as the
    // current socket; -1 on failure.
    int open_socket();
    // Waits until fd is ready for `events` or the wake descriptor fires; 1 ready, 0 time-out or
    // stop, -1 error.
    int wait_socket(int fd, short events, int timeout_ms);
    // Under the lock: if a socket is open, clears the connected flag, shuts it down, closes it
    // (or leaves the close to the receive thread when called elsewhere) and optionally reports.
    void close_link(bool report_disconnect);
    int socket_handle() const { return m_socket.load(std::memory_order_acquire); }

private:
    friend class tcQTcpThrd;
    void run_loop();
    void close_retired();
    void wake();
    void drain_wake();
    void set_thread_priority(QThread::Priority p);

    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_connected{false};
    uint16_t m_port;
    std::atomic<int> m_socket{-1};
    uint8_t m_recv_buffer[kRecvBufferSize];
    tcQTcpThrd* m_thread = nullptr; // owned; deleted by stop_thread()
    tcQTcpCallbacks m_callbacks;
    QRecursiveMutex m_lock; // guards the closing of the socket and the handle/flag updates
    // Held for a whole send_data: frames from the GUI thread and the receive thread's meter
    // acknowledgements never interleave on the wire.
    QMutex m_send_lock;

    // Our additions: a socket shut down by another thread is closed by the receive thread (or after
    // it ends), so no thread ever waits on or reads from a handle number that was reused; the
    // generation tells a send that its connection was replaced while it waited.
    int m_retired = -1;
    std::atomic<uint32_t> m_generation{0};
    int m_wake_fd = -1;
    std::atomic<int> m_retry_period_ms{kConnectTimeoutMs};
    QThread::Priority m_priority = QThread::InheritPriority;
    bool m_closed_reported = false;
};

class tcQTcpClient : public tcQTcp
{
public:
    // ip_text: dotted-decimal IPv4 address. With start_now false the creator calls start_thread()
    // itself once it is fully constructed (a subclass that receives bytes does).
    tcQTcpClient(const char* ip_text, uint16_t port, const tcQTcpCallbacks& callbacks, bool start_now = true);
    ~tcQTcpClient() override;

    bool try_connect() override;

    uint32_t address() const { return m_address; } // network order

private:
    uint32_t m_address;
};
