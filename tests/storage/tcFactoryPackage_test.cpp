// Factory preset packages against an in-process stand-in for the unit's preset grabber and pusher.
#include "storage/tcFactoryPackage.h"

#include "model/tcPresetDirectory.h"
#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"
#include "storage_test_util.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <vector>

namespace {
// The unit as the factory package code sees it: a directory, stored sets, and a record of what was sent.
class FakeUnit : public tcPresetUnit
{
public:
    bool is_online() const override { return online; }
    const tcPresetDirectory& directory() const override { return dir; }
    // Returns -1 for a slot missing from `stored`, so a test can make the directory mark a slot
    // used that the unit then cannot deliver; otherwise the stored set is copied into `set`.
    int fetch_preset(int slot, tcSettings& set) override
    {
        auto it = stored.find(slot);
        if (it == stored.end())
            return -1;
        set.assign_from(*it->second);
        return 0;
    }
    // A push to `fail_push_slot` returns -1 before anything is recorded, so `pushes` and `stored`
    // hold only successful pushes. Each success replaces the stored set with a copy, so later
    // fetches read what was installed.
    int push_preset(int slot, const tcPresetSummary& summary, const tcSettings& set) override
    {
        if (slot == fail_push_slot)
            return -1;
        auto copy = std::make_unique<SETTINGS>();
        copy->assign_from(set);
        pushes.push_back({slot, summary});
        stored[slot] = std::move(copy);
        return 0;
    }
    // Each call is logged in order as (slot, state); installs in these tests send state 2 once per
    // pushed slot.
    void send_lock(int slot, int state) override { locks.push_back({slot, state}); }
    // Only counted; the tests expect one call per install, even an install that stops at a failed
    // push.
    void summary_changed() override { ++changes; }

    // A used slot holding a set whose input gain is `gain`.
    void put(int slot, const char* name, float gain)
    {
        // Written both to the directory and to `stored`, so the directory row (name, flag,
        // checksums) and the set the unit hands out agree.
        auto set = std::make_unique<SETTINGS>();
        set->set_value(0x0102, gain, kSourceFile);
        tcPresetSummary s;
        s.set_name(name);
        // A non-factory flag, so the tests can see install replace it with kSgFactory.
        s.sg_flag = 7;
        dir.store(slot, s, *set);
        stored[slot] = std::move(set);
    }

    struct Push
    {
        int slot;
        tcPresetSummary summary;
    };
    bool online = true;
    // -1 matches no slot, so by default every push succeeds.
    int fail_push_slot = -1;
    tcPresetDirectory dir;
    // Keyed by slot; each unique_ptr owns its set, and erasing a key makes fetch_preset fail for
    // that slot.
    std::map<int, std::unique_ptr<SETTINGS>> stored;
    std::vector<Push> pushes;
    std::vector<std::pair<int, int>> locks;
    int changes = 0;
};

class FactoryPackageTest : public ::testing::Test
{
protected:
    FactoryPackageTest()
    {
        // Every slot starts unused, so slot 4 is the only used one and any other packed slot falls
        // back to a reserved name with default values.
        dir_unit.dir.clear(0, tcPresetDirectory::kSlots);
        dir_unit.put(4, "Rock Hits", -3.5f);
    }
    QString path(const char* name) const { return tmp.filePath(name); }
    // Records progress and messages as "index/count text" and "title|text".
    tcProgressFunc progress_into(QStringList* out)
    {
        // For example, the first of two entries named "Rock Hits" is logged as "0/2 Rock Hits".
        return [out](int i, int n, const QString& t) { *out << QString("%1/%2 %3").arg(i).arg(n).arg(t); };
    }
    tcMessageFunc messages_into(QStringList* out)
    {
        return [out](const QString& title, const QString& text) { *out << title + "|" + text; };
    }

