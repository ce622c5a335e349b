// The console's real link and model against the stand-in unit: login, the picture mirrored into the
// live sets, globals and preset directory, edits in both directions, preset reads and stores through the
// grabber and pusher, and the injected faults (dropped link, garbage, one-byte chunks, silence).
#include "link/tcLinkMirror.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

auto* const g_qt = ::testing::AddGlobalTestEnvironment(new tcQtEnvironment);

const std::string kUnit = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";
constexpr uint32_t kSecretCrc = 0x5CA2E8E5; // CRC-32 of "secret" (zlib)
// Frames of a login with presets: the reply, 12 summary messages, 8 settings, 8 infos, the globals.
constexpr int kLoginFrames = 1 + 12 + 8 + 8 + 1;

std::string name_of(const tcPresetSummary& s)
{
    return s.name_text().c_str();
}

// The console side: the application's tables, one link to the unit and the hub's signals counted.
class LinkE2ETest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        go_offline();
        m_unit.stop();
    }

    void start_unit(const std::vector<std::string>& args)
    {
        std::string error;
        ASSERT_TRUE(m_unit.start(kUnit, args, error)) << error;
    }

    // A fresh mirror and link; logs in with the checksum and waits for the answer. With a picture
    // expected, waits until all of it arrived: the unit answers in order, so the version reply asked
    // for after the login comes after the last frame of the picture.
    void go_online(uint32_t checksum, bool expect_accept = true)
    {
        go_offline();
        m_mirror = std::make_unique<tcLinkMirror>();
        m_accepted = m_rejected = m_versions = m_prompts = m_disconnects = 0;
        QObject::connect(&m_mirror->hub, &tcLinkHub::sig_connect_accepted, [this] { ++m_accepted; });
        QObject::connect(&m_mirror->hub, &tcLinkHub::sig_connect_rejected, [this] { ++m_rejected; });
        QObject::connect(&m_mirror->hub, &tcLinkHub::sig_recv_version, [this] { ++m_versions; });
        QObject::connect(&m_mirror->hub, &tcLinkHub::sig_install_factory_presets, [this] { ++m_prompts; });
        QObject::connect(&m_mirror->hub, &tcLinkHub::sig_link_status, [this](int s) {
            if (s == TCP_STATUS_DISCONNECTED)
                ++m_disconnects;
        });
        m_link =
            std::make_unique<tcApIface>("127.0.0.1", m_unit.port(), tcQTcpCallbacks{}, m_mirror->context());
        m_mirror->link = m_link.get();
        ASSERT_TRUE(wait_for_event([&] { return m_link->is_connected(); }));
        m_link->send_connect(checksum);
        ASSERT_TRUE(wait_for_event([&] { return m_accepted + m_rejected > 0; }));
        ASSERT_EQ(m_accepted.load(), expect_accept ? 1 : 0);
        m_link->request_version();
        ASSERT_TRUE(wait_for_event([&] { return m_versions > 0; }));
    }
    void go_offline()
    {
        if (m_mirror)
            m_mirror->link = nullptr;
        m_link.reset();
    }

    // What the console mirrored, one line per row, processor and global, for readable comparisons.
    std::vector<std::string> snapshot()
    {
        std::vector<std::string> lines;
        char text[160];
        for (int slot = 0; slot < 80; ++slot) {
            const tcPresetSummary& r = *m_mirror->directory.row(slot);
            std::snprintf(text, sizeof(text), "slot %d \"%s\" used %d lock %d sg %d crc %08X", slot,
                          name_of(r).c_str(), r.used, r.lock, r.sg_flag, r.crc_main);
            lines.push_back(text);
        }
        for (int p = 0; p < 8; ++p) {
            uint32_t crc;
            uint16_t count;
            m_mirror->live.set(p)->checksum_main(crc, count);
            std::snprintf(text, sizeof(text), "processor %d \"%s\" values %08X", p,
                          name_of(*m_mirror->live.summary(p)).c_str(), crc);
            lines.push_back(text);
        }
        std::snprintf(text, sizeof(text), "globals %u %08X", m_mirror->globals.get_flag(0x8001),
                      m_mirror->globals.get_int(0x8008));
        lines.push_back(text);
        return lines;
    }

    std::string panel(const std::string& command)
    {
        std::string answer;
        EXPECT_TRUE(m_unit.panel(command, answer)) << command;
        return answer;
    }

    tcUnitProcess m_unit;
    std::unique_ptr<tcLinkMirror> m_mirror;
    std::unique_ptr<tcApIface> m_link;
    std::atomic<int> m_accepted{0}, m_rejected{0}, m_versions{0}, m_prompts{0}, m_disconnects{0};
};

