// Preset index lines (remove, rename, moves, listing rule) and the installed package list.
#include "storage/tcPresetIndex.h"

#include "storage/tcConfigStore.h"
#include "storage_test_util.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {
class PresetIndexTest : public ::testing::Test
{
protected:
    QString index_path() const { return tcPresetIndex::path_of(dir.path()); }
    QTemporaryDir dir;
};
} // namespace

// Each edit is checked twice: through read(), and byte for byte, which shows the whole file is
// written back with LF endings and no blank lines.
TEST_F(PresetIndexTest, EditsRewriteTheWholeFile)
{
    // read() drops the blank line and the CR of the CRLF line, but keeps both a.qzl lines in file
    // order, so duplicates survive a plain read.
    ASSERT_TRUE(write_bytes_to(index_path(), "a.qzl\n\nb.qzl\r\na.qzl\nc.qzl\n"));
    EXPECT_EQ(tcPresetIndex::read(dir.path()), QStringList({"a.qzl", "b.qzl", "a.qzl", "c.qzl"}));

    // op receives the folder, not the index file path, and returns the edit's status; want is the
    // index expected afterwards.
    struct Case
    {
        const char* what;
        std::function<int(const QString&)> op;
        QStringList want;
    } cases[] = {
        {"remove every equal line",
         [](const QString& f) { return tcPresetIndex::remove(f, "a.qzl"); },
         {"b.qzl", "c.qzl"}},
        {"rename only the first",
         [](const QString& f) { return tcPresetIndex::rename(f, "a.qzl", "z.qzl"); },
         {"z.qzl", "b.qzl", "a.qzl", "c.qzl"}},
        {"add appends",
         [](const QString& f) { return tcPresetIndex::add(f, "d.qzl"); },
         {"a.qzl", "b.qzl", "a.qzl", "c.qzl", "d.qzl"}},
        {"move up",
         [](const QString& f) { return tcPresetIndex::move_up(f, "b.qzl"); },
         {"b.qzl", "a.qzl", "a.qzl", "c.qzl"}},
        {"move down",
         [](const QString& f) { return tcPresetIndex::move_down(f, "b.qzl"); },
         {"a.qzl", "a.qzl", "b.qzl", "c.qzl"}},
        {"add is case-sensitive",
         [](const QString& f) { return tcPresetIndex::add(f, "A.qzl"); },
         {"a.qzl", "b.qzl", "a.qzl", "c.qzl", "A.qzl"}},
        // A name holds one line: a rename onto a name the index has drops that line, an add of a name
        // held twice keeps the first.
        {"rename onto a listed name",
         [](const QString& f) { return tcPresetIndex::rename(f, "b.qzl", "c.qzl"); },
         {"a.qzl", "c.qzl", "a.qzl"}},
        {"rename onto a name listed twice",
         [](const QString& f) { return tcPresetIndex::rename(f, "c.qzl", "a.qzl"); },
         {"b.qzl", "a.qzl"}},
        {"add of a name listed twice",
         [](const QString& f) { return tcPresetIndex::add(f, "a.qzl"); },
         {"a.qzl", "b.qzl", "c.qzl"}},
    };
    // Every case starts from the same four lines with a.qzl listed twice, so each case sees the
    // duplicate and earlier cases cannot leak into later ones.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_bytes_to(index_path(), "a.qzl\nb.qzl\na.qzl\nc.qzl\n"));
        // Every edit in the table succeeds with 0, including the ones that also collapse a
        // duplicate.
        EXPECT_EQ(c.op(dir.path()), 0);
        EXPECT_EQ(tcPresetIndex::read(dir.path()), c.want);
        // The expected bytes are the wanted lines joined by LF plus one final LF; for example,
        // {"b.qzl", "c.qzl"} must be exactly "b.qzl\nc.qzl\n".
        EXPECT_EQ(read_bytes_of(index_path()), c.want.join('\n').toLocal8Bit() + "\n");
    }
}

// Edits that change nothing must still return 0, not an error, and must not write the file.
TEST_F(PresetIndexTest, NoOpEditsLeaveTheFileUntouched)
{
    // The empty line would vanish if the file were rewritten.
    const QByteArray original = "a.qzl\n\nb.qzl\n";
    struct Case
    {
        const char* what;
        std::function<int(const QString&)> op;
    } cases[] = {
        {"first up", [](const QString& f) { return tcPresetIndex::move_up(f, "a.qzl"); }},
        {"last down", [](const QString& f) { return tcPresetIndex::move_down(f, "b.qzl"); }},
        {"absent up", [](const QString& f) { return tcPresetIndex::move_up(f, "x.qzl"); }},
        {"absent rename", [](const QString& f) { return tcPresetIndex::rename(f, "x.qzl", "y.qzl"); }},
        {"absent remove", [](const QString& f) { return tcPresetIndex::remove(f, "x.qzl"); }},
        {"present add", [](const QString& f) { return tcPresetIndex::add(f, "b.qzl"); }},
    };
    // The original is rewritten before each case so that a stray rewrite in one case cannot hide
    // one in the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(write_bytes_to(index_path(), original));
        EXPECT_EQ(c.op(dir.path()), 0);
        // Comparing raw bytes is what catches a rewrite, since read() would return the same list
        // either way.
        EXPECT_EQ(read_bytes_of(index_path()), original);
    }
}

