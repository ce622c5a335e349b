// The preset library's view of the application context.
#include "presets/tcPresetContext.h"

#include "link/tcApIface.h"
#include "storage/tcConfigStore.h"
#include "storage/tcPresetIndex.h"

namespace tcPresetContext {
int current_processor(const tcAppContext& ctx)
{
    return ctx.live_processor;
}

bool unit_online(const tcAppContext& ctx)
{
    // Logged in (connection state 3) and the connection of the login still up: a drop shows on the link at
    // once (and a reconnect as a new generation), while the connection state follows through a queued
    // signal.
    return ctx.link && ctx.link->is_connected() && ctx.link->generation() == ctx.login_generation &&
           ctx.status.is_connected();
}

bool tech_mode_now(const tcAppContext& ctx)
{
    return ctx.config ? ctx.config->get_int("FACTORY", "TECH", 0) != 0 : ctx.tech_mode;
}

bool factory_mode_now(const tcAppContext& ctx)
{
    return ctx.config ? ctx.config->get_int("FACTORY", "ZEPHAN", 0) != 0 : ctx.factory_mode;
}

tcPresetDirectory& directory(tcAppContext& ctx)
{
    return ctx.tables->directory;
}

tcInstalledPackages installed_packages(const tcAppContext& ctx)
{
    return tcInstalledPackages(ctx.config.get(), ctx.folders.favorites.absolutePath());
}

void announce_summary_changed(tcAppContext& ctx)
{
    emit ctx.tables->hub.sig_summary_changed();
}
} // namespace tcPresetContext
