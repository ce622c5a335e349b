// The stand-in unit's side of the protocol, seen from a bare socket: login, the initial picture, preset
// exchanges, meters, the state file and the injected faults, checked against frames written by hand
// from the message catalogue.
#include "sim/tcUnitClient.h"
#include "sim/tcUnitProcess.h"

#include "base/tcLe.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

const std::string kUnit = std::string(SONDREL_STAGE_DIR) + "/sondrel-unit";
constexpr uint32_t kSecretCrc = 0x5CA2E8E5; // CRC-32 of "secret" (zlib)

std::string hex(const tcBytes& b)
{
    std::string s;
    char t[4];
    for (uint8_t v : b) {
        std::snprintf(t, sizeof(t), "%02X ", v);
        s += t;
    }
    return s;
}

tcBytes head(const tcBytes& f, size_t n)
{
    return tcBytes(f.begin(), f.begin() + static_cast<long>(std::min(n, f.size())));
}

// A unit on a free loopback port and a bare console connected to it.
class UnitProtocolTest : public ::testing::Test
{
protected:
    void start(std::vector<std::string> args = {})
    {
        std::string error;
        ASSERT_TRUE(m_unit.start(kUnit, args, error)) << error;
        ASSERT_TRUE(m_client.connect_to(m_unit.port()));
    }
    void login(uint32_t checksum)
    {
        tcFrame f(CONNECT_MSG);
        f.put32(kConnectChecksumOffset, checksum);
        ASSERT_TRUE(m_client.send_frame(f, kConnectMsgLength));
    }
    // Logs in and reads the whole picture (29 frames for a unit with presets).
    std::vector<tcBytes> login_and_picture(uint32_t checksum, int frames)
    {
        login(checksum);
        std::vector<tcBytes> got;
        tcBytes reply = m_client.next();
        EXPECT_EQ(hex(reply), hex({0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x02, 0x00}));
        for (int i = 0; i < frames; ++i)
            got.push_back(m_client.next());
        return got;
    }

    tcUnitProcess m_unit;
    tcUnitClient m_client;
};

