// tcApIface: frames checked against bytes written by hand from the message tables, and the handlers over
// crafted messages (bounds, counts, names, meters, the install prompt).
#include "link/tcApIface.h"
#include "link/tcWire.h"
#include "tcLinkFixture.h"

#include "base/tcLog.h"
#include "model/tcSettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {
// Registered once for the whole test program; googletest takes ownership of the environment
// object.
auto* const g_qt = ::testing::AddGlobalTestEnvironment(new tcQtEnvironment);

using Bytes = std::vector<uint8_t>;

// Zero-filled frame of `length` bytes: two 0xA5 sync bytes, the whole frame's length little-endian
// at 2..3, the message id little-endian at 4..5, payload from byte 6. The length includes the
// header: frame(808, 0x4000) starts A5 A5 28 03 00 40.
Bytes frame(uint16_t length, uint16_t id)
{
    Bytes f(length, 0);
    f[0] = 0xA5;
    f[1] = 0xA5;
    f[2] = length & 0xFF;
    f[3] = length >> 8;
    f[4] = id & 0xFF;
    f[5] = id >> 8;
    return f;
}
// Little-endian, low byte first.
void put16(Bytes& b, size_t at, uint16_t v)
{
    b[at] = v & 0xFF;
    b[at + 1] = v >> 8;
}
// Little-endian: 0x12345678 lands as 78 56 34 12.
void put32(Bytes& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = (v >> (8 * i)) & 0xFF;
}
// The float's bit pattern as an integer, copied with memcpy to avoid aliasing a float as an int;
// bits(1.0f) is 0x3F800000.
uint32_t bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// The 96 processor parameters at their defaults, in table order, as they travel: a float as the value
// of its table entry nearest the default, an integer as itself, a flag as 0 or 1.
struct Entry
{
    // Parameter id as it travels.
    uint16_t id;
    // The 32 bits that travel after the id.
    uint32_t value;
};
// 96 entries of 8 bytes each fill 768 bytes of a frame.
const Entry kDefaultEntries[96] = {
    {0x0102, bits(0.0f)},
    {0x0103, bits(0.0f)},
    {0x0104, 0},
    {0x0105, 0},
    {0x0106, 0},
    {0x0107, 0},
    {0x0180, bits(-6.0f)},
    {0x0204, 0},
    {0x0202, 0},
    {0x0203, 0},
    {0x0200, bits(80.0f)},
    {0x0201, bits(80.0f)},
    {0x1280, 0},
    {0x1281, 1},
    {0x1282, bits(800.0f)},
    {0x1283, bits(2800.0f)},
    {0x1284, bits(0.5f)},
    // 0.67 lies half way between 0.66 and 0.68 (as 32-bit floats); the lower entry wins.
    {0x1285, bits(0.66f)},
    {0x1286, bits(-4.0f)},
    {0x1287, bits(3.0f)},
    {0x1288, bits(50.0f)},
    {0x1289, bits(8000.0f)},
    {0x128A, bits(6.0f)},
    {0x128B, bits(8.0f)},
    {0x1400, 0},
    {0x1401, 0},
    {0x143B, 2},
    // 240 Hz is not in the frequency table: the nearest entry is 1000 x 2^(-49/24) = 242.883 Hz.
    {0x1403, bits(242.883f)},
    {0x1404, bits(1000.0f)},
    {0x143A, bits(500.0f)},
    {0x1433, bits(-40.0f)},
    {0x1437, bits(0.0f)},
    {0x1438, bits(0.0f)},
    {0x1439, bits(0.0f)},
    {0x1434, bits(100.0f)},
    {0x1435, 1},
    {0x1436, bits(-6.0f)},
    {0x1402, bits(-3.0f)},
    {0x1407, bits(-10.0f)},
    {0x1408, bits(18.0f)},
    {0x1429, bits(200.0f)},
    {0x142A, bits(200.0f)},
    {0x142B, bits(200.0f)},
    {0x142E, bits(1500.0f)},
    {0x142F, bits(1500.0f)},
    {0x1430, bits(1500.0f)},
    {0x140B, bits(-65.0f)},
    {0x140C, bits(-65.0f)},
    {0x140D, bits(-65.0f)},
    {0x1410, bits(4.0f)},
    {0x1411, bits(4.0f)},
    {0x1412, bits(4.0f)},
    {0x1415, bits(10.0f)},
    {0x1416, bits(10.0f)},
    {0x1417, bits(10.0f)},
    {0x141A, bits(150.0f)},
    {0x141B, bits(150.0f)},
    {0x141C, bits(150.0f)},
    {0x141F, bits(0.0f)},
    {0x1420, bits(0.0f)},
    {0x1421, bits(0.0f)},
    {0x1424, bits(0.0f)},
    {0x1425, bits(0.0f)},
    {0x1426, bits(0.0f)},
    {0x1500, 0},
    {0x1501, 0},
    {0x1502, 0},
    {0x1511, bits(0.0f)},
    {0x1512, bits(0.0f)},
    {0x1513, bits(0.0f)},
    {0x1521, bits(0.5f)},
    {0x1522, bits(0.5f)},
    {0x1523, bits(0.5f)},
    {0x1531, bits(50.0f)},
    {0x1532, bits(50.0f)},
    {0x1533, bits(50.0f)},
    {0x1541, bits(0.0f)},
    {0x1542, bits(0.0f)},
    {0x1543, bits(0.0f)},
    {0x1600, bits(0.0f)},
    {0x1601, 0},
    {0x1602, bits(0.5f)},
    {0x1603, bits(50.0f)},
    {0x1604, bits(330.0f)},
    {0x1605, 0},
    {0x1606, 1},
    {0x1200, 5},
    {0x1201, 5},
    {0x1202, 5},
    {0x1203, 5},
    {0x1204, 5},
    {0x1205, 5},
    {0x1206, 5},
    {0x1207, 5},
    {0x1208, 5},
    {0x1209, 5},
};

