// Preset files: hand-written golden bytes, the SG round trip, older and legacy files, failures.
#include "storage/tcPresetFile.h"

#include "base/tcKeys.h"
#include "base/tcRc4.h"
#include "model/tcParamDesc.h"
#include "model/tcSettings.h"
#include "storage_test_util.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstring>

namespace {
// RC4 with the preset key; because RC4 XORs a key stream into the data, the same call both
// enciphers and deciphers a body.
QByteArray encipher(QByteArray body)
{
    tcRc4 rc4(kPresetKey, 7);
    rc4.apply(body.data(), static_cast<size_t>(body.size()));
    return body;
}

// A 6-byte parameter record: the 16-bit id low byte first, then the float's bit pattern low byte
// first. For example id 0x0180 with -6.0 (bits 0xC0C00000) gives hex 80 01 00 00 c0 c0.
QByteArray record(uint16_t id, float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    QByteArray r(6, '\0');
    r[0] = static_cast<char>(id);
    r[1] = static_cast<char>(id >> 8);
    for (int i = 0; i < 4; ++i)
        r[2 + i] = static_cast<char>(bits >> (8 * i));
    return r;
}

class PresetFileTest : public ::testing::Test
{
protected:
    QString path(const char* name) const { return dir.filePath(name); }
    // Each test gets its own temporary folder, removed with the fixture.
    QTemporaryDir dir;
};
} // namespace

TEST_F(PresetFileTest, DefaultPresetBytes)
{
    tcPresetSummary summary;
    summary.set_name("Default");
    std::memset(summary.opaque_a, 0x0F, sizeof summary.opaque_a);
    SETTINGS set;
    // A default set gives the full 670-byte body: 94 bytes of fixed fields and then 96 records of
    // 6 bytes.
    ASSERT_EQ(write_preset(summary, set, path("d.qzl")), 0);
    QByteArray bytes = read_bytes_of(path("d.qzl"));
    const QByteArray head = "MELKAR QZL SG PRESET:Default: \n";
    ASSERT_TRUE(bytes.startsWith(head));
    QByteArray body = encipher(bytes.mid(head.size())); // RC4 deciphers by enciphering again
    ASSERT_EQ(body.size(), 670);
    // The first four body bytes are not checked here; bytes 4 to 11 hold two words, zero for this
    // set.
    EXPECT_EQ(body.mid(4, 8).toHex(), "0000000000000000");       // the two unit words
    // Both opaque fields are stored with every bit flipped, so 0x0F becomes 0xF0 and zero becomes
    // 0xFF.
    EXPECT_EQ(body.mid(12, 40), QByteArray(40, '\xF0'));         // opaque_a inverted
    EXPECT_EQ(body.mid(52, 40), QByteArray(40, '\xFF'));         // opaque_b (zero) inverted
    EXPECT_EQ(body.mid(92, 2).toHex(), "ffff");                  // sg_flag -1
    EXPECT_EQ(body.mid(94, 6).toHex(), "020100000000");          // Input Gain 0.0 dB
    EXPECT_EQ(body.mid(94 + 6 * 6, 6).toHex(), "80010000c0c0");  // Output Gain -6.0 dB
    EXPECT_EQ(body.mid(94 + 6 * 13, 6).toHex(), "811201000000"); // EQ Post Dynamics on
    // Records sit in a fixed order from offset 94, so record n starts at 94 + 6n; record 26 starts
    // at 250.
    EXPECT_EQ(body.mid(94 + 6 * 26, 6).toHex(), "3b1402000000"); // AGC/Comp Bands 2
    // The last record ends exactly at byte 670, so the body holds nothing after the records.
    EXPECT_EQ(body.right(6).toHex(), "091205000000");            // Tweeker J 5
}

