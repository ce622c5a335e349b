// Start-up: the "-data" option, the folder tree, the legacy store rename, the store and the empty log.
#include "app/KX9Widget.h"
#include "core/tcAppContext.h"
#include "core/tcAppFolders.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "app_test_home.h"
#include "common/prompt_answers.h"
#include "common/qt_warnings.h"
#include "common/test_app.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

// The last complete "-data value" pair wins. A trailing "-data" with no value is ignored, and
// "data" without a dash is not an option at all.
TEST(Startup, DataOptionLastWinsTrailingIgnored)
{
    struct Case
    {
        QStringList args;
        const char* name;
    } cases[] = {
        {{"sondrel"}, "sondrel"},
        {{"sondrel", "-data", "test"}, "test"},
        {{"sondrel", "-data", "one", "-x", "-data", "two"}, "two"},
        {{"sondrel", "-data"}, "sondrel"},
        {{"sondrel", "-data", "one", "-data"}, "one"},
        {{"sondrel", "data", "x"}, "sondrel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        EXPECT_EQ(data_folder_name(c.args), QString::fromLatin1(c.name));
    }
}

TEST(Startup, DataFolderNameIsOnePlainName)
{
    for (const char* name : {"sondrel", "standin", "Studio 2", "a.b"})
        EXPECT_EQ(data_name_refusal(QString::fromUtf8(name)), "") << name;
    // Each refused name must produce the same message with the name quoted, including a name
    // containing a line feed.
    for (const char* name : {"", ".", "..", "../x", "/tmp/x", "a/b", "a\\b", ".hidden", "line\nfeed"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(
            data_name_refusal(QString::fromUtf8(name)),
            QString("-data \"%1\" is not a data folder name: one plain name (no path separator, no leading "
                    "dot, no \"..\")")
                .arg(QString::fromUtf8(name)));
    }
    // Whoever builds a context with such a name still stays inside "Melkar": the default folder is used.
    test_app();
    TempHome home;
    tcExpectedQtWarning refused("-data \"..\" is not a data folder name");
    // The documents folder is given explicitly. The ".." name falls back to "sondrel", and
    // "Melkar" must be the only entry created in docs.
    tcAppContext context({"sondrel", "-data", ".."}, home.path("docs"));
    EXPECT_EQ(context.folders.data.absolutePath(), home.path("docs/Melkar/sondrel"));
    EXPECT_EQ(QDir(home.path("docs")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Melkar"});
}

TEST(Startup, FreshAccountGetsTheWholeTreeStoreAndEmptyLog)
{
    test_app();
    TempHome home;
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder lies inside the temporary home, so the run never writes to the real
    // account.
    ASSERT_TRUE(docs.startsWith(home.path(""))) << docs.toStdString();
    {
        // A stale skin.log in the working folder, which is the temporary "app" folder, checks that
        // start-up recreates the log instead of appending to it.
        QFile log("skin.log");
        ASSERT_TRUE(log.open(QIODevice::WriteOnly));
        log.write("stale line\n");
    }
    tcPromptAnswers answers; // outlives the window
    KX9Widget w;
    w.set_prompt_answerer(&answers);
    w.initialise({"sondrel", "-data", "test"});
    for (const char* rel :
         {"Melkar/test", "Melkar/test/maps", "Melkar/test/presets", "Melkar/test/presets/favorites"}) {
        SCOPED_TRACE(rel);
        EXPECT_TRUE(QFileInfo(QDir(docs).filePath(rel)).isDir());
    }
    // Not installed, so the skins folder is made in the application folder and not in the data
    // folder.
    EXPECT_TRUE(QFileInfo(home.path("app/gl_skins")).isDir());
    EXPECT_EQ(w.context().folders.data.absolutePath(), QDir(docs).filePath("Melkar/test"));
    {
        // Created afresh: only this run's skin messages (no skin here, so the fallbacks) are in it.
        QFile log(home.path("app/skin.log"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_FALSE(log.readAll().contains("stale line"));
    }
    ASSERT_NE(w.context().config, nullptr);
    // The new store has no DEVICE name yet, so the default passed in comes back.
    EXPECT_EQ(w.context().config->get_string("DEVICE", "name", "????????"), "????????");
    EXPECT_EQ(w.windowTitle(), "Sondrel Audio Processing Zephan");
    // No map file in this application folder: one warning naming the map's load log, and start-up goes on.
    EXPECT_EQ(answers.texts(),
              "ERROR / Error reading Sondrel Audio Processing Zephan map file.\nFor details see:\n" +
                  QDir(docs).filePath("Melkar/test/Sondrel_sgmap.log"));
    EXPECT_EQ(answers.asked.at(0).kind, tcPrompt::Kind::Warning);

    // A value is set in the store, then the window is closed, and a separate store reads the file
    // back from disk.
    w.context().config->set_int("OPTIONS", "ONLINE", 1);
    w.close();
    tcConfigStore reread(QDir(docs).filePath("Melkar/test/Sondrel_zephan.ini"));
    EXPECT_EQ(reread.get_int("OPTIONS", "ONLINE", 0), 1) << "closing the window writes the store";
}

TEST(Startup, LegacyStoreIsRenamedInTheWorkingDirectory)
{
    QTemporaryDir dir;
    QDir working(dir.path());
    // rename_legacy_store returns false when KX9QT.ini is absent. After the file is created it
    // returns true and renames it to Sondrel_zephan.ini in the same folder.
    EXPECT_FALSE(rename_legacy_store(working)) << "no legacy file is the normal, silent case";
    {
        QFile f(working.filePath("KX9QT.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<INI/>\n");
    }
    EXPECT_TRUE(rename_legacy_store(working));
    EXPECT_FALSE(QFile::exists(working.filePath("KX9QT.ini")));
    EXPECT_TRUE(QFile::exists(working.filePath("Sondrel_zephan.ini")));
}
