// The processor presets pane against the stand-in unit: enabling rules, copy and paste, delete, the lock
// commands with their messages, the factory package question and install, and a link that drops during a
// multi-preset copy.
#include "presets/CPresetsDlg.h"
#include "presets/tcLinkPresetUnit.h"
#include "presets/tcPDlgArcBox.h"
#include "storage/tcFactoryPackage.h"
#include "tcPresetsTestKit.h"

#include <QFileDialog>
#include <QTest>

namespace {

class ArcPaneTest : public ::testing::Test
{
protected:
    void open(const std::vector<std::string>& unit_args = {})
    {
        ASSERT_TRUE(console.go_online(unit_args));
        dlg = std::make_unique<CPresetsDlg>(console.ctx, true, nullptr, tcFavoritePanesMaker{});
        dlg->show();
        arc = dlg->arc_pane();
    }
    void select(std::initializer_list<int> slot_list)
    {
        arc->clearSelection();
        for (int slot : slot_list)
            arc->topLevelItem(slot)->setSelected(true);
        arc->update_actions();
    }
    // Stores a copy of factory preset `from` into `slot` with the given lock, through the pusher.
    void store(int slot, int from, uint8_t lock)
    {
        SETTINGS set;
        ASSERT_EQ(console.ctx.tables->grabber.grab_preset(static_cast<uint8_t>(from), &set), 0);
        tcPresetSummary s = console.row(from);
        s.lock = kLockNone;
        ASSERT_EQ(console.ctx.tables->pusher.push_preset(static_cast<uint8_t>(slot), set, s), 0);
        if (lock != kLockNone) {
            console.ctx.link->send_preset_lock(static_cast<uint8_t>(slot), lock);
            ASSERT_TRUE(console.sync());
        }
        ASSERT_EQ(console.row(slot).lock, lock);
        dlg->slot_populate_arc_list();
    }

    tcTestConsole console;
    std::unique_ptr<CPresetsDlg> dlg;
    tcPDlgArcBox* arc = nullptr;
};

TEST_F(ArcPaneTest, RowsShowNumberNameAndLockState)
{
    open();
    store(20, 1, kLockLocked);
    store(21, 2, kLockFourth);
    store(22, 3, kLockNone);
    struct Case
    {
        int slot;
        QString number;
        QRgb colour;
        const char* icon;
    };
    const Case cases[] = {{0, "001", 0xffc00000, ":/Resources/pdoc.png"},
                          {20, "021", 0xff0000c0, ":/Resources/updoc.png"},
                          {21, "022", 0xff808000, ":/Resources/mpdoc.png"},
                          {22, "023", 0xff000000, ":/Resources/doc.png"},
                          {79, "080", 0xff000000, ":/Resources/doc.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        QTreeWidgetItem* item = arc->topLevelItem(c.slot);
        EXPECT_EQ(item->text(0), c.number);
        EXPECT_EQ(item->text(1), console.row(c.slot).used ? console.row(c.slot).name_qstring() : QString());
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), c.slot);
        EXPECT_EQ(item->foreground(1).color().rgba(), c.colour);
        EXPECT_EQ(item->icon(0).pixmap(15, 14).toImage(), QIcon(c.icon).pixmap(15, 14).toImage());
    }
}