// Each entry takes 8 bytes: id at +0..1, two bytes left zero, value at +4..7. From offset 8 the 96
// entries end at 776, and the last 32 bytes of an 808-byte frame stay zero.
void put_default_entries(Bytes& f, size_t at)
{
    for (const Entry& e : kDefaultEntries) {
        put16(f, at, e.id);
        put32(f, at + 4, e.value);
        at += 8;
    }
}

// A summary with every field set to something recognisable.
tcPresetSummary sample_summary(const char* name)
{
    // Each field gets a distinct value so that a field written to the wrong offset shows up in a
    // byte comparison.
    tcPresetSummary s;
    s.set_name(name);
    s.used = 1;
    s.lock = 2;
    s.spare = 1;
    s.crc_main = 0x11223344;
    s.crc_follow_io = 0x55667788;
    s.crc_secret = 0;
    s.crc_unit = 0x99AABBCC;
    s.num_main = 93;
    s.num_follow_io = 3;
    s.num_secret = 0;
    s.num_unit = 7;
    s.unit_word1 = 0xDEADBEEF;
    s.unit_word2 = 0x01020304;
    for (int i = 0; i < 40; ++i) {
        s.opaque_a[i] = static_cast<uint8_t>(i);
        s.opaque_b[i] = static_cast<uint8_t>(0xF0 ^ i);
    }
    // -2 as a 16-bit two's-complement value travels as 0xFFFE, the word put_sample_entry writes at
    // +156.
    s.sg_flag = -2;
    return s;
}

