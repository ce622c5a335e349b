// The administration dialogs on the offscreen platform, driven with real mouse and key events: the device
// list's enabling rule and its files, the device editor's validator and address mask, the processor labels
// and the skin chooser's views, packing and unpacking.
#include "admin/tcDeviceEditDlg.h"
#include "admin/tcDeviceEntry.h"
#include "admin/tcDeviceList.h"
#include "admin/tcDevicesDlg.h"
#include "admin/tcSkinDlg.h"
#include "admin/tcSkinPacking.h"
#include "admin/tcTabsDlg.h"
#include "common/modal_answer.h"
#include "common/prompt_answers.h"
#include "common/test_app.h"

#include <gtest/gtest.h>

#include "admin_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
QPushButton* button(QWidget* dlg, const char* name)
{
    // A missing button fails the test with its object name, and the caller still gets nullptr.
    auto* b = dlg->findChild<QPushButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

void click_row(QListWidget* view, int row, Qt::KeyboardModifiers mods = {})
{
    // Clicks the centre of the row's rectangle in the viewport, which is where the list view takes
    // mouse events; the modifiers allow a ctrl-click that takes the highlight away.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, view->visualItemRect(view->item(row)).center());
}

// What a real double click delivers: press, release, double-click, release.
void double_click_row(QListWidget* view, int row)
{
    // All four events go to one point, so the view sees a single item double-clicked.
    const QPoint at = view->visualItemRect(view->item(row)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
}

struct DeviceFixture : ::testing::Test
{
    void SetUp() override
    {
        test_app();
        maps = QDir(dir.path());
        // Three devices share one address; the tests take rows 0, 1 and 2 to be alpha, beta and
        // gamma.
        for (const char* n : {"alpha", "beta", "gamma"})
            write_all(maps.filePath(QString(n) + ".cfg"), "<INI><Device IPAddr=\"10.0.0.1\"/></INI>");
        // The list reads the temporary folder, so every file the dialogs write or delete lands
        // there.
        list = std::make_unique<tcDeviceList>(maps);
        list->load();
    }
    QTemporaryDir dir;
    QDir maps;
    std::unique_ptr<tcDeviceList> list;
    // Answers each message box raised through it with its fallback and records what was asked.
    tcPromptAnswers answers;
};
} // namespace

TEST_F(DeviceFixture, DeleteAndSelectOnlyForAnotherHighlightedDevice)
{
    // Makes beta the selected device, which the dialog opens on as row 1.
    list->find("beta");
    // The last argument is the prefix a new device's address starts with, as the add test checks.
    tcDevicesDlg dlg(answers, list.get(), "10.0.0.");
    dlg.show();
    auto* view = dlg.findChild<QListWidget*>("listWidget");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dlg.windowTitle(), "Devices");
    EXPECT_EQ(view->currentRow(), 1);
    EXPECT_TRUE(view->item(1)->font().bold()); // the selected device stands out
    EXPECT_FALSE(view->item(0)->font().bold());
    struct Step
    {
        const char* what;
        int row;      // clicked row; -1: the highlighted row is ctrl-clicked away
        bool enabled; // "Delete" and "Select"
    } const steps[] = {
        {"opened on the selected device", -2, false},
        {"another device", 0, true},
        {"the selected device", 1, false},
        {"the last device", 2, true},
        {"highlight taken away", -1, false},
    };
    // Row -2 means no click, so the first step checks the state as opened; the steps run in order
    // on one dialog.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.row >= 0)
            click_row(view, s.row);
        else if (s.row == -1)
            click_row(view, view->currentRow(), Qt::ControlModifier);
        // Both buttons follow one rule: enabled only while a row other than the selected device is
        // highlighted.
        EXPECT_EQ(button(&dlg, "pushBtn_DEL")->isEnabled(), s.enabled);
        EXPECT_EQ(button(&dlg, "pushBtn_SELECT")->isEnabled(), s.enabled);
    }
    // "Select" on the selected device does nothing; on another it accepts with that index.
    dlg.accept();
    EXPECT_TRUE(dlg.isVisible());
    // The spy is made before the double click because acceptance comes through the event loop;
    // wait runs it for at most 10 s.
    QSignalSpy accepted(&dlg, &QDialog::accepted);
    double_click_row(view, 2);
    ASSERT_TRUE(accepted.wait(10000)); // a double click animates a click on "Select"
    // The chosen value is the row of the device picked, gamma here.
    EXPECT_EQ(dlg.chosen(), 2);
}

