// The preset library's view of the application context.
#include "presets/tcPresetContext.h"

#include "core/tcConsoleUnit.h"
#include "storage/tcPresetIndex.h"

namespace tcPresetContext {
int current_processor(const tcAppContext& ctx)
{
    return ctx.live_processor;
}

bool unit_online(const tcAppContext& ctx)
{
    return unit_logged_in(ctx);
}

bool tech_mode_now(const tcAppContext& ctx)
{
    return technician_mode_now(ctx);
}

// The leading :: calls the global function; without it the call would resolve to this function and
// recurse.
bool factory_mode_now(const tcAppContext& ctx)
{
    return ::factory_mode_now(ctx);
}

tcPresetDirectory& directory(tcAppContext& ctx)
{
    return ctx.tables->directory;
}

// A new list is built on each call from the config store and the favorites folder's absolute path.
tcInstalledPackages installed_packages(const tcAppContext& ctx)
{
    return tcInstalledPackages(ctx.config.get(), ctx.folders.favorites.absolutePath());
}

// The signal is emitted through the hub, so every listener refills, not just the preset library.
void announce_summary_changed(tcAppContext& ctx)
{
    emit ctx.tables->hub.sig_summary_changed();
}
} // namespace tcPresetContext
