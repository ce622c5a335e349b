// A link connected to an in-process loopback unit, with the application-side tables wired as the main
// window wires them: the fixture of the link's handler and transfer tests.
#pragma once

#include "link/tcApIface.h"
#include "tcLinkMirror.h"
#include "tcLoopbackServer.h"

#include <gtest/gtest.h>

#include <memory>

class tcLinkOnLoopback : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_link =
            std::make_unique<tcApIface>("127.0.0.1", m_server.port(), tcQTcpCallbacks{}, m_mirror.context());
        m_mirror.link = m_link.get();
        ASSERT_TRUE(wait_until([&] { return m_link->is_connected() && m_server.accepted() == 1; }));
    }
    void TearDown() override
    {
        m_mirror.link = nullptr;
        m_link.reset();
    }

    tcLoopbackServer m_server;
    tcLinkMirror m_mirror;
    std::unique_ptr<tcApIface> m_link;
};