TEST_F(DeviceFixture, WithNoSelectedDeviceNothingStartsEnabled)
{
    tcDevicesDlg dlg(answers, list.get(), "10.0.0.");
    dlg.show();
    // With no selected device no row is highlighted at first.
    EXPECT_EQ(dlg.highlighted(), -1);
    EXPECT_FALSE(button(&dlg, "pushBtn_SELECT")->isEnabled());
    EXPECT_FALSE(button(&dlg, "pushBtn_DEL")->isEnabled());
    // A click on a disabled button delivers nothing: the result stays 0 and the dialog stays open.
    QTest::mouseClick(button(&dlg, "pushBtn_SELECT"), Qt::LeftButton);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 0);
}

TEST_F(DeviceFixture, AddEditAndDeleteWriteTheirFiles)
{
    list->find("alpha");
    // A prefix unlike the stored addresses shows that the add dialog is pre-filled from the
    // prefix, not from a device.
    tcDevicesDlg dlg(answers, list.get(), "10.20.30.");
    dlg.show();
    auto* view = dlg.findChild<QListWidget*>("listWidget");

    QString prefilled;
    // The lambda gets the modal editor that the Add click opens; the 1 expected below is that one
    // dialog handled.
    const auto add = [&](QDialog* w) {
        auto* edit = qobject_cast<tcDeviceEditDlg*>(w);
        ASSERT_NE(edit, nullptr);
        prefilled = edit->address_edit()->text();
        EXPECT_TRUE(edit->name_edit()->isEnabled());
        QTest::keyClicks(edit->name_edit(), "Studio 2");
        edit->address_edit()->setFocus();
        // The mask lays out three places per field plus a dot, so fields start at 0, 4, 8 and 12:
        // position 12 is the start of the fourth field.
        edit->address_edit()->setCursorPosition(12); // the last field
        QTest::keyClicks(edit->address_edit(), "7");
        QTest::mouseClick(edit->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    };
    EXPECT_EQ(dialogs_answered(add, [&] { QTest::mouseClick(button(&dlg, "pushBtn_ADD"), Qt::LeftButton); }),
              1);
    EXPECT_EQ(prefilled, "10.20.30.");
    ASSERT_EQ(view->count(), 4);
    EXPECT_EQ(view->item(3)->text(), "Studio 2");
    // A fresh entry read from disk proves the file was written; a new device's label 4 is its
    // default, "Proc. E".
    tcDeviceEntry added("Studio 2", maps);
    EXPECT_EQ(added.address(), "10.20.30.7");
    EXPECT_EQ(added.label(4), "Proc. E");

    // Highlights beta, which is not the selected device (alpha), so Edit and Delete act on it.
    click_row(view, 1); // beta
    const auto edit_address = [&](QDialog* w) {
        auto* edit = qobject_cast<tcDeviceEditDlg*>(w);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->name_edit()->text(), "beta");
        // An existing device's name is shown disabled and frameless: only its address can be
        // changed.
        EXPECT_FALSE(edit->name_edit()->isEnabled());
        EXPECT_FALSE(edit->name_edit()->hasFrame());
        edit->address_edit()->selectAll();
        QTest::keyClicks(edit->address_edit(), "192.168.9.40");
        QTest::mouseClick(edit->findChild<QPushButton*>("okButton"), Qt::LeftButton);
    };
    EXPECT_EQ(dialogs_answered(edit_address,
                               [&] { QTest::mouseClick(button(&dlg, "pushBtn_EDIT"), Qt::LeftButton); }),
              1);
    EXPECT_EQ(list->entry(1)->address(), "192.168.9.40");
    EXPECT_TRUE(read_all(maps.filePath("beta.cfg")).contains("IPAddr=\"192.168.9.40\""));
    EXPECT_EQ(list->entry(2)->address(), "10.0.0.1"); // editing one entry leaves the others

    // Answering No to the confirmation must leave beta's file in place.
    answers.fallback = tcPrompt::kNo;
    QTest::mouseClick(button(&dlg, "pushBtn_DEL"), Qt::LeftButton);
    EXPECT_EQ(answers.texts(), "Delete Device / Are you sure you want to delete the \"beta\" ?");
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].kind, tcPrompt::Kind::Question);
    EXPECT_EQ(answers.asked[0].default_button, tcPrompt::kNo);
    EXPECT_TRUE(QFile::exists(maps.filePath("beta.cfg")));
    answers.fallback = tcPrompt::kYes;
    QTest::mouseClick(button(&dlg, "pushBtn_DEL"), Qt::LeftButton);
    EXPECT_EQ(answers.asked.size(), 2u);
    EXPECT_FALSE(QFile::exists(maps.filePath("beta.cfg")));
    ASSERT_EQ(view->count(), 3);
    // Deleting a highlighted device keeps alpha selected, and Delete is disabled afterwards.
    EXPECT_EQ(list->selected()->name(), "alpha");
    EXPECT_FALSE(button(&dlg, "pushBtn_DEL")->isEnabled());
}

