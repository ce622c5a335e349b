// The stand-in unit under a hostile or careless client: silent and deaf clients lose the console place,
// refusals and wrong logins cost a log line a second, an answered store survives kill -9, and password
// guessing is cut off without locking out the right password.
#include "unit_fixture.h"

#include "base/tcLe.h"

#include <csignal>
#include <cstring>
#include <fstream>

namespace {

using UnitHardeningTest = tcUnitFixture;

TEST_F(UnitHardeningTest, SilentClientLosesThePlaceAfterTheLoginDeadline)
{
    start({"--login-deadline-ms", "400"});
    tcUnitClient silent;
    ASSERT_TRUE(silent.connect_to(m_unit.port()));
    ASSERT_TRUE(wait_until([&] { return log().find("console connected") != std::string::npos; }));

    // While the silent client holds the place, a real console is turned away...
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    EXPECT_TRUE(console.closed_by_unit());

    // ...until the deadline closes the silent one, once, with the reason.
    EXPECT_TRUE(silent.closed_by_unit());
    ASSERT_TRUE(wait_until([&] { return log().find("no login within") != std::string::npos; })) << log();
    EXPECT_EQ(count_of(log(), "console disconnected: no login within 400 ms"), 1) << log();
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    EXPECT_EQ(login(console, 0), kConnectAccepted);
}

TEST_F(UnitHardeningTest, AfterAWrongLoginTheOperatorHasTimeToTypeThePassword)
{
    start({"--password", "secret", "--login-deadline-ms", "300", "--login-retry-ms", "5000"});
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    ASSERT_EQ(login(console, 0), kConnectRejected);
    // The password prompt is open for longer than the first login's deadline.
    std::this_thread::sleep_for(std::chrono::milliseconds(900));
    EXPECT_EQ(login(console, kSecretCrc), kConnectAccepted);
    EXPECT_EQ(log().find("no login within"), std::string::npos) << log();
}

TEST_F(UnitHardeningTest, IdleLimitClosesASilentConsoleButNotOneThatPings)
{
    start({"--idle-limit-ms", "1000"});
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    ASSERT_EQ(login(console, 0), kConnectAccepted);

    // Pinging more often than the limit keeps the place for well past the limit.
    for (int i = 0; i < 8; ++i) {
        tcFrame ping(PING_MSG);
        ASSERT_TRUE(console.send_frame(ping, kPlainMsgLength));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    EXPECT_EQ(log().find("nothing heard"), std::string::npos) << log();

    // Then it neither sends nor reads: closed after the limit, with the reason logged once.
    ASSERT_TRUE(
        wait_until([&] { return log().find("nothing heard from the console") != std::string::npos; }));
    EXPECT_TRUE(console.closed_by_unit());
    EXPECT_EQ(count_of(log(), "console disconnected: nothing heard from the console for 1000 ms"), 1);
}

TEST_F(UnitHardeningTest, RefusedConsoleStormWritesABoundedLog)
{
    start({});
    tcUnitClient holder;
    ASSERT_TRUE(holder.connect_to(m_unit.port()));
    ASSERT_EQ(login(holder, 0), kConnectAccepted);

    auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 300; ++i) {
        tcUnitClient refused;
        ASSERT_TRUE(refused.connect_to(m_unit.port()));
        EXPECT_TRUE(refused.closed_by_unit());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    int lines = count_of(log(), "refused: another console is connected");
    EXPECT_GE(lines, 1);
    EXPECT_LE(lines, 2 + static_cast<int>(seconds)) << log();
}

TEST_F(UnitHardeningTest, AnsweredStoreSurvivesKill9)
{
    start({"--state", m_state});
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    ASSERT_EQ(login(console, 0), kConnectAccepted);
    ASSERT_FALSE(console.next_of(GLOBALS_MSG).empty()); // the picture ends with the globals

    // Store into slot 41: one part, then the summary; the echo is the unit's acknowledgement.
    tcFrame part(PSET_MSG);
    part[kPsetSlotOffset] = 40;
    part[kPsetPartOffset] = 1;
    part[kPsetPartsOffset] = 1;
    part[kPsetCountOffset] = 1;
    put_param_entry(part.data(), kPsetEntriesOffset, 0, 0x0102, 0xC0400000); // Input Gain -3.0 dB
    ASSERT_TRUE(console.send_frame(part, kPsetMsgLength));
    tcFrame sum(PSET_SUM_MSG);
    sum[kListCountOffset] = 1;
    sum[8] = 40;
    std::memcpy(sum.data() + 9, "Durable", 7);
    sum[8 + 41] = 1;
    ASSERT_TRUE(console.send_frame(sum, kPsetSumMsgLength));
    tcBytes echo = console.next_of(PSET_SUM_MSG);
    ASSERT_EQ(echo.size(), 168u);
    ::kill(m_unit.pid(), SIGKILL);
    m_unit.stop();

    // A record cut short by the kill (here: a length with half its image) is passed over.
    {
        std::ofstream journal(m_state + ".journal", std::ios::binary | std::ios::app);
        const char torn[] = {'\x60', '\xEA', 0, 0, 'S', 'N', 'D', 'R'};
        journal.write(torn, sizeof(torn));
    }
    start({"--state", m_state});
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    ASSERT_EQ(login(console, 0), kConnectAccepted);
    // The picture's summaries come in messages of 7: slot 41 is the sixth row of the sixth message.
    tcBytes list;
    for (int i = 0; i < 6; ++i)
        list = console.next_of(PSET_SUM_MSG);
    ASSERT_EQ(list.size(), 8u + 7 * 160);
    EXPECT_EQ(list[8 + 5 * 160], 40);
    EXPECT_STREQ(reinterpret_cast<const char*>(list.data() + 8 + 5 * 160 + 1), "Durable");
}

TEST_F(UnitHardeningTest, WrongLoginsAreCutOffButTheRightPasswordStillGetsIn)
{
    start({"--password", "secret"});
    tcUnitClient guesser;
    ASSERT_TRUE(guesser.connect_to(m_unit.port()));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(login(guesser, 0x1000 + i), kConnectRejected);
    }
    // The sixth guess finds the connection closed.
    EXPECT_TRUE(guesser.closed_by_unit());
    ASSERT_TRUE(wait_until([&] { return log().find("too many wrong logins") != std::string::npos; }));
    EXPECT_NE(log().find("console disconnected: too many wrong logins"), std::string::npos) << log();
    // Five rejections within a few seconds are not five log lines.
    EXPECT_LT(count_of(log(), "login rejected"), 5) << log();

    // The right password still gets in after the guesses, on a new connection and on one that has just
    // guessed wrong.
    tcUnitClient console;
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    EXPECT_EQ(login(console, kSecretCrc), kConnectAccepted);
    console.close();
    ASSERT_TRUE(wait_until([&] { return count_of(log(), "console disconnected") == 2; }));
    ASSERT_TRUE(console.connect_to(m_unit.port()));
    EXPECT_EQ(login(console, 0x2000), kConnectRejected);
    EXPECT_EQ(login(console, kSecretCrc), kConnectAccepted);
}

} // namespace
