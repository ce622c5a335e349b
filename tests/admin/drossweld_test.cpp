// Drossweld, run as a process: packing a skin folder and unpacking it with the console's unpacker gives the
// same bytes; folders holding files the console would not unpack, links or anything but regular files are
// refused, exit code not 0, nothing written.
#include "skin/tcSkinUnpacker.h"

#include <gtest/gtest.h>

#include "admin_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {
// Outcome of one packer run: the exit code and both output streams.
struct PackRun
{
    int code;
    QString out;
    QString err;
};

// Runs the packer with the environment of the test process. A run lasting more than 60 s gives
// code -1 and "did not finish".
PackRun drossweld(const QStringList& args)
{
    QProcess p;
    p.start(DROSSWELD, args);
    if (!p.waitForFinished(60000))
        return {-1, {}, "did not finish"};
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput()),
            QString::fromLocal8Bit(p.readAllStandardError())};
}

// Returns the sorted names of the regular and hidden files directly inside folder; subfolders are
// left out. It is used both to count the entries the packer should report and to compare the
// original folder with the unpacked one.
QStringList files_of(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

TEST(Drossweld, PackedSkinsUnpackByteIdentical)
{
    // The test data skin is always checked. The staged default skin is added only when the build
    // defines its folder.
    QStringList folders{QString(SONDREL_TEST_DATA_DIR) + "/skin/basic"};
#ifdef DEFAULT_SKIN_DIR
    folders << QString(DEFAULT_SKIN_DIR); // the staged default skin, pictures painted
#endif
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        QTemporaryDir dir;
        const QString skin = dir.filePath("packed.skin");
        // -p asks for packing, -d gives the skin folder and -f gives the output file.
        PackRun r = drossweld({"-p", "-d", folder, "-f", skin});
        ASSERT_EQ(r.code, 0) << r.out.toStdString() << r.err.toStdString();
        EXPECT_TRUE(r.out.contains("skin.xml")) << r.out.toStdString();
        // The summary must count every file of the folder. For example, a folder with 2 files must
        // print "2 entries".
        EXPECT_TRUE(r.out.contains(QString("%1 entries").arg(files_of(folder).size())))
            << r.out.toStdString();

        // The unpacker writes into a new folder "back" next to the packed file, so the original
        // folder is never touched.
        QDir(dir.path()).mkdir("back");
        tcSkinUnpacker u;
        // A clean unpack needs all three: a return of 0, no fault text and no refused entries.
        ASSERT_EQ(u.unpack(skin, dir.filePath("back")), 0) << u.error_text().toStdString();
        EXPECT_TRUE(u.fault_text().isEmpty()) << u.fault_text().toStdString();
        EXPECT_EQ(u.refused_entries(), 0);
        // The same names in the same order, then the same bytes for each file, prove the round
        // trip loses nothing.
        ASSERT_EQ(files_of(dir.filePath("back")), files_of(folder));
        for (const QString& f : files_of(folder)) {
            SCOPED_TRACE(f.toStdString());
            EXPECT_TRUE(read_all(folder + "/" + f) == read_all(dir.filePath("back/" + f)));
        }
    }
}

// The skin folder has skin.xml and knob.png, and the shared images folder has knob.png and
// lamp.png. Three entries are expected: skin.xml, the skin's own knob and the shared lamp. The
// shared knob is not packed because the skin folder already has one, and the unpacked knob must
// hold "own knob".
TEST(Drossweld, SharedImagesFillWhatTheSkinFolderLacks)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("skin");
    QDir(dir.path()).mkpath("images");
    write_all(dir.filePath("skin/skin.xml"), "<skin/>");
    write_all(dir.filePath("skin/knob.png"), "own knob");
    write_all(dir.filePath("images/knob.png"), "shared knob");
    write_all(dir.filePath("images/lamp.png"), "shared lamp");
    PackRun r = drossweld(
        {"-p", "-d", dir.filePath("skin"), "-i", dir.filePath("images"), "-f", dir.filePath("s.skin")});
    ASSERT_EQ(r.code, 0) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains("3 entries")) << r.out.toStdString();
    QDir(dir.path()).mkdir("back");
    tcSkinUnpacker u;
    ASSERT_EQ(u.unpack(dir.filePath("s.skin"), dir.filePath("back")), 0);
    EXPECT_EQ(read_all(dir.filePath("back/knob.png")), "own knob");
    EXPECT_EQ(read_all(dir.filePath("back/lamp.png")), "shared lamp");
}

