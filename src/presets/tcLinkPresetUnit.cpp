// Factory packages' access to the unit through the link's grabber and pusher.
#include "presets/tcLinkPresetUnit.h"

#include "link/tcApIface.h"
#include "presets/tcPresetContext.h"

#include <QWidget>

// The wait cursor lasts as long as this object; a null widget makes it do nothing.
tcWaitCursor::tcWaitCursor(QWidget* widget) : m_widget(widget)
{
    if (m_widget)
        m_widget->setCursor(Qt::WaitCursor);
}

tcWaitCursor::~tcWaitCursor()
{
    // The cursor is set back to the arrow, not to whatever cursor the widget had before.
    if (m_widget)
        m_widget->setCursor(Qt::ArrowCursor);
}

bool tcLinkPresetUnit::is_online() const
{
    return tcPresetContext::unit_online(m_ctx);
}

const tcPresetDirectory& tcLinkPresetUnit::directory() const
{
    return tcPresetContext::directory(m_ctx);
}

int tcLinkPresetUnit::fetch_preset(int slot, tcSettings& set)
{
    // The slot is checked before it is cast to uint8_t. An out-of-range slot returns -1 without
    // any link traffic.
    if (slot < 0 || slot >= tcPresetDirectory::kSlots)
        return -1;
    // The wait cursor stays up for the whole grab.
    tcWaitCursor wait(m_cursor);
    return m_ctx.tables->grabber.grab_preset(static_cast<uint8_t>(slot), &set);
}

int tcLinkPresetUnit::push_preset(int slot, const tcPresetSummary& summary, const tcSettings& set)
{
    if (slot < 0 || slot >= tcPresetDirectory::kSlots)
        return -1;
    tcWaitCursor wait(m_cursor);
    return m_ctx.tables->pusher.push_preset(static_cast<uint8_t>(slot), set, summary);
}

void tcLinkPresetUnit::send_lock(int slot, int state)
{
    // With no link or an invalid slot nothing is sent and nothing is reported. The state is cast
    // to uint8_t.
    if (m_ctx.link && slot >= 0 && slot < tcPresetDirectory::kSlots)
        m_ctx.link->send_preset_lock(static_cast<uint8_t>(slot), static_cast<uint8_t>(state));
}

void tcLinkPresetUnit::summary_changed()
{
    // The announcement is left to tcPresetContext, so it goes out the same way as its other
    // summary changes.
    tcPresetContext::announce_summary_changed(m_ctx);
}