TEST_F(UnitProtocolTest, LoginIsCheckedAgainstThePasswordChecksum)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> args;
        uint32_t sent;
        tcBytes connect_frame; // what the console sends, by hand from the catalogue
        tcBytes reply;
    };
    const Case cases[] = {
        {"no password, checksum 0",
         {},
         0,
         {0xA5, 0xA5, 0x0C, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         {0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x02, 0x00}},
        {"password, right checksum",
         {"--password", "secret"},
         kSecretCrc,
         {0xA5, 0xA5, 0x0C, 0x00, 0x14, 0x00, 0x00, 0x00, 0xE5, 0xE8, 0xA2, 0x5C},
         {0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x02, 0x00}},
        {"password, no device entry",
         {"--password", "secret"},
         0xFFFFFFFF,
         {0xA5, 0xA5, 0x0C, 0x00, 0x14, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF},
         {0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x03, 0x00}},
        {"password, empty password's checksum",
         {"--password", "secret"},
         0,
         {0xA5, 0xA5, 0x0C, 0x00, 0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
         {0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x03, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.args);
        ASSERT_TRUE(m_client.send_bytes(c.connect_frame));
        EXPECT_EQ(hex(m_client.next()), hex(c.reply));
        bool accepted = c.reply[6] == kConnectAccepted;
        // An accepted login is followed by the picture; a rejected one by nothing until asked again.
        tcBytes after = m_client.next(accepted ? 10000 : 300);
        if (accepted)
            ASSERT_FALSE(after.empty());
        else
            EXPECT_TRUE(after.empty()) << hex(head(after, 8));
        m_unit.stop();
    }
}

TEST_F(UnitProtocolTest, RequestsBeforeLoginAreIgnoredButVersionIsAnswered)
{
    start({"--password", "secret"});
    login(0x12345678);
    EXPECT_EQ(m_client.next()[6], kConnectRejected);
    tcFrame req(PSET_REQ_MSG);
    ASSERT_TRUE(m_client.send_frame(req, kPsetReqMsgLength));
    tcFrame version(VERSION_REQ_MSG);
    ASSERT_TRUE(m_client.send_frame(version, kPlainMsgLength));
    // The preset request got no answer: the next frame is the version reply.
    tcBytes v = m_client.next();
    ASSERT_EQ(v.size(), 116u);
    EXPECT_EQ(hex(head(v, 12)),
              hex({0xA5, 0xA5, 0x74, 0x00, 0x02, 0x00, 0x01, 0x00, 0x04, 0x00, 0x1B, 0x00}));
    EXPECT_STREQ(reinterpret_cast<const char*>(v.data() + 12), "Sondrel 8x stand-in unit");
    // The right password still gets in on the same connection.
    login(kSecretCrc);
    EXPECT_EQ(m_client.next()[6], kConnectAccepted);
}

TEST_F(UnitProtocolTest, PictureComesInTheDocumentedOrder)
{
    start({"--password", "secret"});
    std::vector<tcBytes> picture = login_and_picture(kSecretCrc, 29);
    // 80 summaries in messages of at most 7 (11 x 7 + 3), 8 settings, 8 settings infos, the globals.
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const tcBytes& f = picture[i];
        int count = i < 11 ? 7 : 3;
        ASSERT_EQ(frame_id(f.data()), PSET_SUM_MSG);
        EXPECT_EQ(f[7], count);
        EXPECT_EQ(frame_length(f.data()), 8 + 160 * count);
        EXPECT_EQ(f[8], 7 * i); // the first entry's slot number
    }
    // Slot 0 holds the first factory preset, used and factory locked; slot 79 is empty.
    EXPECT_STREQ(reinterpret_cast<const char*>(picture[0].data() + 8 + 1), "Factory Default");
    EXPECT_EQ(picture[0][8 + 41], 1);
    EXPECT_EQ(picture[0][8 + 42], 2);
    EXPECT_EQ(picture[11][8 + 2 * 160 + 41], 0);
    for (int p = 0; p < 8; ++p) {
        SCOPED_TRACE(p);
        const tcBytes& s = picture[12 + p];
        EXPECT_EQ(hex(head(s, 8)), hex({0xA5, 0xA5, 0x08, 0x03, 0x00, 0x40, uint8_t(p), 96}));
        const tcBytes& info = picture[20 + p];
        EXPECT_EQ(hex(head(info, 7)), hex({0xA5, 0xA5, 0xA8, 0x00, 0x01, 0x40, uint8_t(p)}));
    }
    EXPECT_EQ(hex(picture[28]),
              hex({0xA5, 0xA5, 0x18, 0x00, 0x01, 0x30, 0x00, 0x02, 0x01, 0x80, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x08, 0x80, 0x00, 0x00, 0xE5, 0xE8, 0xA2, 0x5C}));
}

TEST_F(UnitProtocolTest, UnitWithoutPresetsSendsNoSummaryList)
{
    start({"--no-presets"});
    std::vector<tcBytes> picture = login_and_picture(0, 17);
    EXPECT_EQ(frame_id(picture[0].data()), SETTINGS_MSG);
    EXPECT_EQ(frame_id(picture[8].data()), SETTINGS_INFO_MSG);
    EXPECT_EQ(frame_id(picture[16].data()), GLOBALS_MSG);
}

TEST_F(UnitProtocolTest, PictureOnConnectSkipsTheLoginOnlyWithoutPassword)
{
    start({"--picture-on-connect"});
    EXPECT_EQ(frame_id(m_client.next().data()), PSET_SUM_MSG); // nothing sent by the console
    m_unit.stop();

    // With a password the picture (which carries the password's checksum) waits for the login.
    start({"--picture-on-connect", "--password", "secret"});
    EXPECT_TRUE(m_client.next(300).empty());
    login(kSecretCrc);
    EXPECT_EQ(m_client.next()[6], kConnectAccepted);
    EXPECT_EQ(frame_id(m_client.next().data()), PSET_SUM_MSG);
}

TEST_F(UnitProtocolTest, PresetStoreReadRenameLockDeleteAndRecall)
{
    start();
    login_and_picture(0, 29);

    // Store into slot 31: one part with three values, then the summary; the unit echoes the summary.
    tcFrame part(PSET_MSG);
    part[kPsetSlotOffset] = 30;
    part[kPsetPartOffset] = 1;
    part[kPsetPartsOffset] = 1;
    part[kPsetCountOffset] = 3;
    put_param_entry(part.data(), kPsetEntriesOffset, 0, 0x0102, 0xC0400000); // Input Gain -3.0 dB
    put_param_entry(part.data(), kPsetEntriesOffset, 1, 0x1400, 1);          // AGC In
    put_param_entry(part.data(), kPsetEntriesOffset, 2, 0x143B, 1);          // 2 Band
    ASSERT_TRUE(m_client.send_frame(part, kPsetMsgLength));
    tcFrame sum(PSET_SUM_MSG);
    sum[kListCountOffset] = 1;
    sum[8] = 30;
    std::memcpy(sum.data() + 9, "E2E Raw", 7);
    sum[8 + 41] = 1;
    ASSERT_TRUE(m_client.send_frame(sum, kPsetSumMsgLength));
    tcBytes echo = m_client.next();
    ASSERT_EQ(echo.size(), 168u);
    EXPECT_EQ(hex(head(echo, 9)), hex({0xA5, 0xA5, 0xA8, 0x00, 0x02, 0x20, 0x00, 0x01, 30}));
    EXPECT_STREQ(reinterpret_cast<const char*>(echo.data() + 9), "E2E Raw");
    EXPECT_EQ(le_get16(echo.data() + 8 + 66), 96); // the unit's own checksum covers all 96 values

    // Read it back: one part of 96 entries in table order, the stored values among the defaults.
    tcFrame req(PSET_REQ_MSG);
    req[kPsetReqSlotOffset] = 30;
    ASSERT_TRUE(m_client.send_frame(req, kPsetReqMsgLength));
    tcBytes got = m_client.next();
    ASSERT_EQ(got.size(), 812u);
    EXPECT_EQ(hex(head(got, 12)), hex({0xA5, 0xA5, 0x2C, 0x03, 0x01, 0x20, 0x00, 0x00, 30, 1, 1, 96}));
    EXPECT_EQ(hex(tcBytes(got.begin() + 12, got.begin() + 20)),
              hex({0x02, 0x01, 0, 0, 0x00, 0x00, 0x40, 0xC0}));
    auto entry_of = [&](uint16_t id) {
        for (int i = 0; i < 96; ++i)
            if (le_get16(got.data() + 12 + 8 * i) == id)
                return le_get32(got.data() + 12 + 8 * i + 4);
        return 0xDEADBEEFu;
    };
    EXPECT_EQ(entry_of(0x1400), 1u);
    EXPECT_EQ(entry_of(0x143B), 1u);
    EXPECT_EQ(entry_of(0x0180), 0xC0C00000u); // Output Gain default -6.0 dB

    // Rename and lock are answered with the changed summary.
    tcFrame rename(PSET_RENAME_MSG);
    rename[kRenameSlotOffset] = 30;
    std::memcpy(rename.data() + kRenameNameOffset, "Renamed", 7);
    ASSERT_TRUE(m_client.send_frame(rename, kPsetRenameMsgLength));
    echo = m_client.next();
    EXPECT_EQ(echo[8], 30);
    EXPECT_STREQ(reinterpret_cast<const char*>(echo.data() + 9), "Renamed");
    tcFrame lock(PSET_LOCK_MSG);
    lock[kLockSlotOffset] = 30;
    lock[kLockStateOffset] = 1;
    ASSERT_TRUE(m_client.send_frame(lock, kPsetLockMsgLength));
    echo = m_client.next();
    EXPECT_EQ(echo[8], 30);
    EXPECT_EQ(echo[8 + 42], 1);

    // Delete 78 + 5 touches slots 78 and 79 only.
    tcFrame del(PSET_DELETE_MSG);
    del.put16(kDeleteFirstOffset, 78);
    del.put16(kDeleteCountOffset, 5);
    ASSERT_TRUE(m_client.send_frame(del, kPsetDeleteMsgLength));
    echo = m_client.next();
    EXPECT_EQ(hex(head(echo, 9)), hex({0xA5, 0xA5, 0x48, 0x01, 0x02, 0x20, 0x00, 0x02, 78}));
    EXPECT_EQ(echo[8 + 160], 79);

    // Recall preset 2 into processor H: its settings, then its settings info.
    tcFrame recall(PSET_RECALL_MSG);
    recall.put16(kRecallSlotOffset, 1);
    recall.put16(kRecallProcOffset, 7);
    ASSERT_TRUE(m_client.send_frame(recall, kPsetRecallMsgLength));
    tcBytes settings = m_client.next();
    EXPECT_EQ(hex(head(settings, 8)), hex({0xA5, 0xA5, 0x08, 0x03, 0x00, 0x40, 7, 96}));
    tcBytes info = m_client.next();
    EXPECT_EQ(frame_id(info.data()), SETTINGS_INFO_MSG);
    EXPECT_EQ(info[6], 7);
    EXPECT_STREQ(reinterpret_cast<const char*>(info.data() + 9), "Pop Contemporary");
}

TEST_F(UnitProtocolTest, MetersFollowGainsAndDrive)
{
    start();
    login_and_picture(0, 29);
    // Processor A input gain -36 dB, processor B +12 dB; processor C AGC in at drive -12, D at +6.
    tcFrame s(SETTINGS_MSG);
    auto settings = [&](uint8_t p, std::vector<std::pair<uint16_t, uint32_t>> entries) {
        s.start(SETTINGS_MSG);
        s[kListProcOffset] = p;
        s[kListCountOffset] = static_cast<uint8_t>(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
            put_param_entry(s.data(), kListEntriesOffset, static_cast<int>(i), entries[i].first,
                            entries[i].second);
        ASSERT_TRUE(m_client.send_frame(s, kSettingsMsgLength));
    };
    settings(0, {{0x0102, 0xC2100000}});              // -36.0
    settings(1, {{0x0102, 0x41400000}});              // +12.0
    settings(2, {{0x1400, 1}, {0x1407, 0xC1400000}}); // drive -12.0
    settings(3, {{0x1400, 1}, {0x1407, 0x40C00000}}); // drive +6.0
    tcFrame req(METER_REQ_MSG);
    req[kMeterSeqOffset] = 1;
    ASSERT_TRUE(m_client.send_frame(req, kMeterReqMsgLength));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        tcBytes m = m_client.next_of(METER_MSG);
        ASSERT_EQ(m.size(), 204u);
        const uint8_t* block = m.data() + 8;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), 16), "88KORL8METERMSG_");
        EXPECT_EQ(block[16], 3);
        EXPECT_GT(block[28 + 2], block[28 + 0] + 64); // 48 dB apart, less the programme swings
        EXPECT_LT(block[116 + 9], block[116 + 6]);    // more drive, more AGC reduction (lower byte)
        EXPECT_EQ(block[116 + 0], 255);               // AGC out: no reduction
        tcFrame ack(METER_ACK_MSG);
        ASSERT_TRUE(m_client.send_frame(ack, kPlainMsgLength));
    }
}