TEST(Drossweld, HostileFoldersAndBadArgumentsAreRefused)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("hostile");
    write_all(dir.filePath("hostile/skin.xml"), "<skin/>");
    // A name starting with a dot is one of the two reasons for refusal checked below.
    write_all(dir.filePath("hostile/.profile"), "x");
    // 150 'w' characters plus ".png" make a 154-character name, over the 100-character limit in
    // the expected message.
    const QString long_name = QString(150, 'w') + ".png";
    write_all(dir.filePath("hostile/" + long_name), "x");
    // An existing output file, used to show that a refused pack leaves it exactly as it was.
    write_all(dir.filePath("old.skin"), "previous");

    PackRun r = drossweld({"-p", "-d", dir.filePath("hostile"), "-f", dir.filePath("old.skin")});
    EXPECT_EQ(r.code, 1);
    // Both reasons and the closing "Nothing was written" must appear on stdout and on stderr. So
    // every bad file is reported, not only the first.
    for (const QString& text :
         {QString(".profile\": the name begins with a dot"),
          long_name + "\": the name is longer than 100 characters", QString("Nothing was written")}) {
        EXPECT_TRUE(r.out.contains(text)) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(text)) << r.err.toStdString();
    }
    EXPECT_EQ(read_all(dir.filePath("old.skin")), "previous");
    // Only old.skin may remain among the files of the folder, so the packer left no temporary file
    // behind.
    EXPECT_EQ(files_of(dir.path()), QStringList{"old.skin"});

    // Missing -p, missing -d, -f with no value and the unknown -z are usage errors with code 2. A
    // folder that does not exist fails with code 1.
    struct Case
    {
        QStringList args;
        int code;
    } const cases[] = {
        {{"-d", dir.filePath("hostile"), "-f", dir.filePath("x.skin")}, 2}, // no -p
        {{"-p", "-f", dir.filePath("x.skin")}, 2},
        {{"-p", "-d", dir.filePath("hostile"), "-f"}, 2},
        {{"-p", "-d", dir.filePath("missing"), "-f", dir.filePath("x.skin")}, 1},
        {{"-p", "-d", dir.filePath("hostile"), "-f", dir.filePath("x.skin"), "-z"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(drossweld(c.args).code, c.code);
        // No case may create x.skin, not even the ones that fail after parsing their arguments.
        EXPECT_FALSE(QFile::exists(dir.filePath("x.skin")));
    }
}

TEST(Drossweld, OnlyRegularFilesOfTheFolderArePacked)
{
    // A link (to a secret file, to a folder), a FIFO, a name that is not valid text, in the skin folder or in
    // the shared images: each fails the pack with a line naming it; no output file, not even a partial one.
    struct Case
    {
        const char* what;
        const char* folder; // "skin" or "images"
        QByteArray name;
        const char* kind; // "file link", "folder link", "fifo", "file"
        const char* said;
    } const cases[] = {
        {"link to a secret file", "skin", "secret.png", "file link", "secret.png\": it is a symbolic link"},
        {"link to a folder", "skin", "dir.png", "folder link", "dir.png\": it is a symbolic link"},
        {"link among the shared images", "images", "knob.png", "file link",
         "knob.png\": it is a symbolic link"},
        {"FIFO", "skin", "pipe.png", "fifo", "pipe.png\": it is not a regular file"},
        {"name that is not text", "skin", "bad\xff.png", "file", "bad?.png\": the name is not valid text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh folder, so one case's link or FIFO cannot affect the next.
        QTemporaryDir dir;
        for (const char* sub : {"skin", "images", "outside"})
            QDir(dir.path()).mkpath(sub);
        write_all(dir.filePath("skin/skin.xml"), "<skin/>");
        write_all(dir.filePath("outside/secret"), "secret bytes");
        // The path is built as bytes with encodeName, so the 0xff byte reaches the file system
        // unchanged instead of passing through QString.
        const QByteArray path = QFile::encodeName(dir.filePath(c.folder)) + "/" + c.name;
        const QByteArray secret = QFile::encodeName(dir.filePath("outside/secret"));
        const QByteArray outside = QFile::encodeName(dir.filePath("outside"));
        const QByteArray kind = c.kind;
        // Starts at -1 so that a failed fopen, which leaves rc unchanged, fails the ASSERT below.
        int rc = -1;
        if (kind == "file link")
            rc = ::symlink(secret.constData(), path.constData());
        else if (kind == "folder link")
            rc = ::symlink(outside.constData(), path.constData());
        else if (kind == "fifo")
            rc = ::mkfifo(path.constData(), 0644);
        else if (FILE* f = std::fopen(path.constData(), "w"))
            rc = std::fclose(f);
        // Each kind must actually be created before the packer runs, or the case would test
        // nothing.
        ASSERT_EQ(rc, 0);

        PackRun r = drossweld(
            {"-p", "-d", dir.filePath("skin"), "-i", dir.filePath("images"), "-f", dir.filePath("out.skin")});
        EXPECT_EQ(r.code, 1);
        EXPECT_TRUE(r.out.contains(c.said)) << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(c.said)) << r.err.toStdString();
        // The test folder holds only subfolders, so any file here would be the output or a
        // leftover temporary file.
        EXPECT_EQ(files_of(dir.path()), QStringList()) << "no output, not even a temporary file";
        ::unlink(path.constData()); // Qt cannot remove a file whose name is not valid text
    }
}