// "Add..." refuses what would break the device list or the link, says why, and stays open: nothing is
// added or written; a good address is stored in plain decimal.
TEST_F(DeviceFixture, AddRefusesTakenOrBlankNamesAndAddressesThatAreNone)
{
    tcDevicesDlg dlg(answers, list.get(), "192.168.1.");
    dlg.show();
    // Snapshot of the folder, to prove that a refused add writes no file.
    const QStringList files_before = maps.entryList(QDir::Files);
    struct Case
    {
        const char* name;
        const char* address; // typed over the pre-filled prefix; null: the prefix alone
        QString box;         // the warning, or empty when the device is added
        QString stored;
    } const cases[] = {
        {"beta", "10.0.0.5", "A device named \"beta\" already exists. Choose another name.", {}},
        {"BETA", "10.0.0.5", "A device named \"beta\" already exists. Choose another name.", {}},
        {"   ",
         "10.0.0.5",
         "\"   \" cannot name a device: a device name needs at least one letter, digit or underscore.",
         {}},
        {"delta",
         nullptr,
         "\"192.168.1.\" is not an IP address: it needs four numbers from 0 to 255, separated by dots.",
         {}},
        {"delta",
         "300.1.2.3",
         "\"300.1.2.3\" is not an IP address: it needs four numbers from 0 to 255, separated by dots.",
         {}},
        {"delta", "010.001.2.30", {}, "10.1.2.30"},
    };
    // The one accepted case comes last, so each refused case before it still sees three devices.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" at ") + (c.address ? c.address : "the prefix"));
        bool stayed_open = false;
        std::vector<tcPromptAnswers::Asked> boxes;
        const auto add = [&](QDialog* w) {
            auto* edit = qobject_cast<tcDeviceEditDlg*>(w);
            ASSERT_NE(edit, nullptr);
            QTest::keyClicks(edit->name_edit(), c.name);
            if (c.address) {
                edit->address_edit()->selectAll();
                QTest::keyClicks(edit->address_edit(), c.address);
            }
            // Cleared just before OK, so boxes holds only what this press raised.
            answers.asked.clear();
            QTest::mouseClick(edit->findChild<QPushButton*>("okButton"), Qt::LeftButton);
            boxes = answers.asked;
            stayed_open = edit->isVisible();
            // A refused add leaves the editor open; Cancel closes it so dialogs_answered can
            // return.
            if (stayed_open)
                QTest::mouseClick(edit->findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        };
        EXPECT_EQ(
            dialogs_answered(add, [&] { QTest::mouseClick(button(&dlg, "pushBtn_ADD"), Qt::LeftButton); }),
            1);
        EXPECT_EQ(stayed_open, !c.box.isEmpty());
        if (c.box.isEmpty()) {
            EXPECT_TRUE(boxes.empty());
            ASSERT_EQ(list->count(), 4);
            EXPECT_EQ(list->entry(3)->address(), c.stored);
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].title, "Edit Device");
            EXPECT_EQ(boxes[0].kind, tcPrompt::Kind::Warning);
            EXPECT_EQ(boxes[0].text, c.box);
            // Refusals add nothing to the list and change no file in the folder.
            EXPECT_EQ(list->count(), 3);
            EXPECT_EQ(maps.entryList(QDir::Files), files_before);
        }
    }
}

