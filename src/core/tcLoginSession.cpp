// The login session with a unit.
#include "core/tcLoginSession.h"

#include "link/tcApIface.h"
#include "link/tcLinkTables.h"

#include <QEventLoop>
#include <QTimer>

namespace {
// Runs the event loop until done() holds or the answer limit passes; every hub signal ends one turn.
template <typename Pred>
bool wait_for_hub(tcLinkHub& hub, int limit_ms, Pred done)
{
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto wake = [&loop] { loop.quit(); };
    const auto q = Qt::QueuedConnection;
    // Queued, these wakes run from the loop after any queued handler connected earlier to the same
    // signal, such as the counters in open(), so done() already sees the new counts when the loop
    // quits.
    QMetaObject::Connection c[] = {QObject::connect(&hub, &tcLinkHub::sig_link_status, &loop, wake, q),
                                   QObject::connect(&hub, &tcLinkHub::sig_connect_accepted, &loop, wake, q),
                                   QObject::connect(&hub, &tcLinkHub::sig_connect_rejected, &loop, wake, q),
                                   QObject::connect(&hub, &tcLinkHub::sig_recv_version, &loop, wake, q)};
    limit.start(limit_ms);
    // Checked before the first turn: a condition that already holds returns without running the
    // loop.
    bool ok = done();
    // The single-shot timer is inactive once it has fired, so a timeout ends the wait with done()
    // false.
    while (!ok && limit.isActive()) {
        loop.exec();
        ok = done();
    }
    for (auto& connection : c)
        QObject::disconnect(connection);
    return ok;
}
} // namespace

tcLoginSession::tcLoginSession(tcLinkTables& tables) : m_tables(tables)
{
    // The grabber and pusher ask for the link on each use, so they get whatever link() gives at
    // that moment rather than a link fixed now.
    m_tables.grabber.set_link_source([this] { return link(); });
    m_tables.pusher.set_link_source([this] { return link(); });
}

tcLoginSession::~tcLoginSession()
{
    close();
}

void tcLoginSession::start(const QString& host, uint16_t port, const tcQTcpCallbacks& callbacks)
{
    // The published pointer is cleared before the old link is destroyed and set only after the new
    // one is built, so a reader of it never gets a destroyed link.
    m_published.store(nullptr, std::memory_order_release);
    m_accepted = false;
    m_link.reset();
    m_link = std::make_unique<tcApIface>(host.toLatin1().constData(), port, callbacks, m_tables.context());
    m_published.store(m_link.get(), std::memory_order_release);
}

void tcLoginSession::close()
{
    m_published.store(nullptr, std::memory_order_release);
    m_accepted = false;
    // Resetting m_script drops the handlers made in open(), so no login goes out on a later
    // connection.
    m_link.reset();
    m_script.reset();
}

void tcLoginSession::send_login(uint32_t checksum)
{
    if (tcApIface* l = link())
        l->send_connect(checksum);
}

uint32_t tcLoginSession::note_accepted()
{
    tcApIface* l = link();
    m_accepted = l != nullptr;
    m_accepted_generation = l ? l->generation() : 0;
    return m_accepted_generation;
}

bool tcLoginSession::logged_in() const
{
    tcApIface* l = link();
    // A reconnect gives the link a new generation, so this stays false until the next acceptance
    // is noted for it.
    return m_accepted && l && l->is_connected() && l->generation() == m_accepted_generation;
}

tcLoginSession::Result tcLoginSession::open(const QString& host, uint16_t port, uint32_t checksum)
{
    // close() first removes a previous session's handlers and link.
    close();
    // Lives until close(): the login goes out again on every connection the transport makes.
    m_script = std::make_unique<QObject>();
    m_counts = {};
    tcLinkHub& hub = m_tables.hub;
    const auto q = Qt::QueuedConnection;
    QObject::connect(
        &hub, &tcLinkHub::sig_link_status, m_script.get(),
        [this, checksum](int status) {
            if (status == TCP_STATUS_CONNECTED)
                send_login(checksum);
            else if (status == TCP_STATUS_DISCONNECTED)
                ++m_counts.dropped;
        },
        q);
    QObject::connect(
        &hub, &tcLinkHub::sig_connect_accepted, m_script.get(),
        [this] {
            ++m_counts.accepted;
            note_accepted();
        },
        q);
    QObject::connect(
        &hub, &tcLinkHub::sig_connect_rejected, m_script.get(), [this] { ++m_counts.rejected; }, q);
    QObject::connect(
        &hub, &tcLinkHub::sig_recv_version, m_script.get(), [this] { ++m_counts.versions; }, q);
    start(host, port);
    const Counts& n = m_counts;
    // Waits for the login reply. A timeout gives kNoConnection, and a rejection wins over an
    // acceptance counted in the same wait.
    if (!wait_for_hub(hub, kAnswerLimitMs, [&] { return n.accepted > 0 || n.rejected > 0; }))
        return kNoConnection;
    if (n.rejected > 0)
        return kRejected;
    // The unit sends its picture right after the login reply; the answer to a version request comes after
    // it on the same stream, so once it is here the directory is complete.
    const int drops = n.dropped;
    const int seen = n.versions;
    link()->request_version();
    if (!wait_for_hub(hub, kAnswerLimitMs, [&] { return n.versions > seen || n.dropped > drops; }) ||
        n.dropped > drops)
        return kNoConnection;
    return kReady;
}

tcUnitPort tcLoginSession::port()
{
    // Each call through the port asks this session again for the link and for the logged-in state.
    return tcUnitPort(
        m_tables, [this] { return link(); }, [this] { return logged_in(); });
}
