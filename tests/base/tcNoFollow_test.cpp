// tcNoFollow: what lies in a link's place is handled as the link, never as what it points to; reads never
// block on a FIFO; folders are emptied by name, never recursively.
#include "base/tcNoFollow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {
bool write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A folder outside with one file, and a scratch folder ("own") where the cases plant things.
struct Place
{
    QTemporaryDir dir;
    QString outside = dir.filePath("outside");
    QString own = dir.filePath("own");
    Place()
    {
        QDir().mkpath(outside);
        QDir().mkpath(own);
        write_file(outside + "/precious", "keep");
    }
    bool outside_intact() const { return file_bytes(outside + "/precious") == "keep"; }
};

// One case of the tables: what a test plants, and (for reads) what the refusal says.
struct Planted
{
    const char* what;
    std::function<bool()> plant;
    const char* why = ""; // empty: read
};
} // namespace

TEST(NoFollow, ReadRegularTakesOnlyWholeRegularFiles)
{
    Place p;
    const QString path = p.own + "/entry";
    const Planted cases[] = {
        {"regular file", [&] { return write_file(path, "bytes"); }, ""},
        {"link to a file", [&] { return QFile::link(p.outside + "/precious", path); }, "symbolic link"},
        {"folder", [&] { return QDir().mkdir(path); }, "not a regular file"},
        {"FIFO", [&] { return ::mkfifo(QFile::encodeName(path), 0644) == 0; }, "not a regular file"},
        {"missing", [] { return true; }, "No such file"},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        QDir().rmdir(path);
        ASSERT_TRUE(c.plant());
        QByteArray bytes;
        QString why;
        const int rc = tcNoFollow::read_regular(path, &bytes, &why);
        EXPECT_EQ(rc, *c.why ? -1 : 0);
        EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
        if (rc == 0) {
            EXPECT_EQ(bytes, "bytes");
        }
    }
    QFile::remove(path);
    ASSERT_TRUE(write_file(path, "12345"));
    QByteArray bytes;
    QString why;
    EXPECT_EQ(tcNoFollow::read_regular(path, &bytes, &why, 4), -1) << "over the limit";
}

TEST(NoFollow, FoldersAreMadeAndRemovedWithoutFollowingLinks)
{
    Place p;
    const QString folder = p.own + "/Temp";
    const Planted cases[] = {
        {"link in the folder's place", [&] { return QFile::link(p.outside, folder); }},
        {"link to the folder above",
         [&] { return ::symlink("..", QFile::encodeName(folder).constData()) == 0; }},
        {"real folder holding a link to a folder and one to a file",
         [&] {
             return QDir().mkdir(folder) && QFile::link(p.outside, folder + "/dir") &&
                    QFile::link(p.outside + "/precious", folder + "/file") &&
                    write_file(folder + "/own", "x");
         }},
    };
    for (const Planted& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.plant());
        EXPECT_EQ(tcNoFollow::remove_folder(folder), 0);
        EXPECT_FALSE(QFileInfo::exists(folder) || QFileInfo(folder).isSymLink());
        EXPECT_TRUE(p.outside_intact());
        EXPECT_TRUE(QFileInfo::exists(p.own)) << "the folder above stays";

        ASSERT_TRUE(c.plant());
        EXPECT_EQ(tcNoFollow::make_folder(folder), 0);
        EXPECT_TRUE(QFileInfo(folder).isDir());
        EXPECT_FALSE(QFileInfo(folder).isSymLink());
        EXPECT_TRUE(p.outside_intact());
        EXPECT_EQ(tcNoFollow::remove_folder(folder), 0);
    }

    // Never recursive: a subfolder stays, and so does the folder.
    ASSERT_TRUE(QDir().mkpath(folder + "/sub"));
    QString why;
    EXPECT_EQ(tcNoFollow::remove_folder(folder, &why), -1);
    EXPECT_TRUE(QFileInfo(folder + "/sub").isDir());
    // A file in the folder's place is not a folder.
    ASSERT_TRUE(write_file(p.own + "/file", "x"));
    EXPECT_EQ(tcNoFollow::make_folder(p.own + "/file", &why), -1);
    EXPECT_EQ(file_bytes(p.own + "/file"), "x");
}
