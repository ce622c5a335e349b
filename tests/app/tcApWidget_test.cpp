// The main window on its own (no unit): skin loading with its fallbacks and style sheet, the context
// menu on a right click into empty skin, the start-up package install.
#include "app/KX9Widget.h"
#include "app/tcApMenu.h"
#include "app/tcApTimers.h"
#include "core/tcAppContext.h"
#include "skin/tcSkinUnpacker.h"
#include "storage/tcConfigStore.h"
#include "storage/tcPresetIndex.h"
#include "storage/tcPresetPackage.h"

#include <gtest/gtest.h>

#include "app_test_home.h"
#include "common/file_tree.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <thread>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kBasicSkin = QStringLiteral(SONDREL_TEST_DATA_DIR "/skin/basic");

QByteArray file_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Every file below root with its bytes.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    for (const QString& f : tree_of(root))
        files.insert(f, file_bytes(root + "/" + f));
    return files;
}

bool write_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

void copy_folder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f));
}

// One console run in a fresh home: the store is prepared before start-up, message boxes are collected.
class Console
{
public:
    explicit Console(const std::function<void(tcConfigStore&)>& configure = {})
    {
        test_app();
        QDir().mkpath(home.data("t"));
        if (configure) {
            tcConfigStore store(home.data("t", "Sondrel_zephan.ini"));
            configure(store);
            store.flush();
        }
    }
    KX9Widget& start()
    {
        widget = std::make_unique<KX9Widget>();
        answers.while_open = [this](const tcPrompt::Message& m) { boxes << m.title + "|" + m.text; };
        widget->set_prompt_answerer(&answers);
        widget->initialise({"sondrel", "-data", "t"});
        return *widget;
    }
    // Runs the queued start-up work (package install, connect, checksum check).
    void settle() { QCoreApplication::processEvents(); }

    TempHome home;
    tcPromptAnswers answers;
    std::unique_ptr<KX9Widget> widget;
    QStringList boxes;
};

void configure_skin(tcConfigStore& store, const char* name, int packed)
{
    store.set_string("SKIN", "name", name);
    store.set_int("SKIN", "file", packed);
}
} // namespace

