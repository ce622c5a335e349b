// A sondrel-tool command's login session, its unit arguments and its terminal progress line.
#include "tcToolLink.h"

#include "tcToolCommands.h"

#include "base/tcCrc32.h"

#include <QLoggingCategory>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

tcToolLink::tcToolLink()
{
    // The grabber's and pusher's debug lines would bury the progress line and the command's own messages.
    QLoggingCategory::setFilterRules("default.debug=false");
}

tcToolLink::Result tcToolLink::open(const std::string& host, uint16_t port, const std::string& password)
{
    // Only the CRC-32 of the password's bytes reaches the session; the text itself is not passed
    // on.
    return m_session.open(QString::fromStdString(host), port, crc32_of(password.data(), password.size()));
}

tcToolLink::Result tcToolLink::open_or_report(const char* command, const std::string& host, uint16_t port,
                                              const std::string& password, const std::string& no_connection)
{
    const Result opened = open(host, port, password);
    if (opened != kReady)
        std::fprintf(stderr, "sondrel-tool %s: %s\n", command,
                     opened == kRejected ? "login rejected" : no_connection.c_str());
    return opened;
}

int parse_unit_address(const std::string& text, std::string& host, uint16_t& port)
{
    host = text;
    port = kUnitPort;
    const size_t colon = text.find(':');
    if (colon != std::string::npos) {
        char* end = nullptr;
        // A port that is empty ("host:") parses as 0 and fails the range check, and trailing text
        // ("host:80x") leaves *end set. Only the first colon splits, so "a:b:1" is rejected.
        long p = std::strtol(text.c_str() + colon + 1, &end, 10);
        if (*end || p < 1 || p > 65535)
            return -1;
        port = static_cast<uint16_t>(p);
        host.resize(colon);
    }
    // A port alone, as in ":80", leaves an empty host and is rejected.
    return host.empty() ? -1 : 0;
}

bool parse_unit_command(const std::vector<std::string>& args, std::vector<std::string>& operands,
                        std::string& password, std::initializer_list<std::pair<const char*, bool*>> flags)
{
    bool good = true;
    for (size_t i = 0; i < args.size(); ++i) {
        // A "--password" with nothing after it falls through and, matching no flag, makes the
        // result false.
        if (args[i] == "--password" && i + 1 < args.size()) {
            password = args[++i];
            continue;
        }
        // An empty argument is not an operand; it reaches the flag check and counts as unknown.
        if (!args[i].empty() && args[i][0] != '-') {
            operands.push_back(args[i]);
            continue;
        }
        bool known = false;
        for (const auto& [name, on] : flags)
            if (args[i] == name)
                known = *on = true;
        // An unknown option does not stop the loop, so later operands, flags and the password are
        // still collected.
        good = good && known;
    }
    return good;
}

tcToolProgress::tcToolProgress() : m_terminal(::isatty(STDERR_FILENO) == 1)
{}

tcToolProgress::~tcToolProgress()
{
    // The progress line ends with no newline, so this moves later output onto a fresh line.
    if (m_shown)
        std::fprintf(stderr, "\n");
}

void tcToolProgress::show(int index, int count, const QString& text)
{
    if (!m_terminal)
        return;
    // For example, index 7 of count 40 gives 700/40 = 17%. A zero count shows 0% instead of
    // dividing by zero.
    const int percent = count > 0 ? index * 100 / count : 0;
    // "\r" rewrites the same line, and padding the text to 42 columns covers what is left of a
    // longer earlier text.
    std::fprintf(stderr, "\r%3d%% %d/%d %-42s", percent, index, count,
                 printable(text.toLocal8Bit().toStdString()).c_str());
    std::fflush(stderr);
    m_shown = true;
}
