// tcLoginSession: the login session with one unit, the same for the console and sondrel-tool: the link
// over the caller's tables, the login with the password's checksum, the connection the unit accepted it
// on, and for scripts the whole wait until the unit's first picture (globals, processors, preset
// directory) has arrived. The console's connection lifecycle drives the same steps from its own signals.
#pragma once

#include "core/tcUnitPort.h"
#include "link/tcQTcp.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>

class tcApIface;
struct tcLinkTables;

class tcLoginSession
{
public:
    enum Result
    {
        kReady = 0,
        kNoConnection = 2, // no connection, or the unit did not answer in time
        kRejected = 3      // the unit refused the password
    };
    static constexpr int kAnswerLimitMs = 10000;

    // The tables the link mirrors into outlive the session; their grabber and pusher find this session's
    // link.
    explicit tcLoginSession(tcLinkTables& tables);
    ~tcLoginSession(); // closes
    tcLoginSession(const tcLoginSession&) = delete;
    tcLoginSession& operator=(const tcLoginSession&) = delete;

    // Creates the link to host:port; connecting starts at once on the link's own thread. callbacks: the
    // transport's status callback (receive thread) and its user pointer, may be empty.
    void start(const QString& host, uint16_t port, const tcQTcpCallbacks& callbacks = {});
    // Ends the link: link() answers none before its destruction begins (the receive thread joins and
    // reports TCP_STATUS_CLOSED last).
    void close();
    tcApIface* link() const { return m_published.load(std::memory_order_acquire); }

    // The login request with the password's checksum (never the text).
    void send_login(uint32_t checksum);
    // The unit accepted the login on the link's current connection: answers that connection (its
    // generation), which logged_in() compares with.
    uint32_t note_accepted();
    // The connection of the accepted login is still up.
    bool logged_in() const;

    // For scripts (needs a QCoreApplication): start, log in with `checksum` on every connection the
    // transport makes (a unit that turned away a first attempt while an earlier console was still leaving
    // is asked again), wait for the answer, then for the first picture: the unit answers a version
    // request after it on the same stream.
    Result open(const QString& host, uint16_t port, uint32_t checksum);

    // The unit as the core's operations reach it through this session.
    tcUnitPort port();
    tcLinkTables& tables() { return m_tables; }

private:
    tcLinkTables& m_tables;
    std::unique_ptr<tcApIface> m_link;
    std::atomic<tcApIface*> m_published{nullptr};
    uint32_t m_accepted_generation = 0;
    bool m_accepted = false;
    // open(): the script's login on every connection and what it counts.
    struct Counts
    {
        int accepted = 0, rejected = 0, versions = 0, dropped = 0;
    };
    std::unique_ptr<QObject> m_script;
    Counts m_counts;
};