// The index names b.qzl, a missing file, a path that climbs out of the folder, and a.qzl. The
// listing keeps only indexed names that exist inside the folder, in index order, then adds the
// unindexed .qzl files. Here c.qzl comes before d.qzl although d.qzl was written first.
TEST_F(PresetIndexTest, ListingPutsIndexedFilesFirstAndIndexesTheRest)
{
    // outside.qzl really exists one level up, so ../outside.qzl is left out of the listing even
    // though it points at a real file.
    ASSERT_TRUE(write_bytes_to(dir.filePath("outside.qzl"), "x"));
    QString folder = dir.filePath("fav");
    for (const char* f : {"a.qzl", "b.qzl", "d.qzl", "c.qzl", "notes.txt"})
        ASSERT_TRUE(write_bytes_to(folder + "/" + f, "x"));
    ASSERT_TRUE(write_bytes_to(tcPresetIndex::path_of(folder), "b.qzl\ngone.qzl\n../outside.qzl\na.qzl\n"));
    // notes.txt is absent because only .qzl files are listed.
    EXPECT_EQ(tcPresetIndex::list_folder(folder), QStringList({"b.qzl", "a.qzl", "c.qzl", "d.qzl"}));
    // Listing appends the newly found c.qzl and d.qzl to the index but leaves the stale lines
    // gone.qzl and ../outside.qzl in place.
    EXPECT_EQ(tcPresetIndex::read(folder),
              QStringList({"b.qzl", "gone.qzl", "../outside.qzl", "a.qzl", "c.qzl", "d.qzl"}));
}

TEST_F(PresetIndexTest, ListingShowsANameListedTwiceOnceAndDropsTheSecondLine)
{
    QString folder = dir.filePath("fav");
    for (const char* f : {"a.qzl", "b.qzl"})
        ASSERT_TRUE(write_bytes_to(folder + "/" + f, "x"));
    // Both b.qzl and gone.qzl appear twice, and gone.qzl has no file behind it.
    ASSERT_TRUE(write_bytes_to(tcPresetIndex::path_of(folder), "b.qzl\na.qzl\nb.qzl\ngone.qzl\ngone.qzl\n"));
    EXPECT_EQ(tcPresetIndex::list_folder(folder), QStringList({"b.qzl", "a.qzl"}));
    // After listing, each duplicate keeps only its first line, including gone.qzl, which is kept
    // once even though its file is missing.
    EXPECT_EQ(tcPresetIndex::read(folder), QStringList({"b.qzl", "a.qzl", "gone.qzl"}));
}

// The folder does not exist, so the index cannot be written: add returns -1, and read gives an
// empty list rather than failing.
TEST_F(PresetIndexTest, AWriteFailureIsReported)
{
    QString missing = dir.filePath("no/such/folder");
    EXPECT_EQ(tcPresetIndex::add(missing, "a.qzl"), -1);
    EXPECT_TRUE(tcPresetIndex::read(missing).isEmpty());
}

// Installed package names live in the config store under PRESETS/packages as one ';'-separated
// string.
TEST(InstalledPackages, ListTextRules)
{
    QTemporaryDir dir;
    tcConfigStore store(dir.filePath("Sondrel_zephan.ini"));
    // The list takes the store by pointer and the favorites root, against which package folders
    // are checked.
    tcInstalledPackages list(&store, dir.filePath("favorites"));
    list.add("Rock");
    list.add("Jazz");
    // Adding a name already present does nothing, so the text stays "Rock;Jazz" instead of gaining
    // a second Rock.
    list.add("Rock");
    EXPECT_EQ(store.get_string("PRESETS", "packages", ""), "Rock;Jazz");
    EXPECT_TRUE(list.is_package("Jazz"));
    // Name matching is case-sensitive.
    EXPECT_FALSE(list.is_package("jazz"));
    EXPECT_TRUE(list.is_package_folder(dir.filePath("favorites/Jazz")));
    // Only a direct child of the favorites folder with a package's name counts as a package
    // folder; a subfolder inside it does not.
    EXPECT_FALSE(list.is_package_folder(dir.filePath("favorites/Jazz/Sub")));
    list.remove("Rock");
    EXPECT_EQ(store.get_string("PRESETS", "packages", ""), "Jazz");
    // Changing the list marks the store dirty.
    EXPECT_TRUE(store.is_dirty());

    // The text is written straight into the store, so names() must be parsed from the stored
    // string on each call: empty pieces between separators are skipped, giving {"Pop", "Soul"}.
    store.set_string("PRESETS", "packages", ";;Pop;;Soul;");
    EXPECT_EQ(list.names(), QStringList({"Pop", "Soul"}));
    list.remove("Pop");
    // Removing rewrites the text from the parsed names, so the empty pieces are gone:
    // ";;Pop;;Soul;" minus Pop becomes "Soul".
    EXPECT_EQ(store.get_string("PRESETS", "packages", ""), "Soul");
}
