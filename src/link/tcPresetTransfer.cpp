// Preset grabber and pusher: request, wait in a local event loop, result.
#include "link/tcPresetTransfer.h"

#include "link/tcApIface.h"
#include "model/tcSettings.h"

#include <QDebug>
#include <QEventLoop>
#include <QTimer>

tcTransferWait::tcTransferWait(QObject* parent) : QObject(parent)
{}

tcTransferWait::~tcTransferWait() = default;

tcApIface* tcTransferWait::link() const
{
    // Without a link source set, the wait treats the link as absent.
    return m_link_source ? m_link_source() : nullptr;
}

bool tcTransferWait::link_up() const
{
    tcApIface* l = link();
    // A reconnect after begin() gives a new generation, so the wait counts the link as down even
    // if a newer connection is up.
    return l && l->is_connected() && l->generation() == m_generation;
}

void tcTransferWait::begin(uint8_t slot)
{
    // Both flags drop before the new slot is stored, so raises left from an earlier wait are
    // cleared before this slot can be matched.
    m_completed.store(false, std::memory_order_release);
    m_done.store(false, std::memory_order_release);
    m_awaited.store(slot, std::memory_order_release);
    tcApIface* l = link();
    // With no link, generation 0 is kept and link_up() stays false anyway.
    m_generation = l ? l->generation() : 0;
}

void tcTransferWait::set_done()
{
    m_done.store(true, std::memory_order_release);
    wake();
}

void tcTransferWait::complete()
{
    // Completed rises before done, so a waiter that sees done also sees completed.
    m_completed.store(true, std::memory_order_release);
    set_done();
}

void tcTransferWait::note_progress()
{
    m_progress.fetch_add(1, std::memory_order_acq_rel);
    wake();
}

void tcTransferWait::wake()
{
    // Runs on this object's (the GUI) thread; dropped by Qt if the object is gone by then.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // With no wait running, m_loop is null and the queued wake does nothing.
            if (m_loop)
                m_loop->quit();
        },
        Qt::QueuedConnection);
}

bool tcTransferWait::wait_for_done()
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    m_loop = &loop;
    int seen = m_progress.load(std::memory_order_acquire);
    limit.start(m_reply_limit_ms);
    bool timed_out = false;
    // Each wake or timer expiry ends exec(), so done, the link and the progress counter are
    // checked again.
    while (!done() && link_up()) {
        loop.exec();
        const int now = m_progress.load(std::memory_order_acquire);
        // Progress restarts the limit: with 10000 ms, a part arriving at 9 s gives a fresh 10 s.
        if (now != seen) {
            seen = now;
            limit.start(m_reply_limit_ms);
        } else if (!limit.isActive() && !done()) {
            timed_out = true;
            break;
        }
    }
    m_loop = nullptr;
    const bool ok = m_completed.load(std::memory_order_acquire) && !timed_out && link_up();
    // Done raised by set_done() without complete() leaves ok false and not timed out, so it
    // reports kLinkLost.
    m_failure = ok ? Failure::kNone : timed_out && link_up() ? Failure::kNoAnswer : Failure::kLinkLost;
    return ok;
}

tcPresetGrabber::tcPresetGrabber(QObject* parent) : tcTransferWait(parent), m_settings(new SETTINGS())
{}

tcPresetGrabber::~tcPresetGrabber() = default;

int tcPresetGrabber::grab_preset(uint8_t slot, tcSettings* out)
{
    if (slot == kNoSlot)
        return -1;
    qDebug("tcPresetGrabber::grab_preset %d", slot);
    begin(slot);
    bool ok = false;
    // Preset so that an early return with the link down reports kLinkLost.
    set_failure(Failure::kLinkLost);
    if (link_up()) {
        link()->request_preset(slot);
        ok = wait_for_done();
    }
    // Runs on every path, so awaited() shows no slot once the wait is over.
    end();
    if (!ok)
        return -1;
    if (out)
        out->assign_from(*m_settings);
    return 0;
}

int tcPresetPusher::push_preset(uint8_t slot, const tcSettings& set, const tcPresetSummary& summary)
{
    // Slots run 0 to 79; kNoSlot also fails here.
    if (slot >= kPresetSlots)
        return -1;
    qDebug("tcPresetGrabber::grab_preset %d", slot);
    begin(slot);
    bool ok = false;
    set_failure(Failure::kLinkLost);
    if (link_up()) {
        link()->send_preset(slot, set);
        link()->send_preset_summary(slot, summary);
        ok = wait_for_done();
    }
    end();
    return ok ? 0 : -1;
}
