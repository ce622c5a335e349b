// tcAppContext: the application-wide objects of one console run (folders, configuration store, the
// link tables with live sets, globals, trackers, preset directory, grabber, pusher and meter buffer,
// the parameter map, the device list, the status shown on the main screen) and the link while on line.
// The main widget owns one; dialogs, panes, control groups and tests reach the application through it
// instead of process-wide pointers. Tests build it without a window.
#pragma once

#include "core/tcAppFolders.h"
#include "core/tcAppStatus.h"
#include "core/tcPrompt.h"
#include "link/tcLinkTables.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class tcApIface;
class tcConfigStore;
class tcDeviceList;
class tcJournalRecorder;
class tcSgMaps;

struct tcAppContext
{
    // Start-up in the documented order: the "-data" option, the folder tree (documents overrides the
    // per-user documents folder; empty means the platform's; the place is found from the executable's
    // folder), the legacy store rename, the configuration store, the empty diagnostic log "skin.log" in the
    // working directory (the data folder when installed), the link tables (grabber, pusher, trackers,
    // globals, live sets, meter buffer, the zeroed preset directory), the device list with the configured
    // device selected, on-line mode from the store.
    explicit tcAppContext(const QStringList& args, const QString& documents = QString());
    // Destroys in the close handler's order: map, link tables, device list, store (written), folders.
    // The link must be gone before: it writes into the tables from its receive thread.
    ~tcAppContext();
    tcAppContext(const tcAppContext&) = delete;
    tcAppContext& operator=(const tcAppContext&) = delete;

    // Loads the parameter map "Sondrel_sgmap.bin" of the application folder, logging to
    // "Sondrel_sgmap.log" in the data folder. 0, or -1 (the loader stays: it answers with what it read).
    int load_parameter_map();
    // Absolute path of the map file's load log.
    QString parameter_map_log() const;

    // The close handler's two steps around the bench: first the map, the link tables and the device
    // list (the link is gone by then), later the configuration store (written on the way).
    void release_objects();
    void release_store();

    // Declared in destruction order (reverse): the close handler's order.
    tcAppFolders folders;
    std::unique_ptr<tcConfigStore> config;
    std::unique_ptr<tcDeviceList> devices;
    // Live sets, globals, dirty trackers, directory, grabber, pusher, meter buffer, version, hub.
    std::unique_ptr<tcLinkTables> tables;
    std::unique_ptr<tcSgMaps> maps;
    // The change journal (made by the main window; none in tests that build a context alone). It reads the
    // live sets, so it goes before them.
    std::unique_ptr<tcJournalRecorder> journal;
    // The link exists exactly while on line; the connection lifecycle creates and destroys it.
    // Everything else only uses it and must check it for null (every sender does nothing without a link).
    tcApIface* link = nullptr;
    // The link's connection (its generation) on which the unit accepted the login. The link reconnects by
    // itself after a drop, and the status follows through a queued signal: only this tells a connection
    // that is logged in from a new one that is not.
    uint32_t login_generation = 0;
    // On-line mode, connection state and the texts of the status displays.
    tcAppStatus status;
    // The processor shown on the main screen, 0..7 (A..H).
    int live_processor = 0;
    // "FACTORY"/"ZEPHAN" and "FACTORY"/"TECH", read at start-up.
    bool factory_mode = false;
    bool tech_mode = false;
    // How the console asks and tells the operator: the main widget puts its dialogs here, tests an answer
    // table. Never null: without a front, messages go to the log and questions get their default.
    tcPrompt* prompt = &unattended_prompt;
    tcUnattendedPrompt unattended_prompt;
    // The diagnostic log, absolute (it names the file in the no-skin notice).
    QString log_path;

    bool online() const { return link != nullptr; }
};
