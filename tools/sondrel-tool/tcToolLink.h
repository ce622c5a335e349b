// tcToolLink: the console's own link for a sondrel-tool command: connects to a unit, logs in with the
// password's checksum and waits until the unit's first picture (globals, processors, preset directory)
// has arrived; the grabber and pusher then read and store presets exactly as the console does.
#pragma once

#include "link/tcLinkTables.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class tcToolLink
{
public:
    enum Result
    {
        kReady = 0,
        kNoConnection = 2, // no connection, or the unit did not answer in time
        kRejected = 3      // the unit refused the password
    };
    static constexpr int kAnswerLimitMs = 10000;

    // Needs a QCoreApplication.
    tcToolLink();
    ~tcToolLink();
    tcToolLink(const tcToolLink&) = delete;
    tcToolLink& operator=(const tcToolLink&) = delete;

    // Connects, logs in and waits for the picture. The checksum of the password travels, never the text.
    Result open(const std::string& host, uint16_t port, const std::string& password);
    // open, then on failure one line on standard error, "sondrel-tool COMMAND: login rejected" or
    // "sondrel-tool COMMAND: " followed by no_connection.
    Result open_or_report(const char* command, const std::string& host, uint16_t port,
                          const std::string& password, const std::string& no_connection);
    // Ends the link (the receive thread joins).
    void close();

    tcLinkTables& tables() { return m_tables; }
    tcApIface* link() const { return m_link.get(); }

private:
    // Runs the event loop until done() holds, the link drops or the answer limit passes.
    template <typename Pred>
    bool wait_until(Pred done);

    tcLinkTables m_tables;
    std::unique_ptr<tcApIface> m_link;
    uint32_t m_password_crc = 0;
    int m_dropped = 0; // disconnect reports seen
    int m_accepted = 0;
    int m_rejected = 0;
    int m_versions = 0;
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