// The wire entry of sample_summary, written out from the summary entry table.
void put_sample_entry(Bytes& f, size_t at, uint8_t slot, const char* name)
{
    // 160-byte entry: slot at +0, name from +1 (up to 40 bytes, zero-padded by the frame, no
    // terminator when it is 40 long), used and lock at +41 and +42, four CRCs at +44..59, four
    // counts at +60..67, the unit words at +68..75.
    f[at + 0] = slot;
    std::memcpy(&f[at + 1], name, std::strlen(name));
    f[at + 41] = 1;
    f[at + 42] = 2;
    put32(f, at + 44, 0x11223344);
    put32(f, at + 48, 0x55667788);
    put32(f, at + 52, 0);
    put32(f, at + 56, 0x99AABBCC);
    put16(f, at + 60, 93);
    put16(f, at + 62, 3);
    put16(f, at + 64, 0);
    put16(f, at + 66, 7);
    put32(f, at + 68, 0xDEADBEEF);
    put32(f, at + 72, 0x01020304);
    for (int i = 0; i < 40; ++i) {
        // Both opaque blocks travel complemented: byte i of opaque_a goes out as ~i, which the
        // summary test reads back as i.
        f[at + 76 + i] = static_cast<uint8_t>(~i);
        f[at + 116 + i] = static_cast<uint8_t>(~(0xF0 ^ i));
    }
    put16(f, at + 156, 0xFFFE);
}

class LinkTest : public tcLinkOnLoopback
{
protected:
    // What the unit receives while f runs.
    Bytes sent_by(const std::function<void()>& f, size_t expected)
    {
        m_server.clear_received();
        f();
        wait_until([&] { return m_server.received_size() >= expected; });
        return m_server.received();
    }
    // Passes the bytes straight to m_link->feed, so the receive handlers run on frames the tests
    // build by hand.
    void deliver(const Bytes& f) { m_link->feed(f.data(), static_cast<int>(f.size())); }
};
} // namespace

TEST_F(LinkTest, SendersWriteTheCatalogueLayouts)
{
    // 808 = 8-byte header plus 96 entries of 8 bytes.
    Bytes settings = frame(808, 0x4000);
    settings[6] = 0; // processor A
    settings[7] = 96;
    put_default_entries(settings, 8);

    Bytes globals = {0xA5, 0xA5, 0x10, 0x00, 0x01, 0x30, 0x00, 0x01,
                     0x08, 0x80, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12};

    // 812 = 12-byte header plus the same 768 bytes of entries.
    Bytes preset = frame(812, 0x2001);
    preset[8] = 5;  // slot
    preset[9] = 1;  // first message of the preset
    preset[10] = 1; // messages in the preset
    preset[11] = 96;
    put_default_entries(preset, 12);

    // 808 = 8 + 5 entries of 160 bytes; the count at byte 7 says one is used.
    Bytes summary = frame(808, 0x2002);
    summary[7] = 1;
    put_sample_entry(summary, 8, 9, "Drive Time");

    // 168 = 8 + one 160-byte entry; byte 6 carries the first argument of send_settings_info.
    Bytes info = frame(168, 0x4001);
    info[6] = 6;
    put_sample_entry(info, 8, 0, "Drive Time");

    Bytes rename = frame(48, 0x2003);
    rename[6] = 3;
    // The name starts at byte 7 and the rest of the 48-byte frame stays zero.
    std::memcpy(&rename[7], "Morning Show", 12);

    // A default-constructed set, expected to go out as the same 96 default entries as the settings
    // frame.
    SETTINGS defaults;
    const tcPresetSummary sample = sample_summary("Drive Time");
    struct Case
    {
        const char* name;
        std::function<void()> send;
        Bytes expected;
    };
    const Case cases[] = {
        {"CONNECT_MSG",
         [&] { m_link->send_connect(0x12345678); },
         {0xA5, 0xA5, 0x0C, 0x00, 0x14, 0x00, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12}},
        {"PING_MSG", [&] { m_link->send_ping(); }, {0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00}},
        {"VERSION_REQ_MSG", [&] { m_link->request_version(); }, {0xA5, 0xA5, 0x06, 0x00, 0x01, 0x00}},
        {"METER_REQ_MSG",
         [&] { m_link->request_meters(7); },
         {0xA5, 0xA5, 0x08, 0x00, 0x01, 0x11, 0x07, 0x00}},
        {"PSET_REQ_MSG",
         [&] { m_link->request_preset(42); },
         {0xA5, 0xA5, 0x08, 0x00, 0x00, 0x20, 0x2A, 0x00}},
        {"PSET_DELETE_MSG",
         [&] { m_link->send_preset_delete(78, 5); },
         {0xA5, 0xA5, 0x0A, 0x00, 0x04, 0x20, 0x4E, 0x00, 0x05, 0x00}},
        {"PSET_LOCK_MSG",
         [&] { m_link->send_preset_lock(4, 2); },
         {0xA5, 0xA5, 0x08, 0x00, 0x05, 0x20, 0x04, 0x02}},
        {"PSET_RECALL_MSG",
         [&] { m_link->send_preset_recall(2, 17); },
         {0xA5, 0xA5, 0x0C, 0x00, 0x07, 0x20, 0x00, 0x00, 0x11, 0x00, 0x02, 0x00}},
        {"SGMAP_VERSION_MSG",
         [&] { m_link->send_sgmap_version(0x0123); },
         {0xA5, 0xA5, 0x0A, 0x00, 0x00, 0x50, 0x00, 0x00, 0x23, 0x01}},
        {"PSET_RENAME_MSG", [&] { m_link->send_preset_rename(3, "Morning Show"); }, rename},
        {"SETTINGS_MSG of a default processor",
         [&] {
             // Marks all 96 parameters of processor 0, so send_settings(0) sends each of them.
             for (const Entry& e : kDefaultEntries)
                 m_mirror.map_dirty.mark(0, e.id);
             m_link->send_settings(0);
         },
         settings},
        {"GLOBALS_MSG with one dirty global",
         [&] {
             m_mirror.globals.set_int(0x8008, 0x12345678, 2); // operator change marks 0x8008
             m_link->send_globals(m_mirror.map_globals);
         },
         globals},
        {"PSET_MSG of a default set", [&] { m_link->send_preset(5, defaults); }, preset},
        {"PSET_SUM_MSG", [&] { m_link->send_preset_summary(9, sample); }, summary},
        {"SETTINGS_INFO_MSG", [&] { m_link->send_settings_info(6, sample); }, info},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each send must produce exactly the hand-written bytes and nothing beyond them.
        EXPECT_EQ(sent_by(c.send, c.expected.size()), c.expected);
    }
}

