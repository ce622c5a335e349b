// Preset packages: hand-written golden bytes, a two-level round trip, taken names, hostile entry paths.
#include "storage/tcPresetPackage.h"

#include "storage/tcConfigStore.h"
#include "storage/tcPresetIndex.h"
#include "storage_test_util.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>

namespace {
// store and packages are built from paths inside dir, which works only because dir is declared
// before them and so is initialised first.
class PackageTest : public ::testing::Test
{
protected:
    PackageTest() : store(dir.filePath("Sondrel_zephan.ini")), packages(&store, favorites())
    {
        // The favorites folder is created in the body, after the members exist, so every install
        // has an existing target root.
        QDir(dir.path()).mkpath("favorites");
    }
    QString favorites() const { return dir.filePath("favorites"); }

    // Must stay the first member; see the initialiser list above.
    QTemporaryDir dir;
    tcConfigStore store;
    tcInstalledPackages packages;
};

// One package entry, bytes as laid down by the format: tag, path length, data length, path, inverted data.
QByteArray entry(const QByteArray& path, const QByteArray& data)
{
    // Worked example: entry("a.qzl", "AB") gives CD AB 05 00 02 00 00 00, then the five path
    // bytes, then BE BD, which are the inverted 'A' and 'B'.
    QByteArray e;
    e += "\xCD\xAB";
    e += static_cast<char>(path.size() & 0xFF);
    e += static_cast<char>(path.size() >> 8);
    e += static_cast<char>(data.size() & 0xFF);
    e += static_cast<char>((data.size() >> 8) & 0xFF);
    // Two zero bytes round the entry header out to eight bytes before the path.
    e += QByteArray(2, '\0');
    e += path;
    // Inverting a byte twice restores it, so a reader that inverts again gets the data back.
    for (char c : data)
        e += static_cast<char>(~c);
    return e;
}
// 16 bytes: four magic bytes followed by twelve zeros.
const QByteArray kPackageHeader = QByteArray("\xBB\xBB\xAA\xAA", 4) + QByteArray(12, '\0');
} // namespace

// The golden bytes are the 16-byte header, then an entry for a.qzl with path length 5 and data
// length 2 and its data BEBD, then an entry for S/b.qzl with path length 7 and no data. The
// top-level file is packed before the subfolder's file even though 'S' comes before 'a' by byte
// value.
TEST_F(PackageTest, BuiltBytesMatchTheLayout)
{
    QString src = dir.filePath("src");
    ASSERT_TRUE(write_bytes_to(src + "/a.qzl", "AB"));
    ASSERT_TRUE(write_bytes_to(src + "/S/b.qzl", ""));
    QString pkg = dir.filePath("out.pkg");
    ASSERT_EQ(build_package(src, pkg), 0);
    QByteArray want = QByteArray::fromHex("BBBBAAAA000000000000000000000000"
                                          "CDAB050002000000"
                                          "612e717a6c"
                                          "BEBD"
                                          "CDAB070000000000"
                                          "532f622e717a6c");
    // Both sides are compared as hex so that a mismatch prints readably.
    EXPECT_EQ(read_bytes_of(pkg).toHex(), want.toHex());
}

TEST_F(PackageTest, TwoLevelTreeRoundTrip)
{
    QString src = dir.filePath("Rock");
    // An index file is packed at each of the three levels, alongside the presets.
    const QStringList packed = {"a.qzl",
                                "b.qzl",
                                "sondrel_pset_idx.txt",
                                "Live/c.qzl",
                                "Live/sondrel_pset_idx.txt",
                                "Live/Late/d.qzl",
                                "Live/Late/sondrel_pset_idx.txt"};
    // Each file holds more than 3000 bytes, so its data length needs both length bytes, not just
    // the low one.
    for (const QString& f : packed)
        ASSERT_TRUE(
            write_bytes_to(src + "/" + f, ("bytes of " + f).toLocal8Bit() + QByteArray(3000, '\x5A')));
    // notes.txt is not a preset, and the hidden folder and the linked folder Loop must not be
    // packed either; the installed tree shows they were left out.
    ASSERT_TRUE(write_bytes_to(src + "/notes.txt", "not a preset"));
    ASSERT_TRUE(write_bytes_to(src + "/.hidden/e.qzl", "hidden"));
    ASSERT_TRUE(QFile::link(src + "/Live", src + "/Loop"));

    // The extra ".v2" does not reach the folder name: the package installs as "Rock", the part
    // before the first dot.
    QString pkg = dir.filePath("Rock.v2.pkg");
    ASSERT_EQ(build_package(src, pkg), 0);
    QString installed;
    // {} passes no message-box callback, and installed receives the name of the folder created.
    ASSERT_EQ(install_package(pkg, favorites(), &packages, {}, &installed), 0);
    EXPECT_EQ(installed, "Rock");
    QString out = favorites() + "/Rock";
    QStringList want = packed;
    want.sort();
    // tree_of lists files by relative path, sorted, so the installed tree must hold exactly the
    // packed files.
    EXPECT_EQ(tree_of(out), want);
    for (const QString& f : packed)
        EXPECT_EQ(read_bytes_of(out + "/" + f), read_bytes_of(src + "/" + f)) << f.toStdString();
    // A successful install records the package name in the store.
    EXPECT_EQ(store.get_string("PRESETS", "packages", ""), "Rock");
}

