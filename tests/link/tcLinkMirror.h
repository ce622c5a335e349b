// The application-side tables a link writes, wired as the main window wires them, for link tests.
#pragma once

#include "link/tcLinkTables.h"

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

// The link tables plus the application's link pointer, as the transfer waits see it.
struct tcLinkMirror : tcLinkTables
{
    tcApIface* link = nullptr;

    tcLinkMirror()
    {
        grabber.set_link_source([this] { return link; });
        pusher.set_link_source([this] { return link; });
    }
};
