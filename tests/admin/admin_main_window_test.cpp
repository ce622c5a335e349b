// The administration slots of the main window: "Devices..." restarting the link on the chosen unit (two
// stand-in units on loopback addresses of their own), and "Choose Skin..." storing the choice, removing
// the unpacked copy and keeping the previous skin and the configuration when the chosen one fails.
#include "admin/tcDeviceEditDlg.h"
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "admin/tcSkinDlg.h"
#include "app/KX9Widget.h"
#include "core/tcAppContext.h"
#include "link/tcMessages.h"
#include "sim/tcEventWait.h"
#include "sim/tcUnitProcess.h"
#include "skin/tcGuiObject.h"
#include "skin/tcSkinUnpacker.h"
#include "storage/tcConfigStore.h"

#include <gtest/gtest.h>

#include "admin_files.h"

#include "app/app_test_home.h"
#include "common/modal_answer.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Source trees under the test data directory; the tests copy or pack them into the temporary
// home's "gl_skins" rather than using them in place.
const QString kBasicSkin = QStringLiteral(SONDREL_TEST_DATA_DIR "/skin/basic");
const QString kBrokenSkin = QStringLiteral(SONDREL_TEST_DATA_DIR "/skin/broken");

// Copies only the top-level files of from, not subfolders, and QFile::copy leaves any file that
// already exists at the target unchanged.
void copy_folder(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QString& f : QDir(from).entryList(QDir::Files))
        QFile::copy(QDir(from).filePath(f), QDir(to).filePath(f));
}

// Clicks the item named text in a dialog's "listWidget", then the button named button.
void pick(QWidget* dlg, const QString& text, const char* button)
{
    // The assertions here return only from pick, so a missing list or item shows as a failure but
    // the calling answer still goes on.
    auto* view = dlg->findChild<QListWidget*>("listWidget");
    ASSERT_NE(view, nullptr);
    const QList<QListWidgetItem*> found = view->findItems(text, Qt::MatchExactly);
    // Requiring exactly one exact match keeps the click from landing on the wrong row when names
    // share a prefix.
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    // Clicking the centre of the item's visual rectangle selects it the way a user would, so the
    // dialog's own selection handling runs before the button is pressed.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(found[0]).center());
    QTest::mouseClick(dlg->findChild<QPushButton*>(button), Qt::LeftButton);
}

class AdminConsole : public ::testing::Test
{
protected:
    // Creates the data folder "t" that start() names with "-data t", and that configure and
    // add_device write into.
    void SetUp() override
    {
        test_app();
        QDir().mkpath(home.data("t"));
    }
    void TearDown() override
    {
        widget.reset();
        for (auto& u : units)
            u->stop();
    }
    void configure(const std::function<void(tcConfigStore&)>& fn)
    {
        // Writes the same ini file that the tests later reread with a fresh tcConfigStore; flush
        // puts the values on disk before start() reads them.
        tcConfigStore store(home.data("t", "Sondrel_zephan.ini"));
        fn(store);
        store.flush();
    }
    void add_device(const char* name, const char* address)
    {
        QDir().mkpath(home.data("t", "maps"));
        // Each device entry is saved into "maps" under the data folder; a non-zero result from
        // save fails the test.
        tcDeviceEntry e(name, QDir(home.data("t", "maps")));
        e.set_address(address);
        ASSERT_EQ(e.save(), 0);
    }
    // A stand-in unit on address:55901 logging to unit-<address>.log.
    void start_unit(const char* address)
    {
        // Every unit listens on the same port but on its own loopback address, and logs to its own
        // file, so connects() can count connections per unit.
        units.push_back(std::make_unique<tcUnitProcess>());
        units.back()->set_log_file(unit_log(address).toStdString());
        std::string error;
        ASSERT_TRUE(units.back()->start(
            std::string(SONDREL_STAGE_DIR) + "/sondrel-unit",
            {"--listen", address, "--port", std::to_string(kUnitPort), "--verbose"}, error))
            << error;
    }
    QString unit_log(const char* address) const { return home.path(QString("unit-%1.log").arg(address)); }
    int connects(const char* address) const
    {
        // Counts the lines the unit logged for each received connect; before the log exists the
        // "<missing>" marker makes this 0.
        return int(read_all(unit_log(address)).count("rx CONNECT_MSG"));
    }