TEST_F(PackageTest, LinkedFilesAreNotPacked)
{
    // A link to a file outside (a system file, say) and one to a file inside are both left out; only the
    // regular files of the folder travel.
    QString src = dir.filePath("Links");
    ASSERT_TRUE(write_bytes_to(src + "/own.qzl", "own"));
    ASSERT_TRUE(write_bytes_to(src + "/Sub/deep.qzl", "deep"));
    ASSERT_TRUE(write_bytes_to(dir.filePath("outside/secret.txt"), "secret"));
    // This link is named like a preset but leads to a file outside the source folder.
    ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.txt"), src + "/stolen.qzl"));
    // This link takes the index file's name but also leads outside.
    ASSERT_TRUE(QFile::link(dir.filePath("outside/secret.txt"), src + "/" + tcPresetIndex::kFileName));
    // This link stays inside the folder but is still a link and must be left out.
    ASSERT_TRUE(QFile::link(src + "/own.qzl", src + "/Sub/again.qzl"));

    QString pkg = dir.filePath("Links.pkg");
    ASSERT_EQ(build_package(src, pkg), 0);
    // Data is stored inverted, so the package is searched for the inverted secret, not the plain
    // text.
    QByteArray inverted_secret = "secret";
    for (char& c : inverted_secret)
        c = static_cast<char>(~c);
    EXPECT_FALSE(read_bytes_of(pkg).contains(inverted_secret));
    QString installed;
    ASSERT_EQ(install_package(pkg, favorites(), &packages, {}, &installed), 0);
    // Only the two regular files arrive; again.qzl is absent even though its target was packed.
    EXPECT_EQ(tree_of(favorites() + "/" + installed), QStringList({"Sub/deep.qzl", "own.qzl"}));
}

TEST_F(PackageTest, TakenNamesMoveToTheNextCandidate)
{
    QString pkg = dir.filePath("Rock.pkg");
    // The smallest valid package: the header and one entry.
    ASSERT_TRUE(write_bytes_to(pkg, kPackageHeader + entry("a.qzl", "x")));
    // Rock is taken by an existing folder, so the install moves to "Rock (2)".
    QDir(favorites()).mkdir("Rock");
    QString installed;
    ASSERT_EQ(install_package(pkg, favorites(), &packages, {}, &installed), 0);
    EXPECT_EQ(installed, "Rock (2)");

    // Rock (3) to (6) as folders, (7) to (9) as listed packages whose folders are gone.
    for (int n = 3; n <= 6; ++n)
        QDir(favorites()).mkdir(QString("Rock (%1)").arg(n));
    // Names held by listed packages count as taken even though their folders do not exist.
    for (int n = 7; n <= 9; ++n)
        packages.add(QString("Rock (%1)").arg(n));
    QStringList before = tree_of(favorites());
    // With Rock and Rock (2) to Rock (9) all taken, the install fails, so no candidate past (9) is
    // tried.
    EXPECT_EQ(install_package(pkg, favorites(), &packages), -1);
    // The failed install leaves no trace: the favorites tree is unchanged.
    EXPECT_EQ(tree_of(favorites()), before);
}