// Only an edit that moves the selected device tells the console to restart the link.
TEST_F(DeviceFixture, EditingTheSelectedDevicesAddressIsAnnounced)
{
    list->find("beta");
    tcDevicesDlg dlg(answers, list.get(), "10.0.0.");
    dlg.show();
    auto* view = dlg.findChild<QListWidget*>("listWidget");
    // Only the signal is counted; the address is checked on the list itself.
    QSignalSpy moved(&dlg, &tcDevicesDlg::sig_selected_address_changed);
    struct Case
    {
        int row;
        const char* address;
        int announced;
    } const cases[] = {{0, "10.0.0.9", 0}, {1, "10.0.0.1", 0}, {1, "10.0.0.7", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Cleared each case so the count is per edit.
        moved.clear();
        click_row(view, c.row);
        const auto edit_address = [&](QDialog* w) {
            auto* edit = qobject_cast<tcDeviceEditDlg*>(w);
            ASSERT_NE(edit, nullptr);
            edit->address_edit()->selectAll();
            QTest::keyClicks(edit->address_edit(), c.address);
            QTest::mouseClick(edit->findChild<QPushButton*>("okButton"), Qt::LeftButton);
        };
        EXPECT_EQ(dialogs_answered(edit_address,
                                   [&] { QTest::mouseClick(button(&dlg, "pushBtn_EDIT"), Qt::LeftButton); }),
                  1);
        EXPECT_EQ(list->entry(c.row)->address(), c.address);
        EXPECT_EQ(moved.count(), c.announced);
    }
}

TEST(tcDeviceEditDlg, NameValidatorAndAddressMask)
{
    test_app();
    tcPromptAnswers answers;
    struct Case
    {
        const char* typed_name;
        QString shown_name;
        const char* typed_address; // typed from the start of the address edit
        QString shown_address;     // the mask shows blanks where a field is not full
        QString stored_address;
    } const cases[] = {
        {"Studio_1 FM", "Studio_1 FM", "10.1.2.3", "10 .1  .2  .3  ", "10.1.2.3"},
        {"Studio-1", "Studio1", "192.168.100.200", "192.168.100.200", "192.168.100.200"}, // no hyphen
        {"A[b]^`", "A[b]^`", "1.22.3.44", "1  .22 .3  .44 ", "1.22.3.44"},
        {"x.y!z", "xyz", "10.0.0.9", "10 .0  .0  .9  ", "10.0.0.9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed_name);
        QString name, address;
        tcDeviceEditDlg dlg(answers, &name, &address, false);
        dlg.show();
        // The editor has a fixed size.
        EXPECT_EQ(dlg.size(), QSize(284, 137));
        QTest::keyClicks(dlg.name_edit(), c.typed_name);
        EXPECT_EQ(dlg.name_edit()->text(), c.shown_name);
        dlg.address_edit()->setFocus();
        // Home puts the cursor in the first field; the expected text shows that a typed dot moves
        // on to the next field.
        QTest::keyClick(dlg.address_edit(), Qt::Key_Home);
        QTest::keyClicks(dlg.address_edit(), c.typed_address);
        EXPECT_EQ(dlg.address_edit()->displayText(), c.shown_address);
        // accept is called directly, without the OK button, and still stores the name and address
        // through the pointers.
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(name, c.shown_name);
        EXPECT_EQ(address, c.stored_address);
    }
    // Nothing happens without a name; a backslash (admitted by the pattern) cannot name a file.
    QString name, address = "1.2.3.4";
    tcDeviceEditDlg empty(answers, &name, &address, false);
    empty.show();
    empty.accept();
    EXPECT_TRUE(empty.isVisible());
    // The C++ literal is the three characters a, backslash, b.
    QTest::keyClicks(empty.name_edit(), "a\\b");
    empty.accept();
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_TRUE(answers.asked[0].text.contains("cannot name a device")) << answers.texts().toStdString();
    EXPECT_TRUE(empty.isVisible());
    // Refusals leave the caller's name untouched.
    EXPECT_EQ(name, "");
}

TEST_F(DeviceFixture, ProcessorLabels)
{
    tcDeviceEntry* alpha = list->entry(0);
    tcDeviceEntry* beta = list->entry(1);
    // A label set beforehand lets the first case prove that clearing it falls back to the default.
    alpha->set_label(2, "Talk");
    struct Case
    {
        int index;
        const char* typed; // replaces the label's text
        QString stored;
    } const cases[] = {
        {2, "", "Proc. C"},
        {0, "123456789", "12345678"},
        {7, "News", "News"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        tcTabsDlg dlg(answers, alpha, true);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Processor Labels");
        // Select-all and Delete empty the edit before typing, so the typed text replaces the
        // label.
        dlg.edit(c.index)->selectAll();
        QTest::keyClick(dlg.edit(c.index), Qt::Key_Delete);
        QTest::keyClicks(dlg.edit(c.index), c.typed);
        QTest::mouseClick(dlg.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        EXPECT_EQ(alpha->label(c.index), c.stored);
        // A fresh entry read from alpha.cfg shows the label was written at OK.
        EXPECT_EQ(tcDeviceEntry("alpha", maps).label(c.index), c.stored); // on disk at once
        // Labels belong to one device: beta keeps its defaults.
        EXPECT_EQ(beta->label(c.index), tcDeviceEntry::default_label(c.index));
    }
    // Cancel changes nothing.
    {
        const QByteArray before = read_all(maps.filePath("alpha.cfg"));
        tcTabsDlg dlg(answers, alpha, false);
        dlg.show();
        EXPECT_EQ(dlg.edit(7)->text(), "News");
        QTest::keyClicks(dlg.edit(7), "X");
        QTest::mouseClick(dlg.findChild<QPushButton*>("cancelButton"), Qt::LeftButton);
        EXPECT_EQ(alpha->label(7), "News");
        EXPECT_EQ(read_all(maps.filePath("alpha.cfg")), before);
    }
    // A label is one line: the edit refuses a line feed, and one set around the edit is refused at OK.
    {
        const QByteArray before = read_all(maps.filePath("alpha.cfg"));
        tcTabsDlg dlg(answers, alpha, false);
        dlg.show();
        dlg.edit(1)->clear();
        dlg.edit(1)->insert("Li\nne");
        // Typing-style insertion of a line feed is refused whole, leaving the edit empty.
        EXPECT_EQ(dlg.edit(1)->text(), "");
        // setText bypasses the edit's own check, so the line feed is refused only when OK is
        // pressed.
        dlg.edit(1)->setText("Li\nne");
        answers.asked.clear();
        QTest::mouseClick(dlg.findChild<QPushButton*>("okButton"), Qt::LeftButton);
        EXPECT_EQ(answers.texts(),
                  "Processor Labels / The label of Proc. B holds a line feed or another control "
                  "character; a label is one line of text.");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(alpha->label(1), "Proc. B");
        EXPECT_EQ(read_all(maps.filePath("alpha.cfg")), before);
        // set_label itself refuses a control character with -1, without any dialog.
        EXPECT_EQ(alpha->set_label(1, "Tab\there"), -1);
    }
    // No device: the defaults, and OK writes nothing.
    {
        const QStringList files = maps.entryList(QDir::Files);
        // With no device the edits show the defaults and accepting writes no file.
        tcTabsDlg dlg(answers, nullptr, false);
        dlg.show();
        for (int i = 0; i < tcTabsDlg::kEdits; ++i)
            EXPECT_EQ(dlg.edit(i)->text(), tcDeviceEntry::default_label(i));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(maps.entryList(QDir::Files), files);
    }
}

namespace {
struct SkinFixture : ::testing::Test
{
    void SetUp() override
    {
        test_app();
        QDir root(dir.path());
        root.mkpath("app/gl_skins/studio");
        // The fixture holds one skin folder, a hidden folder, a packed file with an upper-case
        // suffix and an unrelated text file; the tests expect the views to list only "Night" and
        // "studio".
        root.mkpath("app/gl_skins/.cache");
        skins = QDir(dir.filePath("app/gl_skins"));
        app = QDir(dir.filePath("app"));
        write_all(skins.filePath("studio/skin.xml"), "<skin/>");
        write_all(skins.filePath("studio/bg.png"), "PNG");
        write_all(skins.filePath("Night.SKIN"), "SKIN");
        write_all(skins.filePath("notes.txt"), "-");
    }
    QStringList items(tcSkinDlg& dlg)
    {
        QStringList out;
        auto* view = dlg.findChild<QListWidget*>("listWidget");
        for (int i = 0; i < view->count(); ++i)
            out << view->item(i)->text();
        return out;
    }
    // The visible buttons of the current view, in a fixed order.
    QStringList shown(tcSkinDlg& dlg)
    {
        QStringList out;
        for (const char* name : {"foldersButton", "filesButton", "unpackButton", "packButton"}) {
            // isVisibleTo asks whether the button would be visible along with the dialog, whatever
            // the dialog's own state.
            if (button(&dlg, name)->isVisibleTo(&dlg))
                out << button(&dlg, name)->text();
        }
        return out;
    }
    // The packing program of the build, as the application folder holds it.
    void stage_packer() { QFile::link(QString(SONDREL_STAGE_DIR) + "/Drossweld", app.filePath("Drossweld")); }

    QTemporaryDir dir;
    QDir skins;
    QDir app;
    tcPromptAnswers boxes;
};
} // namespace

TEST_F(SkinFixture, ViewsAndButtonsFollowTheOptions)
{
    // Options are 1 without the packer in the application folder and 15 with it.
    EXPECT_EQ(skin_dialog_options(app), 1);
    stage_packer();
    EXPECT_EQ(skin_dialog_options(app), 15);
    struct Case
    {
        int options;
        QStringList file_view;
        QStringList folder_view;
    } const cases[] = {
        {1, {}, {}},
        {0, {}, {}},
        {15, {"Show Folders", "Un-Pack"}, {"Show Files", "Pack"}},
        {2 | 4, {"Show Folders"}, {"Pack"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // Each case passes its options directly, whatever the application folder holds.
        tcSkinDlg dlg(boxes, nullptr, c.options, skins, app, QIcon(), QIcon());
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), "Choose Skin");
        EXPECT_TRUE(dlg.file_view());
        EXPECT_EQ(items(dlg), QStringList{"Night"});
        EXPECT_EQ(shown(dlg), c.file_view);
        // The folder view is checked only when the options allow it; options 0 and 1 show no
        // buttons at all.
        if (c.options & tcSkinDlg::kShowFolders) {
            QTest::mouseClick(button(&dlg, "foldersButton"), Qt::LeftButton);
            EXPECT_FALSE(dlg.file_view());
            EXPECT_EQ(items(dlg), QStringList{"studio"});
            EXPECT_EQ(shown(dlg), c.folder_view);
        }
    }
}

TEST_F(SkinFixture, AcceptNamesTheFileOrTheFolder)
{
    {
        tcSkinDlg dlg(boxes, nullptr, 15, skins, app, QIcon(), QIcon());
        dlg.show();
        dlg.accept(); // no current item: nothing happens
        EXPECT_TRUE(dlg.isVisible());
        auto* view = dlg.findChild<QListWidget*>("listWidget");
        double_click_row(view, 0);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.chosen_name(), "Night.SKIN"); // the file's own name, whatever the case of ".skin"
        EXPECT_TRUE(dlg.chosen_is_file());
    }
    {
        tcSkinDlg dlg(boxes, nullptr, 15, skins, app, QIcon(), QIcon());
        dlg.show();
        // Same as clicking "Show Folders".
        dlg.slot_folder_click();
        auto* view = dlg.findChild<QListWidget*>("listWidget");
        click_row(view, 0);
        QTest::mouseClick(button(&dlg, "okButton"), Qt::LeftButton);
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_EQ(dlg.chosen_name(), "studio");
        EXPECT_FALSE(dlg.chosen_is_file());
    }
}

TEST_F(SkinFixture, PackAndUnpackAskFirstAndReport)
{
    stage_packer();
    tcSkinDlg dlg(boxes, nullptr, 15, skins, app, QIcon(), QIcon());
    dlg.show();
    dlg.slot_folder_click();
    auto* view = dlg.findChild<QListWidget*>("listWidget");
    click_row(view, 0);

    // No to the question leaves everything; Yes runs the command, whose report is answered with OK.
    const QString pack_question =
        "Pack Skin / Are you sure\nYou will overwrite your existing \"studio.skin\" file.";
    // No leaves the folder unpacked and writes no packed file.
    boxes.fallback = tcPrompt::kNo;
    QTest::mouseClick(button(&dlg, "packButton"), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), pack_question);
    EXPECT_FALSE(QFile::exists(skins.filePath("studio.skin")));

    // The question defaults to No.
    EXPECT_EQ(boxes.asked[0].default_button, tcPrompt::kNo);
    boxes.fallback = tcPrompt::kYes;
    boxes.asked.clear();
    QTest::mouseClick(button(&dlg, "packButton"), Qt::LeftButton);
    // The joined texts are the question, then a report box titled "Okay" with empty text.
    EXPECT_EQ(boxes.texts(), pack_question + " | Okay / ");
    EXPECT_EQ(boxes.asked.back().kind, tcPrompt::Kind::Plain) << "the report has no icon";
    ASSERT_TRUE(QFile::exists(skins.filePath("studio.skin")));
    // The report counts the folder's two files, skin.xml and bg.png.
    EXPECT_TRUE(read_all(app.filePath("skin_packer_results.txt")).contains("2 entries"));

    // Un-pack the new file over a changed folder: the packed contents come back.
    write_all(skins.filePath("studio/bg.png"), "changed");
    dlg.slot_file_click();
    // The file view now lists the new studio.skin after Night.
    EXPECT_EQ(items(dlg), QStringList({"Night", "studio"}));
    click_row(view, 1);
    boxes.asked.clear();
    QTest::mouseClick(button(&dlg, "unpackButton"), Qt::LeftButton);
    EXPECT_EQ(
        boxes.texts(),
        "UnPack Skin / Are you sure\nYou will overwrite your existing \"studio\" folder. | Okay / studio");
    EXPECT_EQ(read_all(skins.filePath("studio/bg.png")), "PNG");

    // A packed file that is no skin: the unpacker's message.
    click_row(view, 0);
    boxes.asked.clear();
    QTest::mouseClick(button(&dlg, "unpackButton"), Qt::LeftButton);
    // The question comes first, then the critical error box.
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked[1].title, "ERROR");
    EXPECT_EQ(boxes.asked[1].kind, tcPrompt::Kind::Critical);
    EXPECT_EQ(boxes.asked[1].text, "Failed attempting to read header of skin \"Night.SKIN\"");

    // A folder the packer refuses: "Error", and the old file stays.
    write_all(skins.filePath("studio/.hidden"), "x");
    const QByteArray before = read_all(skins.filePath("studio.skin"));
    dlg.slot_folder_click();
    // Night's folder now comes first, so studio is row 1.
    EXPECT_EQ(items(dlg), QStringList({"Night", "studio"})); // the failed unpack made its folder
    click_row(view, 1);
    boxes.asked.clear();
    QTest::mouseClick(button(&dlg, "packButton"), Qt::LeftButton);
    ASSERT_EQ(boxes.asked.size(), 2u);
    EXPECT_EQ(boxes.asked[1].title, "Error");
    EXPECT_EQ(read_all(skins.filePath("studio.skin")), before);
    EXPECT_TRUE(read_all(app.filePath("skin_packer_results.txt")).contains(".hidden"));
}

TEST_F(SkinFixture, InstalledSkinsAreListedAndCopiedOnlyIntoTheOperatorsFolder)
{
    stage_packer();
    QTemporaryDir installed_dir, report_dir;
    QDir installed(installed_dir.path());
    ASSERT_TRUE(QFile::copy(QString(SONDREL_STAGE_DIR) + "/gl_skins/default.skin",
                            installed.filePath("default.skin")));
    // The installed folder holds a packed default skin, its own Night.SKIN and an empty "default"
    // folder.
    write_all(installed.filePath("Night.SKIN"), "the operator's file of the same name wins");
    installed.mkpath("default");
    const auto installed_tree = [&] {
        QStringList out;
        QDirIterator it(installed.path(), QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    };
    const QStringList before = installed_tree();

    tcSkinDlg dlg(boxes, nullptr, 15, skins, app, QIcon(), QIcon());
    dlg.set_installed(installed, QDir(report_dir.path()));
    dlg.show();
    // Installed and operator skins are merged in one sorted list, with Night listed once.
    EXPECT_EQ(items(dlg), QStringList({"default", "Night"}));
    dlg.slot_folder_click();
    EXPECT_EQ(items(dlg), QStringList({"default", "studio"}));

    // Un-packing the installed skin makes the operator's own copy of it.
    dlg.slot_file_click();
    auto* view = dlg.findChild<QListWidget*>("listWidget");
    // Row 0 is the installed default.skin.
    click_row(view, 0);
    boxes.fallback = tcPrompt::kYes;
    QTest::mouseClick(button(&dlg, "unpackButton"), Qt::LeftButton);
    EXPECT_EQ(boxes.asked.back().title, "Okay");
    // Unpacking writes into the operator's skin folder, not the installed one.
    EXPECT_TRUE(QFile::exists(skins.filePath("default/skin.xml")));

    // Packing it again writes the operator's file; the report goes to the report folder.
    dlg.slot_folder_click();
    // Row 0 is now the "default" folder.
    click_row(view, 0);
    boxes.asked.clear();
    QTest::mouseClick(button(&dlg, "packButton"), Qt::LeftButton);
    EXPECT_EQ(boxes.asked.back().title, "Okay");
    EXPECT_TRUE(QFile::exists(skins.filePath("default.skin")));
    EXPECT_TRUE(QFile::exists(report_dir.filePath("skin_packer_results.txt")));
    EXPECT_FALSE(QFile::exists(app.filePath("skin_packer_results.txt")));
    EXPECT_EQ(installed_tree(), before) << "the installed skins are never written";

    dlg.slot_file_click();
    click_row(view, 0);
    dlg.accept();
    // Accepting the installed skin names its file with its suffix.
    EXPECT_EQ(dlg.chosen_name(), "default.skin");
}