TEST_F(PresetFileTest, RoundTripOfASetWithEveryParameterChanged)
{
    SETTINGS set;
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id)) {
        uint32_t def = set.get_raw(id);
        uint32_t lo = set.get_min_raw(id), hi = set.get_max_raw(id);
        // Moves each raw value to the rounded-up midpoint of default and maximum, or to the
        // minimum when the default is already the maximum; default 0 with maximum 10 gives 5. The
        // assertion proves every parameter now differs from its default.
        set.set_raw(id, def == hi ? lo : (def + hi + 1) / 2, kSourceFile);
        ASSERT_NE(set.get_raw(id), def) << std::hex << id;
    }
    tcPresetSummary summary;
    // 45 characters, of which only the first 40 are kept.
    summary.set_name("A name of forty-five characters for a preset");
    summary.sg_flag = 7;
    summary.lock = 2;
    for (int i = 0; i < kOpaqueLength; ++i) {
        summary.opaque_a[i] = static_cast<uint8_t>(i * 7);
        summary.opaque_b[i] = static_cast<uint8_t>(255 - i);
    }
    ASSERT_EQ(write_preset(summary, set, path("r.qzl")), 0);

    // Reading the same file twice must give the same result both times.
    for (int pass = 0; pass < 2; ++pass) { // two readings give the same result
        SCOPED_TRACE(pass);
        tcPresetSummary got;
        SETTINGS read_set;
        ASSERT_EQ(read_preset(got, read_set, path("r.qzl")), kPresetSuccess);
        for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
            EXPECT_EQ(read_set.get_raw(id), set.get_raw(id)) << std::hex << id;
        EXPECT_EQ(got.name_text(), "A name of forty-five characters for a pr");
        EXPECT_EQ(got.sg_flag, 7);
        // A successful read marks the summary used.
        EXPECT_EQ(got.used, 1);
        EXPECT_EQ(got.lock, 0); // the lock state is the unit's, not the file's
        EXPECT_EQ(std::memcmp(got.opaque_a, summary.opaque_a, kOpaqueLength), 0);
        EXPECT_EQ(std::memcmp(got.opaque_b, summary.opaque_b, kOpaqueLength), 0);
        // The checksums are computed from the values read, so they must equal those of the written
        // set; the counts, 93 main and 3 follow-IO, add up to the 96 records.
        tcPresetSummary want;
        want.set_checksums(set);
        EXPECT_EQ(got.crc_main, want.crc_main);
        EXPECT_EQ(got.crc_follow_io, want.crc_follow_io);
        EXPECT_EQ(got.crc_secret, want.crc_secret);
        EXPECT_EQ(got.num_main, 93);
        EXPECT_EQ(got.num_follow_io, 3);
    }
}