TEST(MainWindowSkin, ConfiguredSkinElsePackedDefaultElseNotice)
{
    struct Case
    {
        const char* what;
        const char* name; // configured
        int packed;
        bool stage_folder;  // gl_skins/basic
        bool stage_packed;  // gl_skins/basic.skin
        bool stage_default; // gl_skins/default.skin
        const char* loaded; // skin_name() afterwards; empty: nothing loaded
    } cases[] = {
        {"skin folder", "basic", 0, true, false, true, "basic"},
        {"packed name without its ending", "basic", 1, false, true, true, "basic"},
        {"packed name with its ending", "basic.skin", 1, false, true, true, "basic.skin"},
        {"configured missing: packed default", "gone", 1, false, false, true, "default"},
        {"configured folder missing: packed default", "gone", 0, false, false, true, "default"},
        {"default by default", nullptr, 1, false, false, true, "default"},
        {"nothing at all: notice", "gone", 1, false, false, false, ""},
        {"name leaving gl_skins is refused", "../basic", 0, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Console console([&](tcConfigStore& s) {
            if (c.name)
                configure_skin(s, c.name, c.packed);
        });
        const QString skins = console.home.app("gl_skins");
        QDir().mkpath(skins);
        if (c.stage_folder)
            copy_folder(kBasicSkin, skins + "/basic");
        if (c.stage_folder && QString(c.name).startsWith(".."))
            copy_folder(kBasicSkin, console.home.app("basic"));
        tcSkinPacker packer;
        if (c.stage_packed) {
            ASSERT_EQ(packer.pack(kBasicSkin, skins + "/basic.skin"), 0);
        }
        if (c.stage_default) {
            ASSERT_EQ(packer.pack(kBasicSkin, skins + "/default.skin"), 0);
        }

        KX9Widget& w = console.start();
        EXPECT_EQ(w.skin_name(), QString(c.loaded));
        EXPECT_FALSE(QFileInfo::exists(console.home.data("t", "SkinTemp"))) << "the unpacked copy is removed";
        if (*c.loaded) {
            EXPECT_EQ(w.no_skin_notice(), nullptr);
            EXPECT_EQ(w.size(), QSize(160, 100)) << "the window takes the skin's size";
            ASSERT_NE(w.bench(), nullptr);
            EXPECT_NE(w.bench()->find_object("MAIN::GAIN"), nullptr);
        } else {
            ASSERT_NE(w.no_skin_notice(), nullptr);
            EXPECT_EQ(w.size(), QSize(300, 150));
            EXPECT_TRUE(w.no_skin_notice()->text().contains(console.home.app("skin.log")))
                << w.no_skin_notice()->text().toStdString();
            QFile log(console.home.app("skin.log"));
            ASSERT_TRUE(log.open(QIODevice::ReadOnly));
            EXPECT_TRUE(log.readAll().contains("BKGRND")) << "the log says why the last attempt failed";
        }
    }
}

TEST(MainWindowSkin, StyleSheetOfTheSkinFolderStylesTheApplication)
{
    Console console([](tcConfigStore& s) { configure_skin(s, "styled", 0); });
    const QString folder = console.home.app("gl_skins/styled");
    copy_folder(kBasicSkin, folder);
    const QByteArray qss = "QDialog { background: #203040; } /* caf\xe9 */";
    ASSERT_TRUE(write_file(folder + "/skin.qss", qss));
    console.start();
    EXPECT_EQ(qApp->styleSheet(), QString::fromLatin1(qss)) << "read as Latin-1";
    QDialog dialog;
    dialog.ensurePolished();
    EXPECT_EQ(dialog.palette().color(dialog.backgroundRole()), QColor(0x20, 0x30, 0x40));
    qApp->setStyleSheet(QString());
}

// A packed skin is read from memory: its pictures and its style sheet come from the file, and no folder is
// made for it (a leftover one is removed).
TEST(MainWindowSkin, PackedSkinLoadsFromMemory)
{
    Console console([](tcConfigStore& s) { configure_skin(s, "styled", 1); });
    const QString folder = console.home.path("styled");
    copy_folder(kBasicSkin, folder);
    const QByteArray qss = "QDialog { background: #304050; }";
    ASSERT_TRUE(write_file(folder + "/skin.qss", qss));
    QDir().mkpath(console.home.app("gl_skins"));
    ASSERT_EQ(tcSkinPacker().pack(folder, console.home.app("gl_skins/styled.skin")), 0);
    QDir().mkpath(console.home.data("t", "SkinTemp"));
    ASSERT_TRUE(write_file(console.home.data("t", "SkinTemp/skin.qss"), "QDialog { background: #ff0000; }"));
    KX9Widget& w = console.start();
    EXPECT_EQ(w.skin_name(), QStringLiteral("styled"));
    EXPECT_EQ(qApp->styleSheet(), QString::fromLatin1(qss));
    EXPECT_EQ(w.size(), QSize(160, 100)) << "the background picture came from the file";
    EXPECT_FALSE(QFileInfo::exists(console.home.data("t", "SkinTemp")));
    qApp->setStyleSheet(QString());
}

TEST(MainWindowMenu, RightClickOnEmptySkinShowsTheThreeMenus)
{
    Console console([](tcConfigStore& s) { configure_skin(s, "basic", 0); });
    copy_folder(kBasicSkin, console.home.app("gl_skins/basic"));
    KX9Widget& w = console.start();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::mousePress(&w, Qt::RightButton, Qt::NoModifier, QPoint(150, 90));
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup, w.menu()->menu());
    QStringList shown;
    for (QAction* sub : w.menu()->menu()->actions()) {
        QStringList items;
        for (QAction* a : sub->menu()->actions())
            items << (a->isSeparator() ? "---" : a->text());
        shown << sub->text() + ": " + items.join(", ");
    }
    EXPECT_EQ(shown,
              QStringList({"File: ---, About..., ---, Choose Skin..., ---, Processor Labels..., Change "
                           "Journal..., ---, Exit",
                           "Hardware: Devices..., ---, On-Line Mode..., Login Password..., ---, Version...",
                           "Presets: Take..., Save..., Library..."}));
    popup->close();

    QAction* online = w.menu()->action("On-Line Mode...");
    ASSERT_NE(online, nullptr);
    EXPECT_TRUE(online->isCheckable());
    EXPECT_FALSE(online->isChecked());
    w.context().status.set_online(true);
    EXPECT_TRUE(online->isChecked()) << "the tick follows on-line mode";
}

