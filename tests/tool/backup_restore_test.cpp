// sondrel-tool backup and restore against stand-in units: a backup restored into a fresh unit gives the
// same slots; hostile preset names stay inside the backup folder and are stored as a file can hold them;
// locked destinations and bad entries refuse the restore.
#include "tool_test_support.h"

#include "common/file_tree.h"
#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"

#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace {
auto* const g_qt = ::testing::AddGlobalTestEnvironment(new tcQtEnvironment);

// Stores a preset with one value changed, a name and a lock state into a slot of the unit.
void store(tcLinkedUnit& u, int slot, const char* name, uint8_t lock, float output_gain)
{
    SETTINGS set;
    set.set_value(kIdOutputGain, output_gain, kSourceFile);
    tcPresetSummary summary;
    summary.set_name(name);
    summary.lock = lock;
    summary.sg_flag = 12;
    summary.set_checksums(set);
    ASSERT_EQ(u.mirror.pusher.push_preset(static_cast<uint8_t>(slot), set, summary), 0) << name;
}
} // namespace

TEST(ToolBackupRestore, RestoredIntoAFreshUnitGivesTheSameSlots)
{
    std::string error;
    tcLinkedUnit source;
    ASSERT_TRUE(source.start("127.0.17.1", {}, error)) << error;
    store(source, 20, "Breakfast Show", kLockLocked, -3.0f);
    store(source, 21, "../../evil", kLockNone, -6.0f);
    store(source, 22, ".hidden/x", kLockNone, -9.0f);
    store(source, 23, "Breakfast Show", kLockNone, -12.0f);
    tcPresetDirectory before;
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot)
        *before.row(slot) = *source.mirror.directory.row(slot);
    source.close();

    QTemporaryDir dir;
    const QString folder = dir.filePath("backup");
    tcToolRun backup = run_tool({"backup", source.address(), folder});
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    EXPECT_TRUE(backup.out.startsWith("16 of 16 used presets backed up")) << backup.out.toStdString();
    // Unit names become file names only through the name rules: nothing lands outside the folder.
    const QStringList files = tree_of(dir.path());
    ASSERT_EQ(files.size(), 16 + 2);
    for (const char* want :
         {"backup/021 Breakfast Show.qzl", "backup/022 ______evil.qzl", "backup/023 _hidden_x.qzl",
          "backup/024 Breakfast Show.qzl", "backup/sondrel_backup.txt", "backup/sondrel_pset_idx.txt"})
        EXPECT_TRUE(files.contains(want)) << want << "\n" << files.join("\n").toStdString();

    tcLinkedUnit fresh;
    ASSERT_TRUE(fresh.start("127.0.17.2", {"--no-presets"}, error)) << error;
    fresh.close();
    tcToolRun restore = run_tool({"restore", folder, fresh.address(), "--yes"});
    ASSERT_EQ(restore.code, 0) << restore.err.toStdString();
    ASSERT_TRUE(fresh.open());
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot) {
        SCOPED_TRACE(slot + 1);
        const tcPresetSummary& a = *before.row(slot);
        const tcPresetSummary& b = *fresh.mirror.directory.row(slot);
        EXPECT_EQ(b.used, a.used);
        EXPECT_EQ(b.name_text(), a.name_text());
        EXPECT_EQ(b.lock, a.lock);
        EXPECT_EQ(b.sg_flag, a.sg_flag);
        EXPECT_EQ(b.crc_main, a.crc_main);
        EXPECT_EQ(b.crc_follow_io, a.crc_follow_io);
        EXPECT_EQ(b.crc_secret, a.crc_secret);
        // The unit's own checksum covers every raw value of the stored preset.
        EXPECT_EQ(b.crc_unit, a.crc_unit);
        EXPECT_EQ(0, std::memcmp(b.opaque_a, a.opaque_a, kOpaqueLength));
    }
}