    // Each test gets its own temporary folder, removed with the fixture.
    QTemporaryDir tmp;
    FakeUnit dir_unit;
};

// Takes its argument by value and flips every bit of each byte; applying it twice restores the
// bytes, which is how the tests read the inverted names and preset headers inside a package.
QByteArray inverted(QByteArray b)
{
    for (char& c : b)
        c = static_cast<char>(~c);
    return b;
}
} // namespace

TEST_F(FactoryPackageTest, BuildSlotsFourAndSixThenInstall)
{
    QStringList progress;
    // Slot 6 is unused in the directory, so it is packed as "Factory Reserved 007" (slot plus one,
    // three digits) with default values.
    ASSERT_EQ(build_factory_package(path("f.fpp"), {4, 6}, dir_unit, progress_into(&progress)), 0);
    EXPECT_EQ(progress, QStringList({"0/2 Rock Hits", "1/2 Factory Reserved 007"}));

    QByteArray bytes = read_bytes_of(path("f.fpp"));
    // Header: magic, 8 zero bytes, two entries, 4 zero bytes.
    EXPECT_EQ(bytes.left(20).toHex(), "ddccbbaa"
                                      "0000000000000000"
                                      "02000000"
                                      "00000000");
    // First entry: tag, name length 9, body 33 + 670 = 703 (0x2BF), slot 4, zero; then the inverted name.
    EXPECT_EQ(bytes.mid(20, 12).toHex(), "efac"
                                         "0900"
                                         "bf020000"
                                         "0400"
                                         "0000");
    // The entry body starts with a preset file's text header of 33 bytes: "MELKAR QZL SG PRESET:"
    // is 21, the name 9 and ": \n" 3, followed by the 670-byte binary body.
    EXPECT_EQ(inverted(bytes.mid(32, 9 + 33)), "Rock HitsMELKAR QZL SG PRESET:Rock Hits: \n");
    // The second entry follows the 20-byte file header, the 12-byte entry header, the 9-byte name
    // and the 703-byte body: 32 + 9 + 703 = 744.
    qsizetype second = 32 + 9 + 703;
    // Name length 0x14 = 20; body 0x2CA = 714 = 44 header bytes (21 + 20 + 3) + 670.
    EXPECT_EQ(bytes.mid(second, 12).toHex(), "efac"
                                             "1400"
                                             "ca020000"
                                             "0600"
                                             "0000");
    EXPECT_EQ(inverted(bytes.mid(second + 12, 20)), "Factory Reserved 007");
    // 744 + 12 + 20 + 44 + 670 = 1490 bytes, so nothing follows the last entry.
    EXPECT_EQ(bytes.size(), second + 12 + 20 + 44 + 670);
    EXPECT_EQ(read_factory_slots(path("f.fpp")), QList<int>({4, 6}));

    FakeUnit target;
    progress.clear();
    QStringList boxes;
    ASSERT_EQ(install_factory_package(path("f.fpp"), target, progress_into(&progress), messages_into(&boxes)),
              0);
    EXPECT_TRUE(boxes.isEmpty());
    // Install reports one more step than there are entries, a reading step and then one per
    // preset, so two entries give a count of 3.
    EXPECT_EQ(progress, QStringList({"0/3 Reading Presets", "1/3 Rock Hits", "2/3 Factory Reserved 007"}));
    ASSERT_EQ(target.pushes.size(), 2u);
    EXPECT_EQ(target.pushes[0].slot, 4);
    EXPECT_EQ(target.pushes[0].summary.name_text(), "Rock Hits");
    // The unit's flag 7 is replaced, since install marks each pushed preset as factory.
    EXPECT_EQ(target.pushes[0].summary.sg_flag, kSgFactory);
    EXPECT_EQ(target.stored[4]->get_value(0x0102), -3.5f);
    // Matching the source directory's checksum shows the package carried the unit's values
    // unchanged.
    EXPECT_EQ(target.pushes[0].summary.crc_follow_io, dir_unit.dir.row(4)->crc_follow_io);
    EXPECT_EQ(target.pushes[1].slot, 6);
    EXPECT_EQ(target.pushes[1].summary.name_text(), "Factory Reserved 007");
    // Slot 6 held nothing, so its checksum must equal that of a default set.
    SETTINGS defaults;
    tcPresetSummary want;
    want.set_checksums(defaults);
    EXPECT_EQ(target.pushes[1].summary.crc_main, want.crc_main);
    // Each pushed slot gets one lock call with state 2, in package order, and the install ends
    // with a single summary_changed.
    EXPECT_EQ(target.locks, (std::vector<std::pair<int, int>>{{4, 2}, {6, 2}}));
    EXPECT_EQ(target.changes, 1);
}

