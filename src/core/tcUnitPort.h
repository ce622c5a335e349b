// tcUnitPort: the unit as the console core's operations reach it: the preset directory as the unit last
// reported it, reads and stores that wait for the unit, the requests that do not wait, and whether a unit
// is logged in right now. The console makes one over its context, sondrel-tool over its login session;
// underneath both are the same link tables, grabber and pusher.
#pragma once

#include "link/tcPresetTransfer.h"
#include "storage/tcFactoryPackage.h"

#include <QByteArray>

#include <functional>

class tcApIface;
struct tcLinkTables;

class tcUnitPort : public tcPresetUnit
{
public:
    // link: the link of the moment (none: off line); logged_in: a unit accepted the login on it and the
    // connection of that login is still up.
    tcUnitPort(tcLinkTables& tables, std::function<tcApIface*()> link, std::function<bool()> logged_in);

    // tcPresetUnit
    bool is_online() const override;
    const tcPresetDirectory& directory() const override;
    int fetch_preset(int slot, tcSettings& set) override;
    int push_preset(int slot, const tcPresetSummary& summary, const tcSettings& set) override;
    void send_lock(int slot, int state) override;
    void summary_changed() override;

    // Requests that the unit answers with a new summary, not waited for.
    void send_delete(int slot);
    void send_rename(int slot, const QByteArray& name);
    void send_recall(int processor, int slot);

    // Why the last fetch or push failed (the link lost, or no answer in time).
    tcTransferWait::Failure last_fetch_failure() const;
    tcTransferWait::Failure last_push_failure() const;

    // Called with true before the unit is waited for and false after (the console's wait cursor).
    std::function<void(bool waiting)> on_wait;

    tcLinkTables& tables() { return m_tables; }

private:
    tcApIface* link() const { return m_link ? m_link() : nullptr; }
    void waiting(bool on) const
    {
        if (on_wait)
            on_wait(on);
    }

    tcLinkTables& m_tables;
    std::function<tcApIface*()> m_link;
    std::function<bool()> m_logged_in;
};
