// A sondrel-unit started for one test, with its log and state file in a scratch folder of its own, and
// what the tests of the unit's hardening share: the log, counting and waiting for its lines, logging in.
#pragma once

#include "sim/tcUnitClient.h"
#include "sim/tcUnitProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

inline const std::string kUnitProgram = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";
inline constexpr uint32_t kSecretCrc = 0x5CA2E8E5; // CRC-32 of "secret" (zlib)

inline int count_of(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Polls a condition every few milliseconds (no event loop here: the unit is another process).
template <class F>
bool wait_until(F done, int timeout_ms = 10000)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class tcUnitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/sondrel-unit-test-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_log = m_dir + "/unit.log";
        m_state = m_dir + "/unit.state";
    }
    void TearDown() override
    {
        m_unit.stop();
        for (const std::string& name : m_scratch)
            std::remove(name.c_str());
        for (const std::string& name : {m_log, m_state, m_state + ".journal"})
            std::remove(name.c_str());
        ::rmdir(m_dir.c_str());
    }
    // A file of the test's own in the scratch folder, removed with it.
    std::string scratch(const std::string& name)
    {
        m_scratch.push_back(m_dir + "/" + name);
        return m_scratch.back();
    }
    void start(std::vector<std::string> args)
    {
        args.insert(args.end(), {"--log", m_log});
        std::string error;
        ASSERT_TRUE(m_unit.start(kUnitProgram, args, error)) << error;
    }
    std::string log() const
    {
        std::ifstream in(m_log);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void send_login(tcUnitClient& c, uint32_t checksum)
    {
        tcFrame f(CONNECT_MSG);
        f.put32(kConnectChecksumOffset, checksum);
        ASSERT_TRUE(c.send_frame(f, kConnectMsgLength));
    }
    // Logs in and reads the reply; the login result code.
    static int login(tcUnitClient& c, uint32_t checksum)
    {
        send_login(c, checksum);
        tcBytes reply = c.next_of(CONNECT_MSG);
        return reply.size() > 6 ? reply[6] : -1;
    }

    tcUnitProcess m_unit;
    std::string m_dir, m_log, m_state;
    std::vector<std::string> m_scratch;
};