TEST(MainWindowStartup, PackagesInAutoloadAreInstalledAndDeleted)
{
    Console console;
    const QString autoload = console.home.data("t", "presets/autoload");
    QDir().mkpath(autoload);
    QTemporaryDir source;
    {
        QFile f(source.filePath("Warm.qzl"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("preset bytes");
    }
    ASSERT_EQ(build_package(source.path(), autoload + "/Rock.pkg"), 0);
    ASSERT_EQ(build_package(source.path(), autoload + "/Jazz.pkg"), 0);
    {
        QFile f(autoload + "/Broken.pkg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a package");
    }
    // A name that is not valid text: Qt could neither open nor delete it by its decoded name.
    const QByteArray bad_name = QFile::encodeName(autoload) + "/Bad\xff.pkg";
    ASSERT_TRUE(QFile::copy(autoload + "/Rock.pkg", autoload + "/copy"));
    ASSERT_EQ(::rename(QFile::encodeName(autoload + "/copy").constData(), bad_name.constData()), 0);
    KX9Widget& w = console.start();
    console.boxes.clear(); // the map file's warning
    console.settle();

    EXPECT_TRUE(QDir(autoload).entryList(QDir::Files).isEmpty()) << "every package file is deleted";
    const QString favorites = console.home.data("t", "presets/favorites");
    for (const char* name : {"Rock", "Jazz"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(QFileInfo(favorites + "/" + name + "/Warm.qzl").isFile());
    }
    tcInstalledPackages packages(w.context().config.get(), favorites);
    EXPECT_TRUE(packages.is_package("Rock"));
    EXPECT_TRUE(packages.is_package("Jazz"));
    EXPECT_EQ(console.boxes, QStringList{"Error|Unable to install preset package"})
        << console.boxes.join(" | ").toStdString();
    // It is moved aside by its bytes and logged, so the next start does not meet it again.
    EXPECT_FALSE(QFileInfo::exists(favorites + "/Bad\uFFFD"));
    struct stat st = {};
    const QByteArray aside = QFile::encodeName(autoload) + "/refused/Bad\xff.pkg";
    EXPECT_EQ(::stat(aside.constData(), &st), 0);
    ::unlink(aside.constData()); // the temporary home could not remove it by name either
    QFile log(console.home.app("skin.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(
        log.readAll().contains("Autoload: the package file name \"Bad\\xff.pkg\" is not valid text: not "
                               "installed, moved into "));
}

TEST(MainWindowStartup, PlantedLinksInTheDataFolderAreNeverFollowed)
{
    // Links planted where the console unpacks the packed skin (and empties the folder afterwards) or keeps
    // its own folders: each is removed as a link; what it points to keeps every file and byte.
    struct Case
    {
        const char* what;
        const char* link;   // below the data folder
        const char* target; // "outside": a folder outside the data folder; else a path relative to the link
        bool logged;        // the removal of a link in a folder's place is logged
    } const cases[] = {
        {"skin folder to a folder outside", "SkinTemp", "outside", true},
        {"skin folder to the data folder", "SkinTemp", ".", true},
        {"skin folder to the folder above", "SkinTemp", "..", true},
        {"a link inside a skin folder left by an earlier run", "SkinTemp/skin.xml", "outside", false},
        {"autoload folder", "presets/autoload", "outside", true},
        {"device folder", "maps", "outside", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Console console([](tcConfigStore& s) { configure_skin(s, "basic", 1); });
        QDir().mkpath(console.home.app("gl_skins"));
        tcSkinPacker packer;
        ASSERT_EQ(packer.pack(kBasicSkin, console.home.app("gl_skins/basic.skin")), 0);
        QTemporaryDir outside;
        ASSERT_EQ(build_package(kBasicSkin, outside.filePath("Rock.pkg")), 0);
        copy_folder(kBasicSkin, outside.path());
        QDir().mkpath(console.home.data("t", "presets/favorites"));
        copy_folder(kBasicSkin, console.home.data("t", "presets/favorites"));
        const QString data = console.home.data("t");
        const QMap<QString, QByteArray> outside_before = snapshot(outside.path());
        const QStringList data_before = tree_of(data);

        const QString link = console.home.data("t", c.link);
        QDir().mkpath(QFileInfo(link).path());
        const QString target = QString(c.target) == "outside" ? outside.path() : QString(c.target);
        ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()), 0);

        KX9Widget& w = console.start();
        console.settle();
        EXPECT_EQ(w.skin_name(), "basic");
        EXPECT_EQ(snapshot(outside.path()), outside_before);
        for (const QString& f : data_before)
            EXPECT_TRUE(QFileInfo::exists(data + "/" + f)) << f.toStdString();
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(console.home.data("t", "SkinTemp")));
        EXPECT_EQ(file_bytes(console.home.app("skin.log")).contains("Removed the symbolic link"), c.logged);
    }
}

TEST(MainWindowStartup, MeterTimerRunsInOnLineModeOnly)
{
    // Off line nothing can bring a meter block, so the meter timer rests; the other timers always run.
    struct Step
    {
        const char* what;
        bool toggle; // "On-Line Mode..." chosen before looking
        bool meter_running;
    };
    for (int stored : {0, 1}) {
        SCOPED_TRACE(stored);
        Console console([stored](tcConfigStore& store) { store.set_int("OPTIONS", "ONLINE", stored); });
        KX9Widget& w = console.start();
        console.settle();
        const Step steps[] = {{"as stored", false, stored == 1},
                              {"switched", true, stored == 0},
                              {"switched back", true, stored == 1}};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            if (s.toggle)
                w.slot_menu_on_line();
            EXPECT_EQ(w.timers()->timer(tcApTimers::kMeter).isActive(), s.meter_running);
            EXPECT_EQ(w.timers()->timer(tcApTimers::kMeter).interval(), 101);
            for (auto other : {tcApTimers::kAnimation, tcApTimers::kPing, tcApTimers::kChecksum})
                EXPECT_TRUE(w.timers()->timer(other).isActive());
        }
    }
}

// A storm of unit changes (the receive thread marks a value thousands of times a second) asks for one frame,
// whatever the processors; that frame runs the slots, which take every change marked until they run; the next
// change after it asks for the next frame. A change made on the window's own thread (a file taken) raises its
// signal at once.
TEST(MainWindowStorm, UnitChangesAskForOneFrameUntilItIsMade)
{
    Console console;
    KX9Widget& w = console.start();
    console.settle();
    QSignalSpy settings(&w, &tcApWidget::sig_gui_settings_dirty);
    QSignalSpy globals(&w, &tcApWidget::sig_gui_globals_dirty);
    const long frames = w.frames();
    auto storm = [&w] {
        std::thread([&w] {
            for (int i = 0; i < 1000; ++i) {
                w.notify_gui_dirty(i % 2);
                w.notify_gui_dirty(-1);
            }
        }).join();
    };
    storm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frames() == frames + 1; }));
    storm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.frames() == frames + 2; })) << "the first frame's slots ran";
    EXPECT_EQ(settings.count() + globals.count(), 0) << "slots run by the frame, not the queued signals";
    w.notify_gui_dirty(5);
    w.notify_gui_dirty(-1);
    ASSERT_EQ(settings.count(), 1);
    EXPECT_EQ(settings.at(0).at(0).toInt(), 5);
    EXPECT_EQ(globals.count(), 1);
}