TEST_F(ArcPaneTest, SelectionDecidesWhichActionsAreEnabled)
{
    open();
    const tcPDlgArcBox::Actions& a = arc->actions();
    struct Case
    {
        std::vector<int> slot_list;
        bool clipboard;
        std::vector<QAction*> enabled;
    };
    const std::vector<QAction*> many = {a.copy, a.del, a.rename, a.lock, a.unlock, a.print, a.view, a.diff};
    std::vector<QAction*> one = many;
    one.insert(one.end(), {a.save, a.take});
    std::vector<QAction*> one_pasting = one;
    one_pasting.push_back(a.paste);
    const Case cases[] = {
        {{}, false, {}},
        {{3}, false, one},
        {{3}, true, one_pasting},
        {{3, 4}, true, many},
        // An empty slot among used ones: copy, view, diff and print go; the rest stay.
        {{3, 40}, false, {a.del, a.rename, a.lock, a.unlock}},
        {{40}, true, {a.save, a.take, a.paste, a.del, a.rename, a.lock, a.unlock}},
    };
    SETTINGS set;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.slot_list) + (c.clipboard ? " clipboard" : ""));
        dlg->clipboard().clear();
        if (c.clipboard)
            dlg->clipboard().append(console.row(0), &set);
        arc->clearSelection();
        for (int slot : c.slot_list)
            arc->topLevelItem(slot)->setSelected(true);
        // The dialog updates the actions on every selection change.
        for (QAction* action :
             {a.save, a.take, a.copy, a.paste, a.del, a.rename, a.lock, a.unlock, a.print, a.view, a.diff}) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), action) != c.enabled.end();
            EXPECT_EQ(action->isEnabled(), expected) << action->text().toStdString();
        }
        EXPECT_TRUE(a.install_factory_pkg->isEnabled());
    }
}

TEST_F(ArcPaneTest, PasteOfThreeAtSlot78PushesTwo)
{
    open();
    select({0, 1, 2});
    arc->slot_copy();
    ASSERT_EQ(dlg->clipboard().count(), 3);
    select({78});
    arc->slot_paste();
    // The pusher waited for each echo: the unit holds the two presets now.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(console.row(78 + i).used, 1);
        EXPECT_EQ(console.row(78 + i).name_qstring(), console.row(i).name_qstring());
        SETTINGS back;
        ASSERT_EQ(console.ctx.tables->grabber.grab_preset(static_cast<uint8_t>(78 + i), &back), 0);
        uint32_t crc;
        uint16_t count;
        back.checksum_main(crc, count);
        EXPECT_EQ(crc, console.row(i).crc_main);
    }
    EXPECT_EQ(console.row(77).used, 0);                                       // nothing wrapped or shifted
    EXPECT_EQ(dlg->clipboard().count(), 3);                                   // a paste keeps the clipboard
    EXPECT_EQ(arc->topLevelItem(79)->text(1), console.row(1).name_qstring()); // the list was refilled
}

TEST_F(ArcPaneTest, PasteOverALockedPresetSendsNothing)
{
    open();
    store(31, 4, kLockLocked);
    select({0, 1});
    arc->slot_copy();
    tcModalAnswer catcher(QMessageBox::Yes);
    select({30});
    arc->slot_paste();
    EXPECT_EQ(catcher.texts(), "Preset Paste / One or more of the destination presets is locked.");
    ASSERT_TRUE(console.sync());
    EXPECT_EQ(console.row(30).used, 0);
}

TEST_F(ArcPaneTest, DeleteWithOneLockedPresetSendsNothing)
{
    open();
    store(20, 1, kLockNone);
    store(21, 2, kLockLocked);
    tcModalAnswer catcher(QMessageBox::Yes);
    select({20, 21, 40});
    arc->slot_delete();
    EXPECT_EQ(catcher.texts(), "Preset Delete / One or more of the selected presets is locked.");
    ASSERT_TRUE(console.sync());
    EXPECT_EQ(console.row(20).used, 1);

    // Without the locked one the question comes; No keeps everything, Yes deletes.
    catcher.boxes.clear();
    catcher.button = QMessageBox::No;
    select({20, 40});
    arc->slot_delete();
    EXPECT_EQ(catcher.texts(), "Preset Delete / Are you sure you want to delete the selected presets?");
    ASSERT_TRUE(console.sync());
    EXPECT_EQ(console.row(20).used, 1);
    catcher.button = QMessageBox::Yes;
    select({20, 40});
    arc->slot_delete();
    EXPECT_TRUE(wait_for_event([&] { return console.row(20).used == 0; }));
    EXPECT_FALSE(dlg->suspend_populate());
}