TEST(ToolBackupRestore, LockedOrUnconfirmedOverwritesSendNothing)
{
    std::string error;
    tcLinkedUnit unit;
    ASSERT_TRUE(unit.start("127.0.17.3", {}, error)) << error;
    store(unit, 30, "Unlocked", kLockNone, -3.0f);
    unit.close();
    QTemporaryDir dir;
    const QString folder = dir.filePath("backup");
    ASSERT_EQ(run_tool({"backup", unit.address(), folder}).code, 0);

    // Factory presets in slots 1 to 12 are locked: the whole restore is refused and they are listed.
    tcToolRun locked = run_tool({"restore", folder, unit.address(), "--yes"});
    EXPECT_EQ(locked.code, 4);
    EXPECT_TRUE(locked.out.contains("slot  1 \"Factory Default\" (locked)")) << locked.out.toStdString();
    EXPECT_TRUE(locked.err.contains("12 destination presets are locked; nothing restored"));

    // Only the unlocked slot 31: the overwrite is shown and asked about; "n" keeps the unit as it was.
    QFile list(folder + "/sondrel_backup.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("31\t0\t031 Unlocked.qzl\n");
    list.close();
    ASSERT_TRUE(unit.open());
    store(unit, 30, "Changed Since", kLockNone, -20.0f);
    unit.close();
    tcToolRun declined = run_tool({"restore", folder, unit.address()}, "n\n");
    EXPECT_EQ(declined.code, 4);
    EXPECT_EQ(declined.out, "slot 31 \"Changed Since\" -> \"Unlocked\"\n");
    EXPECT_TRUE(declined.err.contains("Overwrite 1 preset in the unit? [y/N]"));
    ASSERT_TRUE(unit.open());
    EXPECT_EQ(unit.mirror.directory.row(30)->name_text(), "Changed Since");
    unit.close();

    tcToolRun agreed = run_tool({"restore", folder, unit.address()}, "y\n");
    EXPECT_EQ(agreed.code, 0) << agreed.err.toStdString();
    ASSERT_TRUE(unit.open());
    EXPECT_EQ(unit.mirror.directory.row(30)->name_text(), "Unlocked");
}

TEST(ToolBackupRestore, UnitNamesAFileCannotHoldAreStoredWithUnderscores)
{
    // A unit that names its presets with what a preset file's header line cannot carry (a line feed, a
    // carriage return, a colon) or with a terminal escape: each file reads back with the unit's values.
    const struct
    {
        int slot;
        const char* unit_name;
        const char* stored;
        const char* file;
    } cases[] = {
        {40, "Line\nFeed", "Line_Feed", "041 Line_Feed.qzl"},
        {41, "Carriage\rReturn", "Carriage_Return", "042 Carriage_Return.qzl"},
        {42, "Colon:Name", "Colon_Name", "043 Colon_Name.qzl"},
        {43, "\x1b[31mRed", "\x1b[31mRed", "044 _[31mRed.qzl"},
    };
    std::string error;
    tcLinkedUnit unit;
    ASSERT_TRUE(unit.start("127.0.123.1", {}, error)) << error;
    for (const auto& c : cases)
        store(unit, c.slot, c.unit_name, kLockNone, -6.0f);
    unit.close();

    QTemporaryDir dir;
    const QString folder = dir.filePath("backup");
    tcToolRun backup = run_tool({"backup", unit.address(), folder});
    ASSERT_EQ(backup.code, 0) << backup.err.toStdString();
    EXPECT_TRUE(backup.err.contains("slot 41: the name \"Line?Feed\" holds a line break or \":\""))
        << backup.err.toStdString();
    EXPECT_TRUE(backup.err.contains("stored as \"Colon_Name\"")) << backup.err.toStdString();
    EXPECT_FALSE(backup.err.contains("slot 44")) << "a file can hold an escape; only the terminal cannot";
    EXPECT_FALSE(backup.out.contains('\x1b') || backup.err.contains('\x1b'));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        tcPresetSummary back;
        SETTINGS set;
        ASSERT_EQ(read_preset(back, set, folder + "/" + c.file), kPresetSuccess);
        EXPECT_EQ(back.name_text(), c.stored);
        EXPECT_FLOAT_EQ(set.get_value(kIdOutputGain), -6.0f);
        EXPECT_EQ(back.sg_flag, 12);
    }

    // The listing of a restore prints the unit's names without their control characters.
    tcToolRun declined = run_tool({"restore", folder, unit.address()}, "n\n");
    EXPECT_EQ(declined.code, 4);
    EXPECT_TRUE(declined.out.contains("slot 44 \"?[31mRed\" -> \"?[31mRed\"")) << declined.out.toStdString();
    EXPECT_FALSE(declined.out.contains('\x1b'));
}

TEST(ToolBackupRestore, BadEntriesAreListedAndNothingIsRestored)
{
    std::string error;
    tcLinkedUnit unit;
    ASSERT_TRUE(unit.start("127.0.123.2", {}, error)) << error;
    for (int slot = 50; slot < 55; ++slot)
        store(unit, slot, "Backed Up", kLockNone, -3.0f);
    unit.close();
    QTemporaryDir dir;
    const QString folder = dir.filePath("backup");
    ASSERT_EQ(run_tool({"backup", unit.address(), folder}).code, 0);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::copy(folder + "/051 Backed Up.qzl", elsewhere.filePath("linked.qzl")));

    // Slot 55 stays a sound entry: a restore with bad entries must not write it either.
    const struct
    {
        const char* file;
        std::function<bool(const QString&)> make;
        const char* why;
    } cases[] = {
        {"051 Backed Up.qzl", [](const QString& p) { return QFile::remove(p) && QDir().mkdir(p); },
         "not a regular file"},
        {"052 Backed Up.qzl",
         [](const QString& p) { return QFile::remove(p) && ::mkfifo(QFile::encodeName(p), 0644) == 0; },
         "not a regular file"},
        {"053 Backed Up.qzl", [](const QString& p) { return QFile(p).resize(QFile(p).size() - 7); },
         "not a whole preset file"},
        {"054 Backed Up.qzl",
         [&](const QString& p) {
             return QFile::remove(p) && QFile::link(elsewhere.filePath("linked.qzl"), p);
         },
         "symbolic link"},
    };
    QFile list(folder + "/sondrel_backup.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    for (int slot = 51; slot <= 55; ++slot)
        list.write(QString("%1\t0\t%2 Backed Up.qzl\n").arg(slot).arg(slot, 3, 10, QChar('0')).toLocal8Bit());
    list.close();
    for (const auto& c : cases)
        ASSERT_TRUE(c.make(folder + "/" + c.file)) << c.file;

    ASSERT_TRUE(unit.open());
    for (int slot = 50; slot < 55; ++slot)
        store(unit, slot, "Changed Since", kLockNone, -20.0f);
    unit.close();
    // A FIFO would hold a blocking open for ever: the process limit of run_tool is the only deadline.
    tcToolRun restore = run_tool({"restore", folder, unit.address(), "--yes"});
    EXPECT_EQ(restore.code, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        QByteArray line;
        for (const QByteArray& l : restore.err.split('\n'))
            if (l.contains(c.file))
                line = l;
        EXPECT_TRUE(line.contains(c.why)) << restore.err.toStdString();
    }
    EXPECT_TRUE(restore.err.contains("4 bad entries; nothing restored")) << restore.err.toStdString();
    ASSERT_TRUE(unit.open());
    for (int slot = 50; slot < 55; ++slot)
        EXPECT_EQ(unit.mirror.directory.row(slot)->name_text(), "Changed Since") << slot + 1;
}