TEST_F(LinkTest, SendSettingsTakesTheMarksAndSendsOnlyWhatIsMarked)
{
    // All 96 parameters of processor 3 marked.
    for (const Entry& e : kDefaultEntries)
        m_mirror.map_dirty.mark(3, e.id);
    const Bytes all = sent_by([&] { m_link->send_settings(3); }, 808);
    ASSERT_EQ(all.size(), 808u);
    EXPECT_EQ(all[6], 3);
    EXPECT_EQ(all[7], 96);
    // Sending takes the marks: none is left afterwards.
    for (const Entry& e : kDefaultEntries)
        EXPECT_FALSE(m_mirror.map_dirty.test(3, e.id));

    // Nothing marked: nothing goes out (the ping after it is the only frame the unit sees).
    const Bytes none = sent_by(
        [&] {
            m_link->send_settings(3);
            // The ping's 6 bytes tell the wait when to stop; a settings frame sent before it would
            // arrive first and make the result longer.
            m_link->send_ping();
        },
        6);
    EXPECT_EQ(none, (Bytes{0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00}));

    // Two operator changes of one parameter before sending make one entry.
    m_mirror.live.set(1)->set_int(0x1203, 7, 2);
    // Only the latest value, 8, is expected to travel.
    m_mirror.live.set(1)->set_int(0x1203, 8, 2);
    const Bytes one = sent_by([&] { m_link->send_settings(1); }, 808);
    ASSERT_EQ(one.size(), 808u);
    EXPECT_EQ(one[7], 1);
    // The one entry: id 0x1203 low byte first, two zero bytes, then value 8.
    EXPECT_EQ(Bytes(one.begin() + 8, one.begin() + 16), (Bytes{0x03, 0x12, 0, 0, 8, 0, 0, 0}));
}

