// Running sondrel-tool as a process, and a logged-in link to a stand-in unit for setting it up and
// looking at it.
#pragma once

#include "link/tcLinkMirror.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

struct tcToolRun
{
    int code;
    QByteArray out;
    QByteArray err;
};

inline tcToolRun run_tool(const QStringList& args, const QByteArray& input = {})
{
    QProcess p;
    p.start(SONDREL_TOOL, args);
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// A stand-in unit on its own loopback address, and the test's own logged-in link to it. The unit takes
// one console at a time: close() before a tool connects, open() again to look.
class tcLinkedUnit
{
public:
    tcLinkedUnit()
    {
        QObject::connect(
            &mirror.hub, &tcLinkHub::sig_link_status, &mirror.hub,
            [this](int status) {
                if (status == TCP_STATUS_CONNECTED && link)
                    link->send_connect(0);
            },
            Qt::QueuedConnection);
        QObject::connect(&mirror.hub, &tcLinkHub::sig_connect_accepted, &mirror.hub, [this] { ++accepted; });
        QObject::connect(&mirror.hub, &tcLinkHub::sig_recv_version, &mirror.hub, [this] { ++versions; });
    }
    ~tcLinkedUnit()
    {
        close();
        unit.stop();
    }

    // Starts the unit on ip (a free port) and opens the link.
    bool start(const std::string& ip, const std::vector<std::string>& extra, std::string& error)
    {
        std::vector<std::string> args = {"--listen", ip};
        args.insert(args.end(), extra.begin(), extra.end());
        if (!unit.start(std::string(SONDREL_STAGE_DIR) + "/sondrel-unit", args, error))
            return false;
        m_ip = ip;
        if (!open())
            return error = "no login or no picture", false;
        return true;
    }
    // Connects and logs in (again on every connection the transport makes), then waits for the picture:
    // the version answer comes after it on the same stream.
    bool open()
    {
        close();
        accepted = versions = 0;
        mirror.directory.clear(0, tcPresetDirectory::kSlots);
        link = std::make_unique<tcApIface>(m_ip.c_str(), unit.port(), tcQTcpCallbacks{}, mirror.context());
        mirror.link = link.get();
        if (!wait_for_event([&] { return accepted > 0; }))
            return false;
        link->request_version();
        return wait_for_event([&] { return versions > 0; });
    }
    void close()
    {
        mirror.link = nullptr;
        link.reset();
    }
    QString address() const { return QString("%1:%2").arg(QString::fromStdString(m_ip)).arg(unit.port()); }

    tcUnitProcess unit;
    tcLinkMirror mirror;
    std::unique_ptr<tcApIface> link;
    int accepted = 0;
    int versions = 0;

private:
    std::string m_ip;
};