TEST_F(UnitProtocolTest, DropAfterClosesTheConnectionAfterThatManyFrames)
{
    start({"--drop-after", "3"});
    login(0);
    int frames = 0;
    while (!m_client.next(10000).empty())
        ++frames;
    EXPECT_EQ(frames, 3);
    EXPECT_TRUE(m_client.closed_by_unit());
    // The next console is served again, and dropped at the same point.
    ASSERT_TRUE(m_client.connect_to(m_unit.port()));
    login(0);
    EXPECT_EQ(m_client.next()[6], kConnectAccepted);
}

class UnitStateFileTest : public UnitProtocolTest
{
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/sondrel-e2e-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
        m_path = m_dir + "/unit.state";
    }
    void TearDown() override
    {
        m_unit.stop();
        std::remove(m_path.c_str());
        std::remove((m_path + ".journal").c_str());
        ::rmdir(m_dir.c_str());
    }
    std::string m_dir, m_path;
};

TEST_F(UnitStateFileTest, PresetsAndPasswordSurviveARestartInAnOwnerOnlyFile)
{
    start({"--state", m_path, "--password", "secret"});
    login_and_picture(kSecretCrc, 29);
    tcFrame rename(PSET_RENAME_MSG);
    rename[kRenameSlotOffset] = 5;
    std::memcpy(rename.data() + kRenameNameOffset, "Kept Across Restarts", 20);
    ASSERT_TRUE(m_client.send_frame(rename, kPsetRenameMsgLength));
    ASSERT_FALSE(m_client.next().empty());
    m_client.close();
    EXPECT_EQ(m_unit.stop(), 0);

    struct stat st
    {};
    ASSERT_EQ(::stat(m_path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Restarted without --password: the stored checksum still guards the login.
    start({"--state", m_path});
    login(0);
    EXPECT_EQ(m_client.next()[6], kConnectRejected);
    std::vector<tcBytes> picture = login_and_picture(kSecretCrc, 29);
    EXPECT_STREQ(reinterpret_cast<const char*>(picture[0].data() + 8 + 5 * 160 + 1), "Kept Across Restarts");
}

TEST_F(UnitStateFileTest, DamagedStateFileIsRefusedAndLeftAlone)
{
    start({"--state", m_path});
    m_client.close();
    ASSERT_EQ(m_unit.stop(), 0);
    std::string bytes;
    {
        std::ifstream in(m_path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(bytes.size(), 1000u);
    bytes[bytes.size() / 2] ^= 0x40;
    {
        std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    std::string error;
    EXPECT_FALSE(m_unit.start(kUnit, {"--state", m_path}, error, 5000));
    std::ifstream in(m_path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
}

TEST(UnitCommandLine, HelpAndBadOptions)
{
    struct Case
    {
        const char* args;
        int exit_code;
        const char* output_has;
    };
    const Case cases[] = {
        {"--help", 0, "--drop-after N"},
        {"--port 70000", 2, "--port needs a number"},
        {"--listen nowhere", 2, "dotted IPv4"},
        {"--frobnicate", 2, "unknown option"},
        {"--state /nonexistent-sondrel-folder/unit.state", 1, "cannot create a temporary file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string cmd = kUnit + " " + c.args + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string out;
        char buf[512];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof(buf), p)) > 0)
            out.append(buf, n);
        int status = ::pclose(p);
        EXPECT_EQ(WEXITSTATUS(status), c.exit_code);
        EXPECT_NE(out.find(c.output_has), std::string::npos) << out;
    }
}

} // namespace