TEST_F(FactoryPackageTest, UnitNamesAPresetCannotHoldAreStoredWithUnderscores)
{
    // Entry name and embedded preset carry the same storable name; the preset keeps the unit's values.
    dir_unit.put(10, "Line\nFeed", -6.0f);
    dir_unit.put(11, "Odd:\rName", -9.0f);
    QStringList boxes;
    // The progress callback is left empty; one message lists every renamed slot, numbered slot
    // plus one.
    ASSERT_EQ(build_factory_package(path("n.fpp"), {4, 10, 11}, dir_unit, {}, messages_into(&boxes)), 0);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Create Factory Preset Package|A preset name cannot hold"))
        << boxes[0].toStdString();
    // Each ':', '\r' and '\n' becomes '_', so ":\r" in "Odd:\rName" gives two underscores.
    EXPECT_TRUE(boxes[0].endsWith("\n11 \"Line_Feed\"\n12 \"Odd__Name\"")) << boxes[0].toStdString();
    FakeUnit target;
    ASSERT_EQ(install_factory_package(path("n.fpp"), target), 0);
    ASSERT_EQ(target.pushes.size(), 3u);
    EXPECT_EQ(target.pushes[1].summary.name_text(), "Line_Feed");
    EXPECT_EQ(target.stored[10]->get_value(0x0102), -6.0f);
    EXPECT_EQ(target.pushes[2].summary.name_text(), "Odd__Name");
    EXPECT_EQ(target.stored[11]->get_value(0x0102), -9.0f);
    EXPECT_EQ(target.pushes[2].summary.sg_flag, kSgFactory);
}

TEST_F(FactoryPackageTest, BuildRefusesWhatItCannotPackFaithfully)
{
    // The directory still marks slot 4 used, so build must fetch it, and this one failed fetch
    // fails the whole build.
    dir_unit.stored.erase(4); // used in the directory, but the unit does not deliver it
    EXPECT_EQ(build_factory_package(path("a.fpp"), {4}, dir_unit), -1);
    // A failed build leaves no file at the path, not even a partial one.
    EXPECT_FALSE(QFile::exists(path("a.fpp")));
    // Slot 80 is refused outright, again without writing a file.
    EXPECT_EQ(build_factory_package(path("b.fpp"), {80}, dir_unit), -1);
    EXPECT_FALSE(QFile::exists(path("b.fpp")));
}