TEST_F(PresetFileTest, OlderLegacyAndDamagedFiles)
{
    // The older format has a 92-byte fixed part with no sg_flag, so its records start at 92
    // instead of 94 and sg_flag reads as 0.
    QByteArray old_fixed(92, '\0');
    // 0xFE reads back as 0x01 once inverted.
    old_fixed.replace(12, 40, QByteArray(40, '\xFE')); // opaque_a 0x01 after inversion
    // Between input gain and clip drive sit two other records, and a 4-byte tail too short to be a
    // record ends the body; the read must still succeed and keep both values.
    QByteArray old_body = old_fixed + record(0x0102, -3.5f) + record(0x8001, 1) + record(0, 9) +
                          record(0x1600, 2.5f) + QByteArray(4, '\x55'); // a cut record at the end
    QByteArray name45 = "123456789012345678901234567890123456789012345";
    struct Case
    {
        const char* what;
        QByteArray bytes;
        int rc;
        QByteArray name;
        int16_t sg_flag;
        float input_gain;
        float clip_drive;
    } cases[] = {
        {"older binary", "MELKAR QZL PRESET:Old One: \n" + encipher(old_body), kPresetSuccess, "Old One", 0,
         -3.5f, 2.5f},
        {"legacy text", ":Legacy Name:\r\n258:-3.5\r\n5632:1.5\nnonsense\n0:7\n", kPresetSuccess,
         "Legacy Name", 0, -3.5f, 1.5f},
        {"long name", "MELKAR QZL SG PRESET:" + name45 + ": \n" + encipher(QByteArray(94, '\0')),
         kPresetSuccess, name45.left(40), 0, 0.0f, 0.0f},
        {"truncated fixed fields", "MELKAR QZL SG PRESET:Cut: \n" + encipher(QByteArray(50, '\0')),
         kPresetSuccess, "Cut", 0, 0.0f, 0.0f},
        {"unknown magic", "MELKAR QZX PRESET:Name: \n", kPresetInvalidType, "", 0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_bytes_to(path("p.qzl"), c.bytes));
        tcPresetSummary summary;
        SETTINGS set;
        // Legacy text is a ":name:" line and then decimal id:value lines, so 258 is 0x0102 and
        // 5632 is 0x1600; the unparsable line is skipped and both "\r\n" and "\n" are accepted. A
        // body cut inside the fixed fields still succeeds with the header's name, and a name over
        // 40 characters keeps its first 40.
        EXPECT_EQ(read_preset(summary, set, path("p.qzl")), c.rc);
        EXPECT_EQ(QByteArray(summary.name_text().c_str()), c.name);
        EXPECT_EQ(summary.sg_flag, c.sg_flag);
        EXPECT_EQ(set.get_value(0x0102), c.input_gain);
        EXPECT_EQ(set.get_value(0x1600), c.clip_drive);
        // used is 1 only after a successful read.
        EXPECT_EQ(summary.used, c.rc == kPresetSuccess ? 1 : 0);
        if (c.rc == kPresetInvalidType) {
            EXPECT_EQ(summary.crc_main, 0u); // the summary stays cleared
        }
    }
    // The legacy example shows its value as the level table does.
    ASSERT_TRUE(write_bytes_to(path("l.qzl"), ":Legacy:\n258:-3.5\n"));
    tcPresetSummary summary;
    SETTINGS set;
    ASSERT_EQ(read_preset(summary, set, path("l.qzl")), kPresetSuccess);
    // The legacy value is shown in the level table's form, "- 3.5 dB".
    EXPECT_EQ(set.current_text(0x0102), "- 3.5 dB");
    // A legacy file carries no opaque fields, so opaque_a stays zero.
    EXPECT_EQ(std::memcmp(summary.opaque_a, QByteArray(40, '\0').constData(), 40), 0);
}

