// Whole-file writes: a new or replaced file holds exactly the new bytes with the right permissions; every
// failure (folder missing, a folder in the file's place, a full disk, a caller's own reason) leaves the old
// file byte-identical, no temporary file behind, and a text naming the file and the system's reason.
#include "base/tcWholeFile.h"

#include "common/file_tree.h"
#include "common/full_disk.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
QByteArray read_all(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

unsigned mode_of(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}
} // namespace

TEST(WholeFile, WritesNewAndReplacedFilesWithTheirPermissions)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath("fresh.txt");
    ASSERT_EQ(write_whole_file(fresh, "one"), 0);
    EXPECT_EQ(read_all(fresh), "one");

    const QString kept = dir.filePath("kept.txt");
    put(kept, "old old old");
    ::chmod(QFile::encodeName(kept).constData(), 0640);
    ASSERT_EQ(write_whole_file(kept, "new"), 0);
    EXPECT_EQ(read_all(kept), "new");
    EXPECT_EQ(mode_of(kept), 0640u);

    const QString secret = dir.filePath("secret.cfg");
    put(secret, "x");
    ::chmod(QFile::encodeName(secret).constData(), 0644);
    ASSERT_EQ(write_whole_file(secret, "checksum", nullptr, tcWholeFile::kOwnerOnly), 0);
    EXPECT_EQ(mode_of(secret), 0600u);

    // Written in pieces, and an empty file is a file too.
    tcWholeFile pieces(dir.filePath("pieces.bin"));
    ASSERT_TRUE(pieces.open());
    ASSERT_TRUE(pieces.write("ab", 2) && pieces.write(QByteArray(100000, 'c')) && pieces.commit());
    EXPECT_EQ(read_all(dir.filePath("pieces.bin")).size(), 100002);
    ASSERT_EQ(write_whole_file(dir.filePath("empty"), QByteArray()), 0);
    EXPECT_EQ(read_all(dir.filePath("empty")), "");

    EXPECT_EQ(tree_of(dir.path()),
              QStringList({"empty", "fresh.txt", "kept.txt", "pieces.bin", "secret.cfg"}));
}

TEST(WholeFile, ALinkInTheFilesPlaceIsReplacedNeverWrittenThrough)
{
    QTemporaryDir dir;
    const QString outside = dir.filePath("outside.txt");
    put(outside, "not yours");
    const QString link = dir.filePath("index.txt");
    ASSERT_TRUE(QFile::link(outside, link));
    ASSERT_EQ(write_whole_file(link, "mine"), 0);
    EXPECT_EQ(read_all(outside), "not yours");
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_EQ(read_all(link), "mine");
}

TEST(WholeFile, AFailureKeepsTheOldFileAndNamesFileAndReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("a folder"));
    struct Case
    {
        const char* what;
        QString path;
        const char* reason;
    } cases[] = {
        {"folder missing", dir.filePath("none/file.txt"), "No such file or directory"},
        {"a folder in the file's place", dir.filePath("a folder"), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString error;
        EXPECT_EQ(write_whole_file(c.path, "bytes", &error), -1);
        EXPECT_EQ(error, QString("Cannot write \"%1\": %2").arg(c.path, c.reason));
    }
    EXPECT_EQ(tree_of(dir.path(), QDir::AllEntries), QStringList({"a folder"}));

    // A reason of the caller's own (an input it could not read) refuses the commit the same way.
    const QString target = dir.filePath("target");
    put(target, "old");
    tcWholeFile file(target);
    ASSERT_TRUE(file.open() && file.write("new", 3));
    file.fail("Cannot read \"input\"");
    EXPECT_FALSE(file.write("more", 4));
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error_text(), "Cannot read \"input\"");
    EXPECT_EQ(read_all(target), "old");
    EXPECT_EQ(tree_of(dir.path()), QStringList({"target"}));
}

TEST(WholeFile, AFullDiskKeepsTheOldFileByteIdentical)
{
    tcTmpfsMount disk(256);
    if (!disk.ok())
        GTEST_SKIP() << disk.skip_reason();
    const QString target = disk.path("store.xml");
    const QByteArray old_bytes = "<INI>\n<DEVICE name=\"Studio\"/>\n</INI>\n";
    put(target, old_bytes);

    // The disk fills up in the middle of a write larger than the whole file system.
    QString error;
    EXPECT_EQ(write_whole_file(target, QByteArray(1024 * 1024, 'x'), &error), -1);
    EXPECT_EQ(error, QString("Cannot write \"%1\": No space left on device").arg(target));
    EXPECT_EQ(read_all(target), old_bytes);

    // A disk that is already full takes not even the first byte.
    ASSERT_TRUE(disk.fill());
    error.clear();
    EXPECT_EQ(write_whole_file(target, "<INI/>", &error, tcWholeFile::kOwnerOnly), -1);
    EXPECT_EQ(error, QString("Cannot write \"%1\": No space left on device").arg(target));
    EXPECT_EQ(read_all(target), old_bytes);
    EXPECT_EQ(tree_of(disk.path()), QStringList({".filler", "store.xml"}));

    disk.unfill();
    EXPECT_EQ(write_whole_file(target, "<INI/>", &error), 0);
    EXPECT_EQ(read_all(target), "<INI/>");
}