TEST_F(ArcPaneTest, LockCommandsAndTheirMessages)
{
    open();
    store(20, 5, kLockNone);
    const QString name0 = console.row(0).name_qstring();
    struct Case
    {
        const char* what;
        bool tech;
        void (tcPDlgArcBox::*command)();
        std::vector<int> slot_list;
        QString messages;
        int slot; // whose lock is checked afterwards
        uint8_t lock;
    };
    const Case cases[] = {
        {"lock",
         false,
         &tcPDlgArcBox::slot_lock,
         {0, 20},
         "Preset Lock Error / Presets 1 \"" + name0 + "\" is factory locked.",
         20,
         kLockLocked},
        {"unlock outside technician mode",
         false,
         &tcPDlgArcBox::slot_unlock,
         {0, 20},
         "Preset Lock Error / Preset 1 \"" + name0 + "\" is factory locked.",
         20,
         kLockNone},
        {"factory lock outside technician mode",
         false,
         &tcPDlgArcBox::slot_factory_lock,
         {20},
         "",
         20,
         kLockNone},
        {"factory lock in technician mode",
         true,
         &tcPDlgArcBox::slot_factory_lock,
         {20},
         "",
         20,
         kLockFactory},
        {"unlock in technician mode", true, &tcPDlgArcBox::slot_unlock, {0}, "", 0, kLockNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Technician mode is read again by each command.
        console.ctx.config->set_int("FACTORY", "TECH", c.tech ? 1 : 0);
        tcModalAnswer catcher(QMessageBox::Yes);
        select({});
        for (int slot : c.slot_list)
            arc->topLevelItem(slot)->setSelected(true);
        (arc->*c.command)();
        EXPECT_EQ(catcher.texts(), c.messages);
        ASSERT_TRUE(console.sync());
        EXPECT_EQ(console.row(c.slot).lock, c.lock);
    }
}

TEST_F(ArcPaneTest, TechnicianAndFactoryModesAddTheirEntries)
{
    console.ctx.config->set_int("FACTORY", "TECH", 1);
    console.ctx.config->set_int("FACTORY", "ZEPHAN", 1);
    open();
    EXPECT_NE(arc->actions().factory_lock, nullptr);
    EXPECT_NE(arc->actions().create_factory_pkg, nullptr);
    dlg->slot_take_my_menu(arc);
    QStringList menus;
    for (QAction* m : dlg->menu_bar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&SGUI Flags"}));

    tcTestConsole plain;
    CPresetsDlg other(plain.ctx, true, nullptr, tcFavoritePanesMaker{});
    EXPECT_EQ(other.arc_pane()->actions().factory_lock, nullptr);
    EXPECT_EQ(other.arc_pane()->actions().create_factory_pkg, nullptr);
}

// Picks `path` in the file dialog the next command opens.
void answer_file_dialog(tcModalAnswer& catcher, const QString& path)
{
    catcher.on_dialog = [path](QWidget* w) {
        auto* files = qobject_cast<QFileDialog*>(w);
        if (!files)
            return false;
        files->selectFile(path);
        static_cast<QDialog*>(files)->accept(); // QFileDialog::accept takes the selection
        return true;
    };
}

TEST_F(ArcPaneTest, FactoryPackageQuestionNamesTheOverwrittenSlots)
{
    open();
    // A package for slots 0, 1, 2, 4, 7, 8 built from what the unit holds.
    const QString package = console.root() + "/six.fpp";
    tcLinkPresetUnit unit(console.ctx, nullptr);
    ASSERT_EQ(build_factory_package(package, {0, 1, 2, 4, 7, 8}, unit), 0);
    const QString single = console.root() + "/one.fpp";
    ASSERT_EQ(build_factory_package(single, {5}, unit), 0);

    struct Case
    {
        const char* what;
        QString package;
        std::vector<int> unlocked; // used slots made unlocked first
        QString question;
    };
    const Case cases[] = {
        {"all factory locked", package, {}, "Are you sure you want to install new factory presets?"},
        {"one unlocked",
         single,
         {5},
         "The new factory presets will overwrite a non-factory preset in slot 6.\n"
         "Are you sure you want to install new factory presets?"},
        {"six unlocked",
         package,
         {0, 1, 2, 4, 7, 8},
         "The new factory presets will overwrite non-factory presets in slots 1-3,5,8,9.\n"
         "Are you sure you want to install new factory presets?"},
    };
    console.ctx.config->set_int("FACTORY", "TECH", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int slot : c.unlocked)
            console.ctx.link->send_preset_lock(static_cast<uint8_t>(slot), kLockNone);
        ASSERT_TRUE(console.sync());
        tcModalAnswer catcher(QMessageBox::Yes);
        catcher.button = QMessageBox::No;
        answer_file_dialog(catcher, c.package);
        arc->slot_install_factory_pkg();
        EXPECT_EQ(catcher.texts(), "Install Factory Preset Package / " + c.question);
    }

    // Yes installs: the presets go into their slots, factory locked again.
    tcModalAnswer catcher(QMessageBox::Yes);
    answer_file_dialog(catcher, package);
    arc->slot_install_factory_pkg();
    ASSERT_EQ(catcher.boxes.size(), 1u);
    EXPECT_TRUE(wait_for_event([&] {
        for (int slot : {0, 1, 2, 4, 7, 8})
            if (console.row(slot).lock != kLockFactory)
                return false;
        return true;
    }));
}

TEST_F(ArcPaneTest, ViewDiffAndPrintReadEachUsedSelectedSlot)
{
    open();
    QStringList seen;
    // Each shown preset is the one read from its slot: its checksum is the directory's.
    const auto read_back = [&](const tcSettings& set, const tcPresetSummary& stored) {
        uint32_t crc;
        uint16_t count;
        set.checksum_main(crc, count);
        return stored.name_qstring() + (crc == stored.crc_main ? "" : " (other contents)");
    };
    tcPresetShow show;
    show.view = [&](const tcSettings& set, const tcPresetSummary& s, QWidget*) {
        seen << "view " + read_back(set, s);
    };
    show.diff = [&](const tcSettings&, const tcPresetSummary& sa, const QString& la, const tcSettings& b,
                    const tcPresetSummary& sb, const QString& lb, QWidget*) {
        seen << "diff " + la + (sa.used == 1 ? "" : " (unused)") + "/" + lb + " " + read_back(b, sb);
    };
    show.print = [&](const tcSettings& set, const tcPresetSummary& s, const QString& title, QWidget*) {
        seen << "print " + title + " " + read_back(set, s);
    };
    arc->set_show(show);

    // Slot 77 is empty: it is passed over, the others follow the selection order.
    select({3, 77, 0});
    arc->slot_view();
    arc->slot_diff();
    arc->slot_print();
    const QString a = console.row(3).name_qstring(), b = console.row(0).name_qstring();
    EXPECT_EQ(seen, QStringList({"view " + a, "view " + b, "diff Current/On Sondrel " + a,
                                 "diff Current/On Sondrel " + b, "print " + a + ".qzl " + a,
                                 "print " + b + ".qzl " + b}));
}

TEST_F(ArcPaneTest, LinkDroppingDuringACopyKeepsWhatWasRead)
{
    // The unit closes the connection right after answering the third preset read (the login's 30 frames
    // and the version reply come first).
    open({"--drop-after", std::to_string(30 + 1 + 3)});
    select({0, 1, 2, 3, 4, 5, 6, 7});
    arc->slot_copy();
    ASSERT_EQ(dlg->clipboard().count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dlg->clipboard().item(i)->summary.name_qstring(), console.row(i).name_qstring());
    EXPECT_EQ(console.ctx.tables->grabber.awaited(), tcTransferWait::kNoSlot);
}

} // namespace
