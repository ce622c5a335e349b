// tcDirtyRouter: routes a change of a live value, by its source, to the dirty trackers and tells the
// listener (the main window) which direction became dirty. The model knows nothing of the listener beyond
// four plain callbacks, so the main window plugs in its signals:
//
//   source 2 (operator)    "map" marked, map_settings_dirty(processor)
//   source 3 (unit)        "gui" marked, gui_settings_dirty(processor)
//   source 4 (file, copy)  both marked, map first, then gui
//   any other (0)          nothing
//
// Globals route the same way with their own two flag holders; source 4 is not used for globals and
// routes nowhere. A global listener hears of every global change of its direction, also of "StdAlone",
// which has no flag.
#pragma once

#include "model/tcGlobals.h"
#include "model/tcLiveSettingsDirty.h"

#include <cstdint>

struct tcDirtyRoute
{
    bool map; // must go to the unit
    bool gui; // must be shown
};

tcDirtyRoute route_settings_change(int source);
tcDirtyRoute route_globals_change(int source);

// processor is -1 for the global notifications.
using tcDirtyNotify = void (*)(void* user, int processor);

struct tcDirtyListener
{
    tcDirtyNotify map_settings_dirty = nullptr;
    tcDirtyNotify gui_settings_dirty = nullptr;
    tcDirtyNotify map_globals_dirty = nullptr;
    tcDirtyNotify gui_globals_dirty = nullptr;
    void* user = nullptr;
};

class tcDirtyRouter
{
public:
    // The trackers are used, not owned; any of them may be none.
    tcDirtyRouter(tcLiveSettingsDirty* map_settings, tcLiveSettingsDirty* gui_settings,
                  tcGlobalsDirty* map_globals, tcGlobalsDirty* gui_globals);

    // Set once before the sets start changing (the callbacks run on the receive thread too).
    void set_listener(const tcDirtyListener& listener) { m_listener = listener; }

    void on_settings_changed(uint16_t id, int processor, int source);
    void on_globals_changed(uint16_t id, int source);

    // Callbacks to hand to tcLiveSettings and GLOBALS, with the router as user.
    static void settings_changed(void* router, uint16_t id, int processor, int source);
    static void globals_changed(void* router, uint16_t id, int source);

private:
    tcLiveSettingsDirty* m_map_settings;
    tcLiveSettingsDirty* m_gui_settings;
    tcGlobalsDirty* m_map_globals;
    tcGlobalsDirty* m_gui_globals;
    tcDirtyListener m_listener;
};
