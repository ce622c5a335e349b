// tcLinkTables: the application-side tables a link reads and writes (live sets, globals, their dirty
// trackers routed by source, preset directory, grabber, pusher, meter buffer, version record, signal hub),
// owned together and wired as the main window wires them. Used by the command-line monitor, the stand-in
// tools, tests, benchmarks and the fuzz target; the main window may hold one as well.
#pragma once

#include "link/tcApIface.h"
#include "link/tcLinkHub.h"
#include "link/tcMeterBuffer.h"
#include "link/tcPresetTransfer.h"
#include "link/tcVersionRecord.h"
#include "model/tcDirtyRouter.h"
#include "model/tcGlobals.h"
#include "model/tcLiveSettings.h"
#include "model/tcLiveSettingsDirty.h"
#include "model/tcPresetDirectory.h"

struct tcLinkTables
{
    tcLiveSettingsDirty map_dirty;
    tcLiveSettingsDirty gui_dirty;
    tcGlobalsDirty map_globals;
    tcGlobalsDirty gui_globals;
    tcDirtyRouter router{&map_dirty, &gui_dirty, &map_globals, &gui_globals};
    tcLiveSettings live{tcDirtyRouter::settings_changed, &router};
    GLOBALS globals{tcDirtyRouter::globals_changed, &router};
    tcPresetDirectory directory;
    tcPresetGrabber grabber;
    tcPresetPusher pusher;
    tcMeterBuffer meters;
    tcVersionRecord version;
    tcLinkHub hub;

    // The directory starts with every row zeroed, as after a disconnect: no slot is known to be in use
    // until the unit lists its presets.
    tcLinkTables() { directory.clear(0, tcPresetDirectory::kSlots); }

    tcLinkContext context()
    {
        tcLinkContext c;
        c.live = &live;
        c.map_dirty = &map_dirty;
        c.globals = &globals;
        c.directory = &directory;
        c.grabber = &grabber;
        c.pusher = &pusher;
        c.meters = &meters;
        c.version = &version;
        c.hub = &hub;
        return c;
    }
};
