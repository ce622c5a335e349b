// Live settings: the eight processor sets and their summaries.
#include "model/tcLiveSettings.h"

tcLiveSettings::tcLiveSettings(tcSettingsCallback callback, void* user, int count)
    : m_callback(callback), m_user(user)
{
    m_entries.resize(count > 0 ? static_cast<size_t>(count) : 0);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        m_entries[i].summary = std::make_unique<tcPresetSummary>();
        m_entries[i].summary->set_name("Unknown");
        m_entries[i].settings =
            std::make_unique<SETTINGS>(&tcLiveSettings::forward, this, static_cast<int>(i));
    }
}

tcLiveSettings::~tcLiveSettings() = default;

void tcLiveSettings::set_callback(tcSettingsCallback callback, void* user)
{
    // Under the parameter lock, so a change running on the receive thread sees either the old pair or the
    // new.
    tcMutexLocker hold(tcSettings::param_lock());
    m_callback = callback;
    m_user = user;
}

void tcLiveSettings::forward(void* self, uint16_t id, int processor, int source)
{
    auto* live = static_cast<tcLiveSettings*>(self);
    if (live->m_callback)
        live->m_callback(live->m_user, id, processor, source);
}

SETTINGS* tcLiveSettings::set(int i) const
{
    return i >= 0 && i < count() ? m_entries[i].settings.get() : nullptr;
}

tcPresetSummary* tcLiveSettings::summary(int i) const
{
    return i >= 0 && i < count() ? m_entries[i].summary.get() : nullptr;
}

bool tcLiveSettings::set_selected(int i)
{
    if (i < 0 || i >= count() || i == m_selected)
        return false;
    m_selected = static_cast<uint16_t>(i);
    return true;
}

int tcLiveSettings::update_summary(int i, const tcPresetSummary& summary)
{
    tcPresetSummary* live = this->summary(i);
    if (!live)
        return -1;
    // The receive thread offers summaries while the GUI thread copies them out; the parameter lock keeps
    // each side from seeing half a summary.
    tcMutexLocker hold(tcSettings::param_lock());
    if (live->same_as(summary))
        return -1;
    live->copy_from(summary);
    live->lock = kLockNone;
    return 0;
}

int tcLiveSettings::copy_summary(int i, tcPresetSummary& out) const
{
    const tcPresetSummary* live = summary(i);
    if (!live)
        return -1;
    tcMutexLocker hold(tcSettings::param_lock());
    out = *live;
    return 0;
}