TEST_F(PresetFileTest, NamesTheHeaderLineCannotCarryAreStoredWithUnderscores)
{
    const struct
    {
        const char* name;
        const char* stored;
    } cases[] = {{"Line\nFeed", "Line_Feed"},
                 {"Carriage\rReturn", "Carriage_Return"},
                 {"A:B:C", "A_B_C"},
                 {"Plain ~!@#", "Plain ~!@#"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        tcPresetSummary summary;
        summary.set_name(c.name);
        summary.sg_flag = 12;
        SETTINGS set;
        set.set_value(kIdOutputGain, -6.0f, kSourceFile);
        // True for the three names holding ':', '\r' or '\n', false for the plain one whose
        // punctuation is kept.
        EXPECT_EQ(preset_name_needs_change(summary), std::strcmp(c.name, c.stored) != 0);
        ASSERT_EQ(write_preset(summary, set, path("n.qzl")), 0);
        tcPresetSummary back;
        SETTINGS values;
        ASSERT_EQ(read_preset(back, values, path("n.qzl")), kPresetSuccess);
        // The name comes back with underscores, while the flag and the value survive unchanged.
        EXPECT_EQ(back.name_text(), c.stored);
        EXPECT_EQ(back.sg_flag, 12);
        EXPECT_EQ(values.get_value(kIdOutputGain), -6.0f);
    }
}

TEST_F(PresetFileTest, CompleteOnlyWhenEveryParameterHasAWholeRecord)
{
    tcPresetSummary summary;
    summary.set_name("Whole");
    SETTINGS set;
    ASSERT_EQ(write_preset(summary, set, path("w.qzl")), 0);
    const QByteArray whole = read_bytes_of(path("w.qzl"));
    const struct
    {
        const char* what;
        QByteArray bytes;
        bool complete;
    } cases[] = {
        {"as written", whole, true},
        {"one byte short", whole.chopped(1), false},
        {"one record short", whole.chopped(6), false},
        {"cut in the fixed fields", whole.left(whole.indexOf('\n') + 50), false},
        {"legacy text", ":Legacy:\n258:-3.5\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tcPresetSummary back;
        SETTINGS values;
        // Starts at the opposite of the expected value, so the check fails unless
        // read_preset_bytes sets the flag.
        bool complete = !c.complete;
        // The byte reader succeeds in every case; only the flag shows whether each of the 96
        // parameters had a whole record. Cutting one byte or six loses the last record, and legacy
        // text is never complete.
        EXPECT_EQ(read_preset_bytes(c.bytes, back, values, &complete), kPresetSuccess);
        EXPECT_EQ(complete, c.complete);
    }
}

TEST_F(PresetFileTest, MissingFileReadsAsAnUnchangedSet)
{
    tcPresetSummary summary;
    SETTINGS set;
    // A missing file counts as success and leaves a default set, with an empty name and the
    // defaults' checksums.
    EXPECT_EQ(read_preset(summary, set, path("absent.qzl")), kPresetSuccess);
    EXPECT_EQ(summary.used, 1);
    EXPECT_EQ(summary.name_text(), "");
    tcPresetSummary want;
    want.set_checksums(set);
    EXPECT_EQ(summary.crc_main, want.crc_main);
    EXPECT_EQ(summary.num_main, 93);
}

TEST_F(PresetFileTest, CompleteReadTakesTheWholeFileOrNothing)
{
    SETTINGS written;
    written.set_value(0x0102, -3.5f, kSourceFile);
    tcPresetSummary named;
    named.set_name("Whole");
    ASSERT_EQ(write_preset(named, written, path("whole.qzl")), 0);
    const QByteArray whole = read_bytes_of(path("whole.qzl"));
    // Offset just past the text header line, where the binary body starts.
    const qsizetype head = whole.indexOf('\n') + 1;
    // A folder named like a preset, so the path exists but cannot be read as a file.
    QDir(dir.path()).mkdir("folder.qzl");
    struct Case
    {
        const char* what;
        const char* file;
        QByteArray bytes; // written to file unless null
        int rc;
        float input_gain; // when read
    } cases[] = {
        {"whole SG preset", "whole.qzl", {}, kPresetSuccess, -3.5f},
        {"legacy text", "l.qzl", ":Legacy:\n258:-3.5\n", kPresetSuccess, -3.5f},
        {"missing", "absent.qzl", {}, kPresetUnreadable, 0},
        {"a folder", "folder.qzl", {}, kPresetUnreadable, 0},
        {"cut inside the fixed fields", "fixed.qzl", whole.left(head + 50), kPresetUnreadable, 0},
        {"cut inside a record", "record.qzl", whole.left(whole.size() - 2), kPresetUnreadable, 0},
        {"header line only", "head.qzl", whole.left(head), kPresetUnreadable, 0},
        {"not a preset", "junk.qzl", "not a preset\n", kPresetInvalidType, 0},
        {"larger than any preset", "big.qzl", whole + QByteArray(kPresetFileMax, '\0'), kPresetInvalidType,
         0},
    };
    // The strict read gives kPresetUnreadable for a missing path, a folder, a header with no body,
    // or a body cut in the fixed fields or inside a record; bytes that are no preset, or more than
    // kPresetFileMax of them, give kPresetInvalidType. Legacy text is still accepted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A null QByteArray leaves the file as it already is, or absent.
        if (!c.bytes.isNull()) {
            ASSERT_TRUE(write_bytes_to(path(c.file), c.bytes));
        }
        tcPresetSummary summary;
        SETTINGS set;
        EXPECT_EQ(read_complete_preset(summary, set, path(c.file)), c.rc);
        EXPECT_EQ(summary.used, c.rc == kPresetSuccess ? 1 : 0);
        if (c.rc == kPresetSuccess) {
            EXPECT_EQ(set.get_value(0x0102), c.input_gain);
        } else {
            // On failure the summary stays cleared: used 0 and checksum 0.
            EXPECT_EQ(summary.crc_main, 0u); // nothing of it is offered as a preset
        }
    }
    // The lenient read still takes a cut file as it comes, as the file format allows.
    tcPresetSummary summary;
    SETTINGS set;
    // The same cut file that the strict read refused comes back here as a success.
    EXPECT_EQ(read_preset(summary, set, path("record.qzl")), kPresetSuccess);
    // A cut file is never rewritten under a new name.
    EXPECT_EQ(rename_preset_file(path("record.qzl"), "New Name"), -1);
    EXPECT_EQ(read_bytes_of(path("record.qzl")), whole.left(whole.size() - 2));
}

TEST_F(PresetFileTest, FailedWriteIsReportedAndKeepsTheOldFile)
{
    tcPresetSummary summary;
    SETTINGS set;
    // The parent folder does not exist, so the write returns -1.
    EXPECT_EQ(write_preset(summary, set, path("no/such/folder/x.qzl")), -1);

    // A folder standing where the file should go cannot be replaced.
    QDir(dir.path()).mkdir("taken.qzl");
    // The write fails and the folder is still there afterwards.
    EXPECT_EQ(write_preset(summary, set, path("taken.qzl")), -1);
    EXPECT_TRUE(QFileInfo(path("taken.qzl")).isDir());
}

TEST_F(PresetFileTest, RenameRewritesAsSgPreset)
{
    ASSERT_TRUE(write_bytes_to(path("l.qzl"), ":Old Name:\n258:-3.5\n"));
    // A legacy text file is rewritten in place as a binary SG preset under the new name, keeping
    // its values.
    ASSERT_EQ(rename_preset_file(path("l.qzl"), "New Name"), 0);
    EXPECT_TRUE(read_bytes_of(path("l.qzl")).startsWith("MELKAR QZL SG PRESET:New Name: \n"));
    tcPresetSummary summary;
    SETTINGS set;
    ASSERT_EQ(read_preset(summary, set, path("l.qzl")), kPresetSuccess);
    EXPECT_EQ(summary.name_text(), "New Name");
    EXPECT_EQ(set.get_value(0x0102), -3.5f);

    // Neither a file that is no preset nor a missing one turns into a default preset under the new name.
    ASSERT_TRUE(write_bytes_to(path("junk.qzl"), "not a preset\n"));
    // A file that is no preset keeps its bytes, and a missing file is not created.
    EXPECT_EQ(rename_preset_file(path("junk.qzl"), "New Name"), -1);
    EXPECT_EQ(read_bytes_of(path("junk.qzl")), "not a preset\n");
    EXPECT_EQ(rename_preset_file(path("absent.qzl"), "New Name"), -1);
    EXPECT_FALSE(QFile::exists(path("absent.qzl")));
}

TEST(PresetResultText, Texts)
{
    // Codes 0 to 2 each have their own text, while 3 and -1 both give "Unknown Error".
    EXPECT_STREQ(preset_result_text(0), "Success");
    EXPECT_STREQ(preset_result_text(1), "Invalid File Type");
    EXPECT_STREQ(preset_result_text(2), "File Cannot Be Read");
    EXPECT_STREQ(preset_result_text(3), "Unknown Error");
    EXPECT_STREQ(preset_result_text(-1), "Unknown Error");
}
