// Where the console runs from: the staged application folder, or an installed PREFIX whose read-only
// resources are found from the programs' folder, with every write going to the data folder.
#include "core/tcAppContext.h"
#include "core/tcAppFolders.h"
#include "app/tcSkinLoader.h"

#include <gtest/gtest.h>

#include "app_test_home.h"
#include "common/test_app.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {
// Creates the parent folders and a one-byte file. A failed open only returns from touch, but the
// fatal failure is still recorded on the test.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Lists every file and folder below root, hidden ones included, sorted. Two such snapshots are
// equal only if nothing was added or removed.
QStringList tree(const QString& root)
{
    QStringList out;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        out << it.next();
    out.sort();
    return out;
}

// PREFIX/bin and PREFIX/share/sondrel with the installed default skin, in a temporary folder.
struct Prefix
{
    // Lays out an empty usr/bin and a usr/share/sondrel holding a map file and the default skin,
    // both packed and as a folder.
    Prefix()
    {
        QDir(dir.path()).mkpath("usr/bin");
        touch(dir.filePath("usr/share/sondrel/Sondrel_sgmap.bin"));
        touch(dir.filePath("usr/share/sondrel/gl_skins/default.skin"));
        touch(dir.filePath("usr/share/sondrel/gl_skins/default/skin.xml"));
    }
    QString bin() const { return dir.filePath("usr/bin"); }
    QString share(const QString& rel) const { return dir.filePath("usr/share/sondrel/" + rel); }
    QTemporaryDir dir;
};
} // namespace

TEST(AppPlace, InstalledWhenTheResourcesLieBesideThePrograms)
{
    Prefix prefix;
    QTemporaryDir working;
    // With share/sondrel beside the programs' folder the place counts as installed. Resources are
    // compared as a canonical path, while programs is expected back exactly as it was passed in.
    const tcAppPlace installed = locate_app(prefix.bin(), working.path());
    EXPECT_TRUE(installed.installed);
    EXPECT_EQ(installed.resources, QFileInfo(prefix.share("")).canonicalFilePath());
    EXPECT_EQ(installed.programs, prefix.bin());

    struct Case
    {
        const char* what;
        QString programs;
    } const staged[] = {
        {"a programs folder with no share/sondrel beside it (the staged build folder)", working.path()},
        {"no programs folder known", QString()},
    };
    for (const Case& c : staged) {
        SCOPED_TRACE(c.what);
        const tcAppPlace place = locate_app(c.programs, working.path());
        EXPECT_FALSE(place.installed);
        // When the place is not installed, both resources and programs fall back to the working
        // folder.
        EXPECT_EQ(place.resources, working.path());
        EXPECT_EQ(place.programs, working.path());
    }
}

TEST(AppPlace, InstalledFoldersWriteOnlyInTheDataFolder)
{
    Prefix prefix;
    QTemporaryDir docs, working;
    const QStringList before = tree(prefix.dir.path());
    // When installed, the work folder becomes docs/Melkar/t and the operator's skins go under it.
    // The installed gl_skins is a second, shared skin root.
    const tcAppFolders f = make_app_folders(docs.path(), "t", locate_app(prefix.bin(), working.path()));
    const QString data = docs.filePath("Melkar/t");
    EXPECT_TRUE(f.installed);
    EXPECT_EQ(f.app.absolutePath(), QFileInfo(prefix.share("")).canonicalFilePath());
    EXPECT_EQ(f.programs.absolutePath(), prefix.bin());
    EXPECT_EQ(f.work.absolutePath(), data);
    EXPECT_EQ(f.skins.absolutePath(), data + "/gl_skins");
    EXPECT_TRUE(QFileInfo(f.skins.absolutePath()).isDir());
    EXPECT_EQ(f.shared_skins.absolutePath(), f.app.absoluteFilePath("gl_skins"));
    EXPECT_EQ(f.skin_roots().size(), 2);
    EXPECT_EQ(tree(prefix.dir.path()), before) << "nothing is made in the installed tree";
    EXPECT_TRUE(tree(working.path()).isEmpty()) << "nor in the working directory";

    const tcAppFolders staged =
        make_app_folders(docs.path(), "t", locate_app(working.path(), working.path()));
    EXPECT_FALSE(staged.installed);
    EXPECT_EQ(staged.work.absolutePath(), working.path());
    EXPECT_EQ(staged.skins.absolutePath(), working.filePath("gl_skins"));
    EXPECT_EQ(staged.skin_roots().size(), 1);
}

TEST(AppPlace, SkinNamesFindTheOperatorsCopyFirstThenTheInstalledOne)
{
    test_app();
    TempHome home;
    Prefix prefix;
    tcAppContext context({"sondrel", "-data", "t"});
    // The folders are replaced after the context is built, so the loader sees the temporary prefix
    // instead of the test's own place.
    context.folders =
        make_app_folders(documents_folder(), "t", locate_app(prefix.bin(), QDir::currentPath()));
    tcSkinLoader loader(context);
    const QString own = home.data("t", "gl_skins");

    EXPECT_EQ(loader.packed_file("default"), prefix.share("gl_skins/default.skin"));
    EXPECT_EQ(loader.skin_folder("default"), prefix.share("gl_skins/default"));
    EXPECT_EQ(loader.packed_file("mine"), own + "/mine.skin")
        << "a name found nowhere points at the own folder";

    touch(own + "/default.skin");
    touch(own + "/default/skin.xml");
    // Once the operator's data folder holds a default skin, it is found before the installed copy,
    // with or without the ".skin" suffix.
    EXPECT_EQ(loader.packed_file("default"), own + "/default.skin");
    EXPECT_EQ(loader.packed_file("default.skin"), own + "/default.skin");
    EXPECT_EQ(loader.skin_folder("default"), own + "/default");
}
