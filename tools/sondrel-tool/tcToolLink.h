// tcToolLink: a sondrel-tool command's login session with a unit, the console core's own (tcLoginSession)
// over tables of the command's own: once open, the unit's first picture (globals, processors, preset
// directory) has arrived, and the grabber, pusher and core operations work exactly as in the console.
#pragma once

#include "core/tcLoginSession.h"
#include "link/tcLinkTables.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class tcToolLink
{
public:
    using Result = tcLoginSession::Result;
    static constexpr Result kReady = tcLoginSession::kReady;
    static constexpr Result kNoConnection = tcLoginSession::kNoConnection;
    static constexpr Result kRejected = tcLoginSession::kRejected;

    // Needs a QCoreApplication.
    tcToolLink();

    // Connects, logs in with the password's checksum and waits for the picture.
    Result open(const std::string& host, uint16_t port, const std::string& password);
    // open, then on failure one line on standard error, "sondrel-tool COMMAND: login rejected" or
    // "sondrel-tool COMMAND: " followed by no_connection.
    Result open_or_report(const char* command, const std::string& host, uint16_t port,
                          const std::string& password, const std::string& no_connection);
    // Ends the link (the receive thread joins).
    void close() { m_session.close(); }

    tcLinkTables& tables() { return m_tables; }
    tcApIface* link() const { return m_session.link(); }
    // The unit as the core's operations reach it.
    tcUnitPort port() { return m_session.port(); }

private:
    tcLinkTables m_tables;
    tcLoginSession m_session{m_tables};
};

// "ADDR" or "ADDR:PORT" (port 55901 unless given): 0, or -1 for a bad port.
int parse_unit_address(const std::string& text, std::string& host, uint16_t& port);

// The arguments of a command that talks to a unit: plain operands in order, "--password TEXT" and the
// named flags (each set when present). False when anything else starts with "-".
bool parse_unit_command(const std::vector<std::string>& args, std::vector<std::string>& operands,
                        std::string& password,
                        std::initializer_list<std::pair<const char*, bool*>> flags = {});

// Progress of a long command on standard error, one rewritten line, shown only on a terminal.
class tcToolProgress
{
public:
    tcToolProgress();
    ~tcToolProgress();
    void show(int index, int count, const QString& text);

private:
    bool m_terminal;
    bool m_shown = false;
};
