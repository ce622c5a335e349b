// The unit as the core's operations reach it.
#include "core/tcUnitPort.h"

#include "link/tcApIface.h"
#include "link/tcLinkTables.h"

namespace {
// Valid slots run from 0 to kPresetDirectory::kSlots - 1. Every request here that takes a slot
// checks it against this, except send_recall.
bool is_slot(int slot)
{
    return slot >= 0 && slot < tcPresetDirectory::kSlots;
}
} // namespace

tcUnitPort::tcUnitPort(tcLinkTables& tables, std::function<tcApIface*()> link,
                       std::function<bool()> logged_in)
    : m_tables(tables), m_link(std::move(link)), m_logged_in(std::move(logged_in))
{}

bool tcUnitPort::is_online() const
{
    // A port built without a logged_in callback always reads as off line, because the empty
    // std::function short-circuits to false.
    return m_logged_in && m_logged_in();
}

const tcPresetDirectory& tcUnitPort::directory() const
{
    return m_tables.directory;
}

int tcUnitPort::fetch_preset(int slot, tcSettings& set)
{
    // An out-of-range slot returns -1 at once. It never reaches the grabber and never fires
    // on_wait, so no wait cursor flickers.
    if (!is_slot(slot))
        return -1;
    // on_wait(true) and on_wait(false) bracket only the blocking grab. The grabber's return code
    // passes through unchanged.
    waiting(true);
    const int rc = m_tables.grabber.grab_preset(static_cast<uint8_t>(slot), &set);
    waiting(false);
    return rc;
}

int tcUnitPort::push_preset(int slot, const tcPresetSummary& summary, const tcSettings& set)
{
    if (!is_slot(slot))
        return -1;
    waiting(true);
    const int rc = m_tables.pusher.push_preset(static_cast<uint8_t>(slot), set, summary);
    waiting(false);
    return rc;
}

void tcUnitPort::send_lock(int slot, int state)
{
    // The link is asked for afresh on each request. Without a link, or with a bad slot, the
    // request is dropped and the caller is told nothing.
    if (tcApIface* l = link(); l && is_slot(slot))
        l->send_preset_lock(static_cast<uint8_t>(slot), static_cast<uint8_t>(state));
}

void tcUnitPort::send_delete(int slot)
{
    // The delete carries a 16-bit slot and a count of 1, so exactly one slot is deleted per call.
    if (tcApIface* l = link(); l && is_slot(slot))
        l->send_preset_delete(static_cast<uint16_t>(slot), 1);
}

void tcUnitPort::send_rename(int slot, const QByteArray& name)
{
    if (tcApIface* l = link(); l && is_slot(slot))
        l->send_preset_rename(static_cast<uint8_t>(slot), name.constData());
}

void tcUnitPort::send_recall(int processor, int slot)
{
    // The processor and slot go out as 16-bit values whenever a link exists. No slot range test is
    // made here.
    if (tcApIface* l = link())
        l->send_preset_recall(static_cast<uint16_t>(processor), static_cast<uint16_t>(slot));
}

void tcUnitPort::summary_changed()
{
    emit m_tables.hub.sig_summary_changed();
}

tcTransferWait::Failure tcUnitPort::last_fetch_failure() const
{
    // This is the grabber's own record, so it describes the last fetch that reached the grabber. A
    // -1 from a bad slot leaves the earlier failure in place.
    return m_tables.grabber.last_failure();
}

tcTransferWait::Failure tcUnitPort::last_push_failure() const
{
    return m_tables.pusher.last_failure();
}