TEST_F(LinkE2ETest, AcceptedLoginMirrorsThePicture)
{
    start_unit({"--password", "secret"});
    go_online(kSecretCrc);

    const tcPresetDirectory& dir = m_mirror->directory;
    EXPECT_EQ(name_of(*dir.row(0)), "Factory Default");
    EXPECT_EQ(name_of(*dir.row(11)), "Gentle Touch");
    EXPECT_EQ(dir.row(11)->used, 1);
    EXPECT_EQ(dir.row(11)->lock, kLockFactory);
    EXPECT_EQ(dir.row(11)->sg_flag, kSgFactory);
    EXPECT_EQ(dir.row(12)->used, 0);
    EXPECT_EQ(m_mirror->globals.get_int(kIdRemotePw), kSecretCrc);
    EXPECT_EQ(m_prompts.load(), 0);

    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        // Processor p runs factory preset p unchanged: every value came through the wire exactly when the
        // console's own checksums of the live set equal the preset's summary.
        const tcPresetSummary& s = *m_mirror->live.summary(p);
        EXPECT_EQ(name_of(s), name_of(*dir.row(p)));
        uint32_t crc;
        uint16_t count;
        m_mirror->live.set(p)->checksum_main(crc, count);
        EXPECT_EQ(crc, s.crc_main);
        m_mirror->live.set(p)->checksum_follow_io(crc, count);
        EXPECT_EQ(crc, s.crc_follow_io);
    }
    // Values from the unit are marked for the display, never for sending back.
    EXPECT_TRUE(m_mirror->gui_dirty.test(1, 0x1400)); // "Pop Contemporary" has its AGC in
    EXPECT_FALSE(m_mirror->map_dirty.test(1, 0x1400));

    // Meters stream once asked for.
    m_link->request_meters(m_mirror->meters.next_sequence());
    uint8_t block[kMeterBlockSize];
    ASSERT_TRUE(wait_for_event([&] { return m_mirror->meters.take(block); }));
    EXPECT_EQ(block[16], 3);
}

TEST_F(LinkE2ETest, RejectedLoginMirrorsNothing)
{
    start_unit({"--password", "secret"});
    go_online(0x27C59D1A, false); // CRC-32 of "wrong"
    EXPECT_EQ(m_rejected.load(), 1);
    EXPECT_EQ(name_of(*m_mirror->directory.row(0)), "");
    EXPECT_EQ(name_of(*m_mirror->live.summary(0)), "Unknown");
    EXPECT_EQ(m_mirror->globals.get_int(kIdRemotePw), 0u);
    // The password retry on the same link gets in.
    m_link->send_connect(kSecretCrc);
    ASSERT_TRUE(wait_for_event([&] { return m_accepted > 0; }));
}

TEST_F(LinkE2ETest, UnitWithoutPresetsRaisesTheInstallPromptOnce)
{
    start_unit({"--no-presets"});
    go_online(0);
    EXPECT_EQ(m_prompts.load(), 1);
    EXPECT_EQ(name_of(*m_mirror->live.summary(0)), "Default");
}

TEST_F(LinkE2ETest, EditsTravelBothWays)
{
    start_unit({"--panel"});
    go_online(0);

    // Operator: marked for the unit, sent, and the unit takes the value.
    SETTINGS* a = m_mirror->live.set(0);
    a->set_value(0x0102, -4.5f, kSourceOperator);
    EXPECT_TRUE(m_mirror->map_dirty.test(0, 0x0102));
    EXPECT_GT(m_link->send_settings(0), 0);
    EXPECT_FALSE(m_mirror->map_dirty.test(0, 0x0102));
    EXPECT_TRUE(wait_for_event([&] { return panel("get A 0x0102") == "ok: - 4.5 dB"; }));

    // Unit: a front-panel change reaches the live set, marked for the display only.
    m_mirror->gui_dirty.clear(1, 0x1286);
    EXPECT_EQ(panel("set B 0x1286 6"), "ok: + 6.0 dB");
    ASSERT_TRUE(wait_for_event([&] { return m_mirror->live.set(1)->get_value(0x1286) == 6.0f; }));
    EXPECT_TRUE(m_mirror->gui_dirty.test(1, 0x1286));
    EXPECT_FALSE(m_mirror->map_dirty.test(1, 0x1286));
}

