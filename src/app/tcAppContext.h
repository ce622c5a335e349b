// tcAppContext: the application-wide objects of one console run (folders, configuration store, the
// link tables with live sets, globals, trackers, preset directory, grabber, pusher and meter buffer,
// the parameter map, the device list) and the link while on line. The main widget owns one; dialogs,
// panes, control groups and tests reach the application through it instead of process-wide pointers.
#pragma once

#include "app/tcAppFolders.h"
#include "link/tcLinkTables.h"

#include <memory>

class tcApIface;
class tcConfigStore;
class tcDeviceList;
class tcSgMaps;

struct tcAppContext
{
    tcAppFolders folders;
    std::unique_ptr<tcConfigStore> config;
    // Live sets, globals, dirty trackers, directory, grabber, pusher, meter buffer, version, hub.
    std::unique_ptr<tcLinkTables> tables;
    std::unique_ptr<tcSgMaps> maps;
    std::unique_ptr<tcDeviceList> devices;
    // The link exists exactly while on line; the connection lifecycle creates and destroys it.
    // Everything else only uses it and must check it for null (every sender does nothing without a link).
    tcApIface* link = nullptr;
    // The processor shown on the main screen, 0..7 (A..H).
    int live_processor = 0;
    // "FACTORY"/"ZEPHAN" and "FACTORY"/"TECH", read at start-up.
    bool factory_mode = false;
    bool tech_mode = false;

    bool online() const { return link != nullptr; }
};