    KX9Widget& start()
    {
        widget = std::make_unique<KX9Widget>();
        // Every prompt shown while a box is open is recorded as "title|text", which lets the skin
        // test count warnings and check their wording.
        answers.while_open = [this](const tcPrompt::Message& m) { boxes << m.title + "|" + m.text; };
        widget->set_prompt_answerer(&answers);
        widget->initialise({"sondrel", "-data", "t"});
        // One pass of the event loop lets work that initialise queued run before the test inspects
        // the widget.
        QCoreApplication::processEvents();
        return *widget;
    }
    tcAppContext& context() { return widget->context(); }

    TempHome home;
    std::vector<std::unique_ptr<tcUnitProcess>> units;
    tcPromptAnswers answers;
    std::unique_ptr<KX9Widget> widget;
    QStringList boxes;
};
} // namespace

TEST_F(AdminConsole, SelectWhileOnLineRestartsTheLinkOnTheChosenUnit)
{
    add_device("one", "127.0.15.1");
    add_device("two", "127.0.15.2");
    start_unit("127.0.15.1");
    start_unit("127.0.15.2");
    configure([](tcConfigStore& s) {
        s.set_string("DEVICE", "name", "one");
        s.set_int("OPTIONS", "ONLINE", 1);
    });
    start();
    ASSERT_TRUE(wait_for_event([&] { return context().status.is_connected(); }));
    EXPECT_EQ(connects("127.0.15.1"), 1);
    EXPECT_EQ(context().status.device_name(), "one");

    EXPECT_EQ(dialogs_answered([](QDialog* dlg) { pick(dlg, "two", "pushBtn_SELECT"); },
                               [&] { widget->slot_device_dlg(); }),
              1);
    // Waiting for both conditions together avoids passing on the old link's status before the
    // second unit has been reached.
    ASSERT_TRUE(
        wait_for_event([&] { return connects("127.0.15.2") == 1 && context().status.is_connected(); }));
    // The first unit's count staying at 1 shows that choosing "two" did not dial "one" again on
    // the way.
    EXPECT_EQ(connects("127.0.15.1"), 1);
    EXPECT_EQ(context().devices->selected()->name(), "two");
    EXPECT_EQ(context().status.device_name(), "two");
    // The choice is also written to the ini file, so it would survive a restart.
    EXPECT_EQ(tcConfigStore(home.data("t", "Sondrel_zephan.ini")).get_string("DEVICE", "name", ""), "two");

    // "Close" changes nothing.
    EXPECT_EQ(dialogs_answered([](QDialog* dlg) { pick(dlg, "one", "pushBtn_CLOSE"); },
                               [&] { widget->slot_device_dlg(); }),
              1);
    EXPECT_EQ(context().devices->selected()->name(), "two");
    EXPECT_TRUE(context().status.is_connected());
}

TEST_F(AdminConsole, SelectOffLineOnlyChangesTheSelection)
{
    add_device("one", "127.0.15.3");
    add_device("two", "127.0.15.4");
    configure([](tcConfigStore& s) { s.set_string("DEVICE", "name", "one"); });
    start();
    EXPECT_EQ(dialogs_answered([](QDialog* dlg) { pick(dlg, "two", "pushBtn_SELECT"); },
                               [&] { widget->slot_device_dlg(); }),
              1);
    EXPECT_EQ(context().devices->selected()->name(), "two");
    EXPECT_EQ(context().status.device_name(), "two");
    EXPECT_EQ(context().link, nullptr);
}