TEST_F(PackageTest, HostileEntryPathsAreRefused)
{
    // A good entry comes first in every package, so the test can show that entries before the bad
    // one stay on disk.
    const QByteArray good = entry("ok.qzl", "fine");
    // Cases: climbing out, climbing out through a subfolder, an absolute path, a drive letter, a
    // backslash, an empty segment, a hidden name, a trailing "..", 1024 bytes, and an empty path.
    const QByteArray cases[] = {
        "../evil.qzl",           "Sub/../../evil.qzl",
        "/tmp/sondrel_evil.qzl", "C:/evil.qzl",
        "..\\evil.qzl",          "Sub//x.qzl",
        ".hidden.qzl",           "Sub/..",
        QByteArray(1024, 'a'),   "",
    };
    int n = 0;
    for (const QByteArray& path : cases) {
        SCOPED_TRACE(path.left(40).toStdString());
        // Each case gets its own package name, and so its own target folder, so cases do not see
        // each other's leftovers.
        QString pkg = dir.filePath(QString("Bad%1.pkg").arg(n++));
        ASSERT_TRUE(write_bytes_to(pkg, kPackageHeader + good + entry(path, "evil")));
        // The whole temporary folder is snapshotted, not just favorites, so a write that escaped
        // would show up.
        QStringList before = tree_of(dir.path());
        QString installed;
        EXPECT_EQ(install_package(pkg, favorites(), &packages, {}, &installed), -1);
        // Only the new folder and the entry before the bad one appeared; the folder is not listed.
        QString folder = "favorites/" + QFileInfo(pkg).completeBaseName();
        QStringList after = tree_of(dir.path());
        // tree_of lists files only, so the only expected difference is the one unpacked good file.
        before << folder + "/ok.qzl";
        before.sort();
        EXPECT_EQ(after, before);
        // The failed install must not be recorded as a package.
        EXPECT_FALSE(packages.is_package(QFileInfo(pkg).completeBaseName()));
    }
    // Checks the absolute-path case did not write outside the temporary folder.
    EXPECT_FALSE(QFile::exists("/tmp/sondrel_evil.qzl"));
    // The 1023-byte limit itself is allowed.
    EXPECT_TRUE(package_path_is_safe(QByteArray(1023, 'a')));
}

TEST_F(PackageTest, DamagedPackagesFail)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        // box says whether the "not a package" message is shown; folder says whether the Damaged
        // folder is left behind.
        bool box;
        bool folder;
    } cases[] = {
        {"wrong magic", QByteArray(16, '\x11') + entry("a.qzl", "x"), true, false},
        {"short header", kPackageHeader.left(10), false, false},
        {"short data", kPackageHeader + entry("a.qzl", "xyz").chopped(1), false, true},
        {"wrong tag", kPackageHeader + entry("a.qzl", "x").replace(0, 2, "\xCD\xAC"), false, true},
        {"short entry header", kPackageHeader + entry("a.qzl", "x").left(5), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString pkg = dir.filePath("Damaged.pkg");
        ASSERT_TRUE(write_bytes_to(pkg, c.bytes));
        QStringList boxes;
        // Collects each message as "title|text" so title and text are checked together.
        auto box = [&](const QString& title, const QString& text) { boxes << title + "|" + text; };
        EXPECT_EQ(install_package(pkg, favorites(), &packages, box), -1);
        EXPECT_EQ(boxes.size(), c.box ? 1 : 0);
        if (c.box) {
            EXPECT_EQ(boxes.value(0), "Install Preset|This is not an Sondrel preset package.");
        }
        // A bad or short header fails before any folder exists, while damage inside an entry is
        // found after the folder was made, and that folder stays.
        EXPECT_EQ(QFileInfo::exists(favorites() + "/Damaged"), c.folder);
        // Removing the folder lets the next case install under the same name "Damaged" instead of
        // "Damaged (2)".
        QDir(favorites() + "/Damaged").removeRecursively();
    }
    // No damaged package is ever recorded.
    EXPECT_TRUE(packages.names().isEmpty());
}

TEST_F(PackageTest, AFileThatCannotBeWrittenWholeFailsTheInstall)
{
    // The file size limit stands in for a full disk: the 8000 bytes fit the write buffer, so only the
    // final flush of the unpacked file meets the failure.
    QString pkg = dir.filePath("Full.pkg");
    // 8000 bytes is well above the 4096-byte file size limit set below.
    ASSERT_TRUE(write_bytes_to(pkg, kPackageHeader + entry("a.qzl", QByteArray(8000, 'x'))));
    struct rlimit old_limit;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
    struct rlimit small = old_limit;
    // Only the soft limit is lowered; the hard limit is kept so the old soft limit can be restored
    // afterwards.
    small.rlim_cur = 4096;
    // By default SIGXFSZ ends the process when a write passes the limit; ignoring it makes the
    // write fail with EFBIG instead.
    auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
    // The limit is set only after the signal is ignored, so no write can cross the limit while the
    // signal would still kill the test.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    int rc = install_package(pkg, favorites(), &packages);
    // The limit and handler are restored before checking results, so gtest and later tests write
    // normally.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_EQ(rc, -1);
    // The failed install is not recorded.
    EXPECT_TRUE(packages.names().isEmpty());
}
