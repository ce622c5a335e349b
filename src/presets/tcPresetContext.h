// What the preset library reads from the application context, in one place: the current processor, whether
// the unit is reachable, the mode flags, the favorites and package folders, and the change announcements.
#pragma once

#include "core/tcAppContext.h"

class tcInstalledPackages;
class tcPresetDirectory;

namespace tcPresetContext {
// The processor selected on the main screen (0 .. 7).
int current_processor(const tcAppContext& ctx);
// Logged in to the unit and the link still connected: requests reach the unit.
bool unit_online(const tcAppContext& ctx);
// "FACTORY"/"TECH" as the store holds it now (technician checks read it again each time).
bool tech_mode_now(const tcAppContext& ctx);
// "FACTORY"/"ZEPHAN" as the store holds it now.
bool factory_mode_now(const tcAppContext& ctx);
tcPresetDirectory& directory(tcAppContext& ctx);
// The installed package list over the context's store and favorites folder.
tcInstalledPackages installed_packages(const tcAppContext& ctx);
// The unit's preset list changed or was asked to change: everything showing it refills (the main window
// forwards the hub's signal as its own sig_summary_changed).
void announce_summary_changed(tcAppContext& ctx);
} // namespace tcPresetContext
