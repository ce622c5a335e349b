// The application-side tables a link writes, wired as the main window wires them, for link tests.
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

#include <QCoreApplication>

#include <gtest/gtest.h>

// One QCoreApplication for the whole test program (event loops of the transfer waits, queued calls).
class tcQtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "link_tests";
            static char* argv[] = {name, nullptr};
            m_app = new QCoreApplication(argc, argv);
        }
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

private:
    QCoreApplication* m_app = nullptr;
};

struct tcLinkMirror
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
    tcApIface* link = nullptr; // the application's link pointer, as the transfer waits see it

    tcLinkMirror()
    {
        grabber.set_link_source([this] { return link; });
        pusher.set_link_source([this] { return link; });
    }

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
