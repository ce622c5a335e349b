// A logged-in link for sondrel-tool commands, and their terminal progress line.
#include "tcToolLink.h"

#include "tcToolCommands.h"

#include "base/tcCrc32.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

tcToolLink::tcToolLink()
{
    // The grabber's and pusher's debug lines would bury the progress line and the command's own messages.
    QLoggingCategory::setFilterRules("default.debug=false");
    m_tables.grabber.set_link_source([this] { return m_link.get(); });
    m_tables.pusher.set_link_source([this] { return m_link.get(); });
    tcLinkHub& hub = m_tables.hub;
    QObject::connect(
        &hub, &tcLinkHub::sig_link_status, &hub,
        [this](int status) {
            if (status == TCP_STATUS_CONNECTED && m_link)
                m_link->send_connect(m_password_crc);
            else if (status == TCP_STATUS_DISCONNECTED)
                ++m_dropped;
        },
        Qt::QueuedConnection);
    QObject::connect(
        &hub, &tcLinkHub::sig_connect_accepted, &hub, [this] { ++m_accepted; }, Qt::QueuedConnection);
    QObject::connect(
        &hub, &tcLinkHub::sig_connect_rejected, &hub, [this] { ++m_rejected; }, Qt::QueuedConnection);
    QObject::connect(
        &hub, &tcLinkHub::sig_recv_version, &hub, [this] { ++m_versions; }, Qt::QueuedConnection);
}

tcToolLink::~tcToolLink()
{
    close();
}

void tcToolLink::close()
{
    m_link.reset();
}

template <typename Pred>
bool tcToolLink::wait_until(Pred done)
{
    // Every counter above changes in a queued call, which ends one exec() of the loop below.
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    auto wake = [&loop] { loop.quit(); };
    tcLinkHub& hub = m_tables.hub;
    QMetaObject::Connection c[] = {
        QObject::connect(&hub, &tcLinkHub::sig_link_status, &loop, wake, Qt::QueuedConnection),
        QObject::connect(&hub, &tcLinkHub::sig_connect_accepted, &loop, wake, Qt::QueuedConnection),
        QObject::connect(&hub, &tcLinkHub::sig_connect_rejected, &loop, wake, Qt::QueuedConnection),
        QObject::connect(&hub, &tcLinkHub::sig_recv_version, &loop, wake, Qt::QueuedConnection)};
    limit.start(kAnswerLimitMs);
    bool ok = done();
    while (!ok && limit.isActive()) {
        loop.exec();
        ok = done();
    }
    for (auto& connection : c)
        QObject::disconnect(connection);
    return ok;
}

tcToolLink::Result tcToolLink::open(const std::string& host, uint16_t port, const std::string& password)
{
    close();
    m_password_crc = crc32_of(password.data(), password.size());
    // The login goes out on every connection the transport makes (it reconnects by itself), so a unit that
    // turned away a first attempt while an earlier console was still leaving is asked again.
    m_link = std::make_unique<tcApIface>(host.c_str(), port, tcQTcpCallbacks{}, m_tables.context());
    if (!wait_until([this] { return m_accepted > 0 || m_rejected > 0; }))
        return kNoConnection;
    if (m_rejected > 0)
        return kRejected;
    // The unit sends its picture right after the login reply; the answer to a version request comes after
    // it on the same stream, so once it is here the directory is complete.
    const int drops = m_dropped;
    const int versions = m_versions;
    m_link->request_version();
    if (!wait_until([&] { return m_versions > versions || m_dropped > drops; }) || m_dropped > drops)
        return kNoConnection;
    return kReady;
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
        long p = std::strtol(text.c_str() + colon + 1, &end, 10);
        if (*end || p < 1 || p > 65535)
            return -1;
        port = static_cast<uint16_t>(p);
        host.resize(colon);
    }
    return host.empty() ? -1 : 0;
}

bool parse_unit_command(const std::vector<std::string>& args, std::vector<std::string>& operands,
                        std::string& password, std::initializer_list<std::pair<const char*, bool*>> flags)
{
    bool good = true;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--password" && i + 1 < args.size()) {
            password = args[++i];
            continue;
        }
        if (!args[i].empty() && args[i][0] != '-') {
            operands.push_back(args[i]);
            continue;
        }
        bool known = false;
        for (const auto& [name, on] : flags)
            if (args[i] == name)
                known = *on = true;
        good = good && known;
    }
    return good;
}

tcToolProgress::tcToolProgress() : m_terminal(::isatty(STDERR_FILENO) == 1)
{}

tcToolProgress::~tcToolProgress()
{
    if (m_shown)
        std::fprintf(stderr, "\n");
}

void tcToolProgress::show(int index, int count, const QString& text)
{
    if (!m_terminal)
        return;
    const int percent = count > 0 ? index * 100 / count : 0;
    std::fprintf(stderr, "\r%3d%% %d/%d %-42s", percent, index, count,
                 printable(text.toLocal8Bit().toStdString()).c_str());
    std::fflush(stderr);
    m_shown = true;
}
