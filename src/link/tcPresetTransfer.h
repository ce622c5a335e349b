// The data side of preset transfer: tcPresetGrabber reads one preset from the unit, tcPresetPusher stores
// one, each waiting for the unit without blocking the GUI thread's event loop.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QEventLoop;
class SETTINGS;
class tcApIface;
class tcSettings;
struct tcPresetSummary;

// Shared by grabber and pusher: the done flag and awaited slot that the receive handlers write, and the
// wait. The waiter sleeps in a local event loop (the GUI keeps painting) that a queued call from the
// receive thread ends; it never spins.
class tcTransferWait : public QObject
{
public:
    static constexpr uint8_t kNoSlot = 255;
    // A preset part or the summary echo not arriving within this time ends the wait as a failure, so a
    // silent unit cannot hold a modal progress dialog for ever.
    static constexpr int kReplyLimitMs = 10000;

    explicit tcTransferWait(QObject* parent = nullptr);
    ~tcTransferWait() override;

    // Where the current link is found (the application's link pointer); none means off line.
    void set_link_source(std::function<tcApIface*()> source) { m_link_source = std::move(source); }
    void set_reply_limit_ms(int ms) { m_reply_limit_ms = ms; }

    // Why the last read or store failed, for the operator's message.
    enum class Failure
    {
        kNone,     // it succeeded
        kLinkLost, // no link, or the link went down during the wait
        kNoAnswer  // the link stayed up but the answer did not come within the time limit
    };
    Failure last_failure() const { return m_failure; }

    bool done() const { return m_done.load(std::memory_order_acquire); }
    uint8_t awaited() const { return m_awaited.load(std::memory_order_acquire); }

    // Any thread. Raises done (release order: values stored before it are seen by the waiter) and wakes
    // the waiter. The main window calls it on a disconnect so a running wait ends; on its own it ends the
    // wait as a failure (such a release may reach a wait that began after the drop, on a new connection).
    void set_done();
    // Receive thread: the awaited preset or echo is complete. Raises done; the wait succeeds.
    void complete();
    // Any thread: a part of the awaited preset arrived; the time limit starts afresh.
    void note_progress();
    // Any thread: the waiter looks at the link and the flag again (link status changes call it).
    void wake();

protected:
    tcApIface* link() const;
    bool link_up() const;
    // Lowers done, sets the awaited slot and notes the link's connection; the GUI thread does this
    // before the request goes out.
    void begin(uint8_t slot);
    void end() { m_awaited.store(kNoSlot, std::memory_order_release); }
    // Runs the event loop until done rises, the link goes down or the time limit passes without
    // progress. True only when the answer completed while the connection of begin() stayed up throughout;
    // last_failure() tells why not.
    bool wait_for_done();
    void set_failure(Failure failure) { m_failure = failure; }

private:
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_completed{false}; // raised only by the handlers, for the wait that is running
    std::atomic<uint8_t> m_awaited{kNoSlot};
    std::atomic<int> m_progress{0};
    uint32_t m_generation = 0;    // the link's connection when the wait began
    QEventLoop* m_loop = nullptr; // the running wait, GUI thread only
    std::function<tcApIface*()> m_link_source;
    int m_reply_limit_ms = kReplyLimitMs;
    Failure m_failure = Failure::kNone; // GUI thread only
};

class tcPresetGrabber : public tcTransferWait
{
public:
    explicit tcPresetGrabber(QObject* parent = nullptr);
    ~tcPresetGrabber() override;

    // Asks the unit for preset `slot` and waits for all its parts. 0: the whole preset arrived; it is in
    // settings() and, when `out` is given, copied there. -1: slot 255, link down at the start or during
    // the wait, or no answer in time; callers skip that preset. The caller shows the wait cursor.
    int grab_preset(uint8_t slot, tcSettings* out = nullptr);

    // Receive thread (under the parameter lock of each by-id call): where the parts are written.
    SETTINGS& settings() { return *m_settings; }

private:
    std::unique_ptr<SETTINGS> m_settings;
};

class tcPresetPusher : public tcTransferWait
{
public:
    using tcTransferWait::tcTransferWait;

    // Sends the preset's parts and its summary to `slot` and waits for the unit to echo that slot's
    // summary. 0 when the echo arrived; -1 for a slot above 79 (255 included), a link that is down, or
    // an echo that did not come (the unit may lack the preset).
    int push_preset(uint8_t slot, const tcSettings& set, const tcPresetSummary& summary);
};