TEST_F(AdminConsole, ChosenSkinIsStoredAndAFailingOneChangesNothing)
{
    const QString skins = home.app("gl_skins");
    copy_folder(kBasicSkin, skins + "/basic");
    copy_folder(kBrokenSkin, skins + "/broken");
    tcSkinPacker packer;
    ASSERT_EQ(packer.pack(kBasicSkin, skins + "/basic.skin"), 0);
    // With the packer beside the console the chooser offers folders.
    ASSERT_TRUE(QFile::link(QString(SONDREL_STAGE_DIR) + "/Drossweld", home.app("Drossweld")));
    configure([](tcConfigStore& s) {
        s.set_string("SKIN", "name", "basic");
        s.set_int("SKIN", "file", 0);
    });
    KX9Widget& w = start();
    ASSERT_EQ(w.skin_name(), "basic");
    const QString ini = home.data("t", "Sondrel_zephan.ini");

    struct Step
    {
        const char* what;
        bool folder_view;
        const char* item;
        QString skin_after; // the loaded skin afterwards
        bool packed_after;
        QString stored_name;
        int stored_file;
        bool warned;
    } const steps[] = {
        {"packed skin", false, "basic", "basic.skin", true, "basic.skin", 1, false},
        {"skin folder", true, "basic", "basic", false, "basic", 0, false},
        {"packed again", false, "basic", "basic.skin", true, "basic.skin", 1, false},
        {"a folder that fails", true, "broken", "basic.skin", true, "basic.skin", 1, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        boxes.clear();
        // The file is read before the choice so that, on a failing step, the configuration can be
        // compared byte for byte with what it was.
        const QByteArray before = read_all(ini);
        const auto choose = [&s](QDialog* dlg) {
            if (s.folder_view)
                QTest::mouseClick(dlg->findChild<QPushButton*>("foldersButton"), Qt::LeftButton);
            pick(dlg, s.item, "okButton");
        };
        EXPECT_EQ(dialogs_answered(choose, [&] { w.slot_choose_skin(); }), 1);
        EXPECT_EQ(w.skin_name(), s.skin_after);
        EXPECT_EQ(w.skin_is_packed(), s.packed_after);
        tcConfigStore stored(ini);
        EXPECT_EQ(stored.get_string("SKIN", "name", ""), s.stored_name);
        EXPECT_EQ(stored.get_int("SKIN", "file", -1), s.stored_file);
        // Whichever skin was chosen or failed, the unpacked copy under "SkinTemp" must be gone
        // once the slot returns.
        EXPECT_FALSE(QFileInfo::exists(home.data("t", "SkinTemp")));
        EXPECT_EQ(boxes.size(), s.warned ? 1 : 0);
        if (s.warned) {
            EXPECT_EQ(read_all(ini), before); // the configuration is untouched
            EXPECT_TRUE(boxes.value(0).startsWith("Choose Skin|The skin \"broken\" could not be loaded"))
                << boxes.value(0).toStdString();
        }
    }
}

TEST_F(AdminConsole, AnEntryNoFolderCouldHoldDoesNotStopThePackedSkin)
{
    const QString skins = home.app("gl_skins");
    QDir().mkpath(skins);
    tcSkinPacker packer;
    ASSERT_EQ(packer.pack(kBasicSkin, skins + "/basic.skin"), 0);
    // An entry whose name no folder can hold, after the skin's own: the skin is read into memory, never
    // written out, so the entry is merely held, and the skin loads without a fault.
    QFile f(skins + "/basic.skin");
    ASSERT_TRUE(f.open(QIODevice::Append));
    // The name is 300 'x' plus a terminating NUL, 301 bytes, which is written as two length bytes:
    // 301 & 0xFF = 45 and 301 >> 8 = 1.
    const QByteArray name = QByteArray(300, 'x') + '\0';
    f.write(QByteArray(2, '\0') + char(name.size() & 0xFF) + char(name.size() >> 8) +
            QByteArray("\x01\0\0\0", 4) + name + "z");
    f.close();
    configure([](tcConfigStore& s) { s.set_string("SKIN", "name", "basic.skin"); });
    KX9Widget& w = start();
    EXPECT_EQ(w.skin_name(), "basic.skin");
    // Finding "MAIN::GAIN" in the bench shows the skin's own objects were built despite the extra
    // entry; the log is then checked for any "ERROR".
    ASSERT_NE(w.bench(), nullptr);
    EXPECT_NE(w.bench()->find_object("MAIN::GAIN"), nullptr);
    const QByteArray log = read_all(home.app("skin.log"));
    EXPECT_FALSE(log.contains("ERROR")) << log.constData();
}

TEST_F(AdminConsole, TheProcessorSelectorShowsTheSelectedDevicesLabels)
{
    QDir().mkpath(home.app("gl_skins"));
    ASSERT_TRUE(QFile::copy(QString(SONDREL_STAGE_DIR) + "/gl_skins/default.skin",
                            home.app("gl_skins/default.skin")));
    add_device("one", "127.0.15.5");
    add_device("two", "127.0.15.6");
    {
        tcDeviceEntry two("two", QDir(home.data("t", "maps")));
        two.set_label(0, "Two A");
        // Device "two" gets a label for processor 0 while "one" keeps none, so switching devices
        // must change the selector's text from the default "Proc. A".
        ASSERT_EQ(two.flush(), 0);
    }
    configure([](tcConfigStore& s) { s.set_string("DEVICE", "name", "one"); });
    KX9Widget& w = start();
    ASSERT_NE(w.kx9_bench(), nullptr);
    // The text of the processor selector's item for processor i.
    auto label = [&](int i) {
        // For i = 1 this builds "VIEW_CH_B"; the object is matched by name suffix, and if none
        // matches a "<no …>" marker is returned so the expectation fails with a readable value.
        const QString item = QString("VIEW_CH_%1").arg(QChar('A' + i));
        for (const auto& o : w.kx9_bench()->objects()) {
            if (o->name().endsWith(item))
                return o->m_text;
        }
        return QString("<no %1>").arg(item);
    };
    EXPECT_EQ(label(0), "Proc. A");

    EXPECT_EQ(dialogs_answered([](QDialog* dlg) { pick(dlg, "two", "pushBtn_SELECT"); },
                               [&] { w.slot_device_dlg(); }),
              1);
    EXPECT_EQ(label(0), "Two A");

    struct Step
    {
        const char* typed; // into processor B's edit
        const char* button;
        QString shown;
    } const steps[] = {
        {"Talk", "okButton", "Talk"}, {"Music", "cancelButton", "Talk"}, {"", "okButton", "Proc. B"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed);
        const auto type_label = [&s](QDialog* dlg) {
            auto* edit = dlg->findChild<QLineEdit*>("edit_B");
            // Selecting all and deleting clears the previous step's text, so each step types into
            // an empty edit.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, s.typed);
            QTest::mouseClick(dlg->findChild<QPushButton*>(s.button), Qt::LeftButton);
        };
        EXPECT_EQ(dialogs_answered(type_label, [&] { w.slot_tabs_options(); }), 1);
        EXPECT_EQ(label(1), s.shown);
    }
}

// Editing the selected device's address while on line moves the link to it at once, while the device
// list is still open.
TEST_F(AdminConsole, EditingTheSelectedDevicesAddressRestartsTheLinkOnIt)
{
    add_device("one", "127.0.148.11");
    // Only one device exists, but both addresses have a unit, so the link has somewhere to go once
    // the address is changed to 127.0.148.12.
    start_unit("127.0.148.11");
    start_unit("127.0.148.12");
    configure([](tcConfigStore& s) {
        s.set_string("DEVICE", "name", "one");
        s.set_int("OPTIONS", "ONLINE", 1);
    });
    start();
    ASSERT_TRUE(wait_for_event([&] { return context().status.is_connected(); }));
    bool moved_while_open = false;
    const auto edit_address = [](QDialog* dlg) {
        auto* edit = qobject_cast<tcDeviceEditDlg*>(dlg);
        ASSERT_NE(edit, nullptr);
        edit->address_edit()->selectAll();
        // With all the text selected, the typed characters replace the old address rather than
        // being appended to it.
        QTest::keyClicks(edit->address_edit(), "127.0.148.12");
        QTest::mouseClick(edit->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    };
    // The editor opens inside this answer: a second answerer takes it.
    const auto answer = [&](QDialog* dlg) {
        EXPECT_EQ(dialogs_answered(edit_address, [&] { pick(dlg, "one", "pushBtn_EDIT"); }), 1);
        // This is checked before Close is clicked, so it shows that the link moved while the
        // device list was still open, not when it closed.
        moved_while_open =
            wait_for_event([&] { return connects("127.0.148.12") == 1 && context().status.is_connected(); });
        QTest::mouseClick(dlg->findChild<QPushButton*>("pushBtn_CLOSE"), Qt::LeftButton);
    };
    EXPECT_EQ(dialogs_answered(answer, [&] { widget->slot_device_dlg(); }), 1);
    EXPECT_TRUE(moved_while_open);
    // The old unit's count staying at 1 shows that the link was not redialled there after the
    // edit.
    EXPECT_EQ(connects("127.0.148.11"), 1);
    EXPECT_EQ(context().devices->selected()->address(), "127.0.148.12");
}

// One limit for skin names: what the chooser offers it stores whole, and it loads at the next start; a
// longer name is not offered.
TEST_F(AdminConsole, TheLongestSkinNameTheChooserOffersLoadsAtTheNextStart)
{
    const QString skins = home.app("gl_skins");
    // Fifty characters is offered and 51 is not; for packed skins ".skin" counts toward the limit,
    // so 45 'p' plus ".skin" is 50 and is offered, while 46 'q' is 51 and is not.
    const QString longest = QString(50, 'f');
    copy_folder(kBasicSkin, skins + "/" + longest);
    copy_folder(kBasicSkin, skins + "/" + QString(51, 'g'));
    tcSkinPacker packer;
    ASSERT_EQ(packer.pack(kBasicSkin, skins + "/" + QString(45, 'p') + ".skin"), 0); // 50 with ".skin"
    ASSERT_EQ(packer.pack(kBasicSkin, skins + "/" + QString(46, 'q') + ".skin"), 0);
    ASSERT_TRUE(QFile::link(QString(SONDREL_STAGE_DIR) + "/Drossweld", home.app("Drossweld")));
    start();
    QStringList files, folders;
    const auto look = [&](QDialog* dlg) {
        auto* view = dlg->findChild<QListWidget*>("listWidget");
        for (int i = 0; i < view->count(); ++i)
            files << view->item(i)->text();
        QTest::mouseClick(dlg->findChild<QPushButton*>("foldersButton"), Qt::LeftButton);
        for (int i = 0; i < view->count(); ++i)
            folders << view->item(i)->text();
        pick(dlg, longest, "okButton");
    };
    EXPECT_EQ(dialogs_answered(look, [&] { widget->slot_choose_skin(); }), 1);
    // The file view lists packed skins without their ".skin" extension, so only the 45 'p' name
    // appears.
    EXPECT_EQ(files, QStringList{QString(45, 'p')});
    EXPECT_EQ(folders, QStringList{longest});
    EXPECT_EQ(widget->skin_name(), longest);
    EXPECT_EQ(tcConfigStore(home.data("t", "Sondrel_zephan.ini")).get_string("SKIN", "name", ""), longest);

    // Closing and recreating the widget rereads the stored name, proving that the full
    // 50-character name was stored and not cut short.
    widget->close();
    widget.reset();
    start();
    EXPECT_EQ(widget->skin_name(), longest);
}

// A device file edited by hand to an address the link cannot parse is not dialled (it would be tried as
// 255.255.255.255 for ever): the status says so.
TEST_F(AdminConsole, AnUnusableAddressInADeviceFileIsNotDialled)
{
    // 300 is out of range for an IPv4 octet, so the link cannot parse this address.
    add_device("one", "300.1.2.3");
    configure([](tcConfigStore& s) {
        s.set_string("DEVICE", "name", "one");
        s.set_int("OPTIONS", "ONLINE", 1);
    });
    start();
    ASSERT_TRUE(wait_for_event([&] { return context().status.status_text() == "Bad IP"; }));
    // No link object exists at all, which shows the address was rejected before any dial rather
    // than dialled and failed.
    EXPECT_EQ(context().link, nullptr);
    EXPECT_EQ(context().status.status_state(), 1);
}