TEST_F(LinkE2ETest, PresetsAreStoredAndReadThroughPusherAndGrabber)
{
    start_unit({});
    go_online(0);

    SETTINGS set;
    set.set_value(0x1286, -7.5f, 0);
    set.set_int(0x143B, 1, 0);
    set.set_flag(0x1601, 1, 0);
    tcPresetSummary summary;
    summary.set_name("E2E Pushed");
    summary.set_checksums(set);
    EXPECT_EQ(m_mirror->pusher.push_preset(40, set, summary), 0);
    EXPECT_EQ(name_of(*m_mirror->directory.row(40)), "E2E Pushed");
    EXPECT_EQ(m_mirror->directory.row(40)->crc_main, summary.crc_main);

    SETTINGS back;
    ASSERT_EQ(m_mirror->grabber.grab_preset(40, &back), 0);
    uint32_t crc, expect;
    uint16_t count;
    back.checksum_main(crc, count);
    set.checksum_main(expect, count);
    EXPECT_EQ(crc, expect);
    EXPECT_FLOAT_EQ(back.get_value(0x1286), -7.5f);

    // A factory preset read back matches the checksum its summary announced.
    ASSERT_EQ(m_mirror->grabber.grab_preset(3, &back), 0);
    back.checksum_main(crc, count);
    EXPECT_EQ(crc, m_mirror->directory.row(3)->crc_main);
}

TEST_F(LinkE2ETest, LinkDroppingInAMultiPresetReadEndsTheWaits)
{
    // The unit drops the connection right after answering the fifth preset read (the login's frames
    // and the version reply come first).
    start_unit({"--drop-after", std::to_string(kLoginFrames + 1 + 5)});
    go_online(0);
    int read = 0;
    for (int slot = 0; slot < 12; ++slot) {
        SETTINGS out;
        if (m_mirror->grabber.grab_preset(static_cast<uint8_t>(slot), &out) != 0)
            break; // as the preset library does: the presets not yet read are not copied
        ++read;
    }
    EXPECT_EQ(read, 5);
    EXPECT_TRUE(wait_for_event([&] { return m_disconnects > 0; }));
    EXPECT_EQ(m_mirror->grabber.awaited(), tcTransferWait::kNoSlot);
}

TEST_F(LinkE2ETest, InjectedFaultsChangeNothingInWhatIsMirrored)
{
    start_unit({});
    go_online(0);
    const std::vector<std::string> reference = snapshot();
    go_offline();
    m_unit.stop();

    const std::vector<std::vector<std::string>> faults = {
        {"--garbage"},
        {"--split"},
        {"--garbage", "--split"},
        {"--delay-ms", "2", "--split"},
    };
    for (const auto& args : faults) {
        SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
        start_unit(args);
        go_online(0);
        EXPECT_EQ(snapshot(), reference);
        for (int slot : {0, 6, 11}) {
            SETTINGS out;
            ASSERT_EQ(m_mirror->grabber.grab_preset(static_cast<uint8_t>(slot), &out), 0);
            uint32_t crc;
            uint16_t count;
            out.checksum_main(crc, count);
            EXPECT_EQ(crc, m_mirror->directory.row(slot)->crc_main);
        }
        go_offline();
        m_unit.stop();
    }
}

TEST_F(LinkE2ETest, SilentUnitEndsAReadByTheTimeLimit)
{
    start_unit({"--silent-presets"});
    go_online(0);
    m_mirror->grabber.set_reply_limit_ms(300);
    SETTINGS out;
    EXPECT_EQ(m_mirror->grabber.grab_preset(2, &out), -1);
    EXPECT_TRUE(m_link->is_connected());
    // Stores are still answered.
    tcPresetSummary summary;
    summary.set_name("After Silence");
    EXPECT_EQ(m_mirror->pusher.push_preset(50, out, summary), 0);
}

} // namespace
