// Dirty routing of live changes by source.
#include "model/tcDirtyRouter.h"

#include "model/tcParamSet.h"

// "map" means the change must go to the unit and "gui" means it must be shown. Only a file or copy
// source sets both.
tcDirtyRoute route_settings_change(int source)
{
    switch (source) {
    case kSourceOperator:
        return {true, false};
    case kSourceUnit:
        return {false, true};
    case kSourceFile:
        return {true, true};
    default:
        return {false, false};
    }
}

// Globals have no file route: kSourceFile falls to default and marks nothing.
tcDirtyRoute route_globals_change(int source)
{
    switch (source) {
    case kSourceOperator:
        return {true, false};
    case kSourceUnit:
        return {false, true};
    default:
        return {false, false};
    }
}

tcDirtyRouter::tcDirtyRouter(tcLiveSettingsDirty* map_settings, tcLiveSettingsDirty* gui_settings,
                             tcGlobalsDirty* map_globals, tcGlobalsDirty* gui_globals)
    : m_map_settings(map_settings), m_gui_settings(gui_settings), m_map_globals(map_globals),
      m_gui_globals(gui_globals)
{}

// The tracker is marked before the listener is called, so a listener reading the tracker finds the
// id already marked. A missing tracker or callback is skipped on its own, without blocking the
// other.
void tcDirtyRouter::on_settings_changed(uint16_t id, int processor, int source)
{
    const tcDirtyRoute route = route_settings_change(source);
    if (route.map) {
        if (m_map_settings)
            m_map_settings->mark(processor, id);
        if (m_listener.map_settings_dirty)
            m_listener.map_settings_dirty(m_listener.user, processor);
    }
    if (route.gui) {
        if (m_gui_settings)
            m_gui_settings->mark(processor, id);
        if (m_listener.gui_settings_dirty)
            m_listener.gui_settings_dirty(m_listener.user, processor);
    }
}

void tcDirtyRouter::on_globals_changed(uint16_t id, int source)
{
    const tcDirtyRoute route = route_globals_change(source);
    if (route.map) {
        if (m_map_globals)
            m_map_globals->mark(id);
        if (m_listener.map_globals_dirty)
            m_listener.map_globals_dirty(m_listener.user, -1);
    }
    if (route.gui) {
        if (m_gui_globals)
            m_gui_globals->mark(id);
        if (m_listener.gui_globals_dirty)
            m_listener.gui_globals_dirty(m_listener.user, -1);
    }
}

// The user pointer must be the tcDirtyRouter registered with the callback; the cast is not
// checked.
void tcDirtyRouter::settings_changed(void* router, uint16_t id, int processor, int source)
{
    static_cast<tcDirtyRouter*>(router)->on_settings_changed(id, processor, source);
}

void tcDirtyRouter::globals_changed(void* router, uint16_t id, int source)
{
    static_cast<tcDirtyRouter*>(router)->on_globals_changed(id, source);
}
