// tcLiveSettings: the console's mirror of the unit's processors A to H, each a live parameter set with the
// summary of the preset running on it, plus the processor shown on the main screen.
#pragma once

#include "model/tcPresetSummary.h"
#include "model/tcSettings.h"

#include <memory>
#include <vector>

class tcLiveSettings
{
public:
    static constexpr int kProcessors = 8;

    // Summaries are new and named "Unknown"; every live set forwards its changes, with its own processor
    // index, to callback (typically tcDirtyRouter::settings_changed with the router as user).
    explicit tcLiveSettings(tcSettingsCallback callback = nullptr, void* user = nullptr,
                            int count = kProcessors);
    tcLiveSettings(const tcLiveSettings&) = delete;
    tcLiveSettings& operator=(const tcLiveSettings&) = delete;
    ~tcLiveSettings();

    void set_callback(tcSettingsCallback callback, void* user);

    int count() const { return static_cast<int>(m_entries.size()); }
    // None when i is not below count.
    SETTINGS* set(int i) const;
    tcPresetSummary* summary(int i) const;

    int selected() const { return m_selected; }
    // Answers whether the selection moved; an index not below count keeps the selection.
    bool set_selected(int i);

    // -1 when i is not below count or the live summary already compares equal to summary; otherwise the
    // summary is copied in (summary copy), its lock set to 0, and the answer is 0.
    int update_summary(int i, const tcPresetSummary& summary);
    // -1 when i is not below count.
    int copy_summary(int i, tcPresetSummary& out) const;

private:
    static void forward(void* self, uint16_t id, int processor, int source);

    struct Entry
    {
        std::unique_ptr<tcPresetSummary> summary;
        std::unique_ptr<SETTINGS> settings;
    };
    std::vector<Entry> m_entries;
    uint16_t m_selected = 0;
    tcSettingsCallback m_callback;
    void* m_user;
};