TEST_F(FactoryPackageTest, DamagedPackagesListNoSlotsAndInstallNothing)
{
    ASSERT_EQ(build_factory_package(path("good.fpp"), {4, 6}, dir_unit), 0);
    const QByteArray good = read_bytes_of(path("good.fpp"));
    const qsizetype second = 32 + 9 + 703;
    QByteArray bad_slot = good;
    // Offset 8 in an entry header is the slot field (tag 2 bytes, name length 2, body length 4),
    // so the second entry now claims slot 80.
    bad_slot[second + 8] = 80;
    QByteArray bad_preset = good;
    // Offset 20 past the second entry header is the first byte of its embedded preset, which reads
    // as 'X' once inverted. The framing stays valid, so read_factory_slots still lists slots while
    // install rejects the package.
    bad_preset[second + 12 + 20] = static_cast<char>(~'X'); // the second preset's magic becomes "XELKAR..."
    QByteArray bad_tag = good;
    // Clears the first byte of the second entry's tag.
    bad_tag[second] = 0;
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool slots_empty;
        QStringList boxes;
    } cases[] = {
        {"last entry header cut short",
         good.left(second + 7),
         true,
         {"This is not an Sondrel factory preset.",
          "The specified factory preset package file appears to be corrupt."}},
        {"entry running past the end",
         good.left(good.size() - 1),
         true,
         {"The specified factory preset package file appears to be corrupt."}},
        {"slot 80", bad_slot, true, {"The specified factory preset package file appears to be corrupt."}},
        {"foreign tag",
         bad_tag,
         true,
         {"This is not an Sondrel factory preset.",
          "The specified factory preset package file appears to be corrupt."}},
        {"preset without a binary magic",
         bad_preset,
         false,
         {"The specified factory preset package file appears to be corrupt."}},
        {"bad signature",
         QByteArray(4, '\x01') + good.mid(4),
         true,
         {"This is not an Sondrel factory preset package. (bad signature)"}},
        {"too short", good.left(19), true, {"File is too short to be a factory preset package file."}},
    };
    // A damaged package yields no slots, or the slots of intact framing when only an embedded
    // preset is bad. Install must return -1 with no push or lock at all, even though the first
    // entry is intact, so a partly valid package touches no slot. A cut header or a foreign tag
    // shows two messages, the not-a-package one before the corrupt one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_bytes_to(path("bad.fpp"), c.bytes));
        // A damaged or missing file gives an empty list rather than an error.
        EXPECT_EQ(read_factory_slots(path("bad.fpp")).isEmpty(), c.slots_empty);
        FakeUnit target;
        QStringList boxes;
        EXPECT_EQ(install_factory_package(path("bad.fpp"), target, {}, messages_into(&boxes)), -1);
        QStringList want;
        // Each expected message carries the install dialog title before the '|'.
        for (const QString& b : c.boxes)
            want << "Install Factory Preset|" + b;
        EXPECT_EQ(boxes, want);
        EXPECT_TRUE(target.pushes.empty());
        EXPECT_TRUE(target.locks.empty());
    }
    EXPECT_TRUE(read_factory_slots(path("absent.fpp")).isEmpty());
}

TEST_F(FactoryPackageTest, InstallNeedsTheUnitAndStopsAtAFailedPush)
{
    // Slot 7 is unused too, so the package holds entries for slots 4, 6 and 7.
    ASSERT_EQ(build_factory_package(path("f.fpp"), {4, 6, 7}, dir_unit), 0);
    FakeUnit target;
    target.online = false;
    QStringList boxes;
    // An offline unit is refused with its own message, and nothing is pushed.
    EXPECT_EQ(install_factory_package(path("f.fpp"), target, {}, messages_into(&boxes)), -1);
    EXPECT_EQ(boxes,
              QStringList({"Install Factory Preset|Must be connected to install a factory preset package"}));
    EXPECT_TRUE(target.pushes.empty());

    boxes.clear();
    // dir_unit is online, so this call gets as far as opening the file and fails there.
    EXPECT_EQ(install_factory_package(path("absent.fpp"), dir_unit, {}, messages_into(&boxes)), -1);
    EXPECT_EQ(boxes, QStringList({"Install Factory Preset|Unable to open the specified package file"}));

    target.online = true;
    target.fail_push_slot = 6;
    boxes.clear();
    // The push to slot 6 fails, so only slot 4 is pushed and locked, slot 7 is never pushed, one
    // message is shown and summary_changed still runs once.
    EXPECT_EQ(install_factory_package(path("f.fpp"), target, {}, messages_into(&boxes)), -1);
    ASSERT_EQ(target.pushes.size(), 1u);
    EXPECT_EQ(target.locks, (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_EQ(target.changes, 1);
}