TEST_F(LinkTest, SummariesUpdateTheirRowsWithinBounds)
{
    QSignalSpy changed(&m_mirror.hub, &tcLinkHub::sig_summary_changed);
    // Room for 4 entries of 160 bytes: 648 bytes in all.
    Bytes m = frame(8 + 4 * 160, 0x2002);
    // The count says 3, so the fourth entry is not read.
    m[7] = 3;
    put_sample_entry(m, 8, 10, "Ten");
    put_sample_entry(m, 168, 80, "Eighty"); // no such slot: skipped
    // A name of exactly 40 characters travels without terminator.
    put_sample_entry(m, 328, 79, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    put_sample_entry(m, 488, 11, "Beyond the count"); // count says 3
    deliver(m);

    // One signal for the whole message, not one per row.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(std::string(m_mirror.directory.row(10)->name_text().c_str()), "Ten");
    EXPECT_EQ(std::string(m_mirror.directory.row(79)->name_text().c_str()),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcd");
    // Row 11 keeps the default-constructed values: the entry after the count was ignored.
    EXPECT_EQ(m_mirror.directory.row(11)->crc_main, tcPresetSummary().crc_main);
    EXPECT_NE(std::string(m_mirror.directory.row(11)->name_text().c_str()), "Beyond the count");

    // The opaque blocks come back unchanged after their complemented trip.
    const tcPresetSummary sample = sample_summary("Ten");
    const tcPresetSummary& row = *m_mirror.directory.row(10);
    EXPECT_EQ(0, std::memcmp(row.opaque_a, sample.opaque_a, 40));
    EXPECT_EQ(0, std::memcmp(row.opaque_b, sample.opaque_b, 40));
    EXPECT_EQ(row.sg_flag, -2);
    EXPECT_EQ(row.crc_unit, 0x99AABBCCu);
    EXPECT_EQ(row.unit_word1, 0xDEADBEEFu);

    // A count larger than the message holds reads only what arrived.
    Bytes short_msg = frame(8 + 160, 0x2002);
    // The count says 7 but only one entry fits in this 168-byte frame.
    short_msg[7] = 7;
    put_sample_entry(short_msg, 8, 12, "Twelve");
    deliver(short_msg);
    EXPECT_EQ(std::string(m_mirror.directory.row(12)->name_text().c_str()), "Twelve");
    // The short message still updates its row and raises its own signal.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(LinkTest, RenameDeleteAndLockTouchOnlyValidRows)
{
    // Every row named first, so a cleared row shows as an empty name.
    for (int slot = 0; slot < 80; ++slot)
        m_mirror.directory.set_name(slot, "Filled");

    Bytes del = {0xA5, 0xA5, 0x0A, 0x00, 0x04, 0x20, 78, 0, 5, 0};
    deliver(del);
    // Rows 78 and 79 end empty while 77 keeps its name: the clear stops at the last of the 80
    // rows.
    EXPECT_EQ(std::string(m_mirror.directory.row(77)->name_text().c_str()), "Filled");
    EXPECT_EQ(std::string(m_mirror.directory.row(78)->name_text().c_str()), "");
    EXPECT_EQ(std::string(m_mirror.directory.row(79)->name_text().c_str()), "");

    Bytes rename = frame(48, 0x2003);
    rename[6] = 4;
    // The name ends at the first zero byte; "junk" after it is not kept.
    std::memcpy(&rename[7], "New\0junk", 8);
    deliver(rename);
    EXPECT_EQ(std::string(m_mirror.directory.row(4)->name_text().c_str()), "New");
    rename[6] = 80;
    // Slot 80 is past the last row; the message is expected to leave the table alone.
    deliver(rename); // no such slot

    Bytes lock = {0xA5, 0xA5, 0x08, 0x00, 0x05, 0x20, 6, 3};
    deliver(lock);
    EXPECT_EQ(m_mirror.directory.row(6)->lock, 3);
}

TEST_F(LinkTest, SettingsApplyAsUnitValuesAndIgnoreUnknownProcessors)
{
    // Three 8-byte entries after the 8-byte header, processor in byte 6 and count in byte 7.
    Bytes m = frame(8 + 3 * 8, 0x4000);
    m[6] = 2;
    m[7] = 3;
    put16(m, 8, 0x0180); // Output Gain -12 dB
    put32(m, 12, bits(-12.0f));
    put16(m, 16, 0x7777); // unknown id: skipped
    put32(m, 20, 1);
    put16(m, 24, 0x1435); // AGC Frz Mode 0
    put32(m, 28, 0);
    deliver(m);
    SETTINGS* c = m_mirror.live.set(2);
    EXPECT_FLOAT_EQ(c->get_value(0x0180), -12.0f);
    EXPECT_EQ(c->get_int(0x1435), 0u);
    // A received value is marked for the display but not for sending.
    EXPECT_TRUE(m_mirror.gui_dirty.test(2, 0x0180));
    EXPECT_FALSE(m_mirror.map_dirty.test(2, 0x0180)); // a unit value never goes back

    // Processor 8 is beyond the eight processors 0..7, so none of them takes -20.
    m[6] = 8;
    put32(m, 12, bits(-20.0f));
    deliver(m);
    for (int p = 0; p < 8; ++p)
        EXPECT_NE(m_mirror.live.set(p)->get_value(0x0180), -20.0f);

    // A float that is not a number is dropped, not clamped.
    m[6] = 2;
    // 0x7FC00000 is a quiet NaN bit pattern.
    put32(m, 12, 0x7FC00000);
    deliver(m);
    EXPECT_FLOAT_EQ(c->get_value(0x0180), -12.0f);

    // Two global entries: a flag and an integer.
    Bytes g = frame(24, 0x3001);
    g[7] = 2;
    put16(g, 8, 0x8001);
    put32(g, 12, 9);
    put16(g, 16, 0x8008);
    put32(g, 20, 0xCAFEF00D);
    deliver(g);
    // A flag sent as 9 reads back as 1.
    EXPECT_EQ(m_mirror.globals.get_flag(0x8001), 1);
    EXPECT_EQ(m_mirror.globals.get_int(0x8008), 0xCAFEF00Du);
    EXPECT_TRUE(m_mirror.gui_globals.test(0x8008));
}

TEST_F(LinkTest, MetersAreAcknowledgedAlwaysAndKeptOnlyWhenTagged)
{
    // 204 = 8-byte header + the 196-byte block that take() fills.
    Bytes good = frame(204, 0x1102);
    std::memcpy(&good[8], "88KORL8METERMSG_", 16);
    // Byte 16 of the block is the version; the cases below change it or the tag.
    good[8 + 16] = 3;
    // 0x2C and 0x01 little-endian make 300.
    good[8 + 20] = 0x2C; // 30.0 C
    good[8 + 21] = 0x01;
    struct Case
    {
        const char* name;
        Bytes message;
        bool kept;
    };
    Bytes wrong_tag = good;
    wrong_tag[8] = 'X';
    Bytes wrong_version = good;
    wrong_version[8 + 16] = 2;
    const Case cases[] = {
        {"tagged block", good, true},
        {"other tag", wrong_tag, false},
        {"version 2", wrong_version, false},
        {"too short", Bytes(good.begin(), good.begin() + 100), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes m = c.message;
        // The length field is rewritten to each case's size, so the 100-byte case is a whole frame
        // that is simply too short.
        put16(m, 2, static_cast<uint16_t>(m.size()));
        uint8_t block[196];
        // Empties any stored block first, so the take() below sees only this delivery.
        m_mirror.meters.take(block);
        // The same 6-byte acknowledgement answers every case, kept or not.
        EXPECT_EQ(sent_by([&] { deliver(m); }, 6), (Bytes{0xA5, 0xA5, 0x06, 0x00, 0x03, 0x11}));
        EXPECT_EQ(m_mirror.meters.take(block), c.kept);
        if (c.kept) {
            EXPECT_EQ(block[20], 0x2C);
        }
    }
}

TEST_F(LinkTest, InstallPromptOncePerLinkAndOnlyBeforeAnyPresetList)
{
    QSignalSpy prompt(&m_mirror.hub, &tcLinkHub::sig_install_factory_presets);
    QSignalSpy crc(&m_mirror.hub, &tcLinkHub::sig_crc_check);
    QSignalSpy sgmap(&m_mirror.hub, &tcLinkHub::sig_sgmap_version_update);
    Bytes info = frame(168, 0x4001);
    info[6] = 1;
    put_sample_entry(info, 8, 0, "Factory One");
    // Sets this entry's sg flag word to 0xFFFF, which the sgmap signal carries below.
    put16(info, 8 + 156, 0xFFFF);
    info[8 + 42] = 0; // the live summary's lock is always 0, so an unlocked entry compares equal next time
    deliver(info);
    // The same summary twice: the second must raise no second prompt, CRC check or sgmap signal.
    deliver(info);
    EXPECT_EQ(prompt.count(), 1);
    // The second, equal summary changes nothing.
    EXPECT_EQ(crc.count(), 1);
    ASSERT_EQ(sgmap.count(), 1);
    // The signal carries the processor, 1, and the flag word, 0xFFFF.
    EXPECT_EQ(sgmap.at(0).at(0).toInt(), 1);
    EXPECT_EQ(sgmap.at(0).at(1).toInt(), 0xFFFF);
    EXPECT_EQ(std::string(m_mirror.live.summary(1)->name_text().c_str()), "Factory One");
    EXPECT_EQ(m_mirror.live.summary(1)->lock, 0);

    // A new link whose unit first lists its presets raises no prompt.
    m_mirror.link = nullptr;
    // m_mirror.link is cleared before the old link is destroyed, and the new link connects to the
    // same loopback server.
    m_link.reset();
    m_link = std::make_unique<tcApIface>("127.0.0.1", m_server.port(), tcQTcpCallbacks{}, m_mirror.context());
    Bytes sums = frame(8, 0x2002);
    // An empty preset list (count 0) comes first on the new link.
    deliver(sums);
    info[6] = 2;
    deliver(info);
    // The count is still 1 from the first link: nothing new was raised.
    EXPECT_EQ(prompt.count(), 1);
}

TEST_F(LinkTest, ConnectVersionAndUnknownIds)
{
    QSignalSpy accepted(&m_mirror.hub, &tcLinkHub::sig_connect_accepted);
    QSignalSpy rejected(&m_mirror.hub, &tcLinkHub::sig_connect_rejected);
    QSignalSpy version(&m_mirror.hub, &tcLinkHub::sig_recv_version);
    deliver({0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x02, 0x00});
    deliver({0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x03, 0x00});
    // Results 2, 3 and 7: one is accepted, one rejected, and the third raises neither.
    deliver({0xA5, 0xA5, 0x08, 0x00, 0x14, 0x00, 0x07, 0x00});
    deliver({0xA5, 0xA5, 0x06, 0x00, 0x14, 0x00}); // too short for a result
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(rejected.count(), 1);

    // A short version message reads as zeros in its missing fields.
    Bytes v = frame(20, 0x0002);
    put16(v, 6, 2);
    put16(v, 8, 14);
    put16(v, 10, 301);
    std::memcpy(&v[12], "SONDREL", 7);
    deliver(v);
    EXPECT_EQ(version.count(), 1);
    const tcVersionFields f = m_mirror.version.fields();
    EXPECT_EQ(f.major, 2);
    EXPECT_EQ(f.minor, 14);
    EXPECT_EQ(f.build, 301);
    EXPECT_STREQ(f.text1, "SONDREL");
    EXPECT_STREQ(f.text3, "");

    // Static because the lambda captures nothing and is passed as a plain function pointer, so
    // only a static is reachable from it.
    static std::string logged;
    logged.clear();
    tc_set_log_sinks(
        [](int, void*, const char* fmt, va_list args) {
            // Lines longer than 255 characters are cut by vsnprintf.
            char line[256];
            std::vsnprintf(line, sizeof(line), fmt, args);
            logged += line;
        },
        nullptr);
    deliver({0xA5, 0xA5, 0x06, 0x00, 0x34, 0x12});
    deliver({0xA5, 0xA5, 0x06, 0x00, 0x15, 0x00}); // keep-alive: ignored silently
    // Id 0 adds nothing to the log: the single expected line is the one for 0x1234.
    deliver({0xA5, 0xA5, 0x06, 0x00, 0x00, 0x00});
    tc_set_log_sinks(nullptr, nullptr);
    EXPECT_EQ(logged, "RX UNKNOWN MSGID: 1234\n");
}

TEST_F(LinkTest, SgmapVersionWritesTheFirstProcessorsFlag)
{
    // The value 0x002A (42) goes only to processor 0's summary; processor 1 keeps -1.
    deliver({0xA5, 0xA5, 0x0A, 0x00, 0x00, 0x50, 0x00, 0x00, 0x2A, 0x00});
    EXPECT_EQ(m_mirror.live.summary(0)->sg_flag, 42);
    EXPECT_EQ(m_mirror.live.summary(1)->sg_flag, -1);
}

TEST(LinkTables, PresetDirectoryStartsWithEveryRowZeroed)
{
    // Before the unit reports anything the console knows of no preset: no row is in use.
    tcLinkTables tables;
    // 160 bytes, the size of one directory row.
    const uint8_t zero[160] = {};
    for (int slot = 0; slot < 80; ++slot) {
        SCOPED_TRACE(slot);
        EXPECT_EQ(0, std::memcmp(tables.directory.row(slot), zero, sizeof(zero)));
    }
}

// Received messages are not the diagnostic log's business unless the debug switch asks for them; with it,
// a storm still leaves the log at or under its limit.
TEST_F(LinkTest, StormOfReceivedMessagesLeavesTheLogWithinItsBound)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("skin.log").toStdString();
    const long long limit = 64 * 1024;
    // A 64 KiB log limit for this test; restored to the default at the end.
    tcLogFile::set_size_limit(limit);

    Bytes storm;
    // One-entry settings frame whose processor and value change on each pass through the loop.
    Bytes settings = frame(8 + 8, 0x4000);
    settings[7] = 1;
    put16(settings, 8, 0x0180);
    Bytes summary = frame(8 + 160, 0x2002);
    summary[7] = 1;
    put_sample_entry(summary, 8, 10, "Ten");
    Bytes unknown = frame(6, 0x1234);
    // Of 10000 messages, 1000 summaries (i % 10 == 0), 100 unknown ids (i % 100 == 1, which never
    // falls on a summary) and 8900 settings.
    for (int i = 0; i < 10000; ++i) {
        settings[6] = uint8_t(i % 8);
        put32(settings, 12, bits(-float(i % 40)));
        const Bytes& m = i % 10 == 0 ? summary : i % 100 == 1 ? unknown : settings;
        storm.insert(storm.end(), m.begin(), m.end());
    }

    struct Case
    {
        bool debug;
        size_t most_bytes;
    };
    // Without debug the log must stay at 200 bytes or less; with it, within the size limit.
    for (const Case& c : {Case{false, 200}, Case{true, size_t(limit)}}) {
        SCOPED_TRACE(c.debug);
        tc_set_log_debug(c.debug);
        tcLogFile::start(path);
        deliver(storm);
        QFile log(QString::fromStdString(path));
        EXPECT_LE(log.size(), qint64(c.most_bytes));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QByteArray text = log.readAll();
        // The unknown ids of one second: one line, the rest counted in the next.
        EXPECT_TRUE(c.debug || text == "RX UNKNOWN MSGID: 1234\n") << text.toStdString();
        // Each received settings message is logged only with debug on.
        EXPECT_EQ(text.contains("RX MSGID: 4000  settings\n"), c.debug);
        // A ".1" file appears only in the debug run, where the log went past its limit.
        EXPECT_EQ(QFile::exists(QString::fromStdString(path + ".1")), c.debug);
    }
    // The last message, i = 9999, is a settings frame for processor 9999 % 8 = 7 with value -(9999
    // % 40) = -39.
    EXPECT_FLOAT_EQ(m_mirror.live.set(7)->get_value(0x0180), -39.0f); // the storm was applied
    // Restores the global logging state so that later tests start from the defaults.
    tcLogFile::stop();
    tc_set_log_sinks(nullptr, nullptr);
    tcLogFile::set_size_limit(tcLogFile::kDefaultSizeLimit);
    tc_set_log_debug(false);
}
