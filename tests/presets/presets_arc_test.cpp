// The processor presets pane against the stand-in unit: enabling rules, copy and paste, delete, the lock
// commands with their messages, the factory package question and install, and a link that drops during a
// multi-preset copy.
#include "presets/CPresetRenameDlg.h"
#include "presets/CPresetsDlg.h"
#include "core/tcConsoleUnit.h"
#include "presets/tcPDlgArcBox.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetSaveDlg.h"
#include "storage/tcFactoryPackage.h"
#include "tcPresetsTestKit.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Each test gets a fresh console and its own temporary log folder; open() must be called before
// select(), store() or any use of dlg and arc, since both stay null until then.
class ArcPaneTest : public ::testing::Test
{
protected:
    // The arguments go to the unit when it is started, for example "--drop-after" with a frame
    // count, "--panel" or "--silent-presets", so each test picks its unit's behaviour before the
    // dialog is built.
    void open(const std::vector<std::string>& unit_args = {})
    {
        ASSERT_TRUE(console.go_online(unit_args));
        dlg = std::make_unique<CPresetsDlg>(console.ctx, true, nullptr, tcFavoritePanesMaker{});
        dlg->show();
        // The pane belongs to the dialog: arc stays valid only while dlg lives.
        arc = dlg->arc_pane();
    }
    // Row index equals slot number, so every slot must be a row of the pane (0 to 79). An empty
    // list leaves nothing selected, and update_actions runs once after the whole selection is set.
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
        // The preset contents are read back from the unit itself, so the copy holds whatever the
        // unit has in slot `from`.
        SETTINGS set;
        ASSERT_EQ(console.ctx.tables->grabber.grab_preset(static_cast<uint8_t>(from), &set), 0);
        tcPresetSummary s = console.row(from);
        // The store always goes out unlocked; any lock is applied afterwards by its own request.
        s.lock = kLockNone;
        ASSERT_EQ(console.ctx.tables->pusher.push_preset(static_cast<uint8_t>(slot), set, s), 0);
        if (lock != kLockNone) {
            console.ctx.link->send_preset_lock(static_cast<uint8_t>(slot), lock);
            // sync waits until the unit has handled the lock request, so the row checked next is
            // its answer.
            ASSERT_TRUE(console.sync());
        }
        ASSERT_EQ(console.row(slot).lock, lock);
        // store() works on the unit directly, past the pane, so the list is refilled to show the
        // new row.
        dlg->slot_populate_arc_list();
    }

    // The unit started next keeps its log (one line per request) for logged().
    void keep_unit_log() { console.m_unit.set_log_file(m_logs.filePath("unit.log").toStdString()); }
    // Counts every occurrence of `text` in the whole unit log, so each matching request adds one.
    // An unreadable or missing log gives -1, which never equals a count.
    int logged(const char* text) const
    {
        QFile f(m_logs.filePath("unit.log"));
        return f.open(QIODevice::ReadOnly) ? static_cast<int>(f.readAll().count(text)) : -1;
    }

    // Holds unit.log for keep_unit_log() and logged(); one folder per test, so counts never mix
    // between tests.
    QTemporaryDir m_logs;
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
    // The number column is one-based with three digits: slot 20 shows "021". Slot 0 holds a
    // factory preset, and slots 22 and 79 share the colour and icon of a row with no lock.
    const Case cases[] = {{0, "001", 0xffc00000, ":/Resources/pdoc.png"},
                          {20, "021", 0xff0000c0, ":/Resources/updoc.png"},
                          {21, "022", 0xff808000, ":/Resources/mpdoc.png"},
                          {22, "023", 0xff000000, ":/Resources/doc.png"},
                          {79, "080", 0xff000000, ":/Resources/doc.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        QTreeWidgetItem* item = arc->topLevelItem(c.slot);
        EXPECT_EQ(item->text(0), c.number);
        // A row for an unused slot shows an empty name.
        EXPECT_EQ(item->text(1), console.row(c.slot).used ? console.row(c.slot).name_qstring() : QString());
        // The item keeps its zero-based slot under Qt::UserRole, unlike the one-based text.
        EXPECT_EQ(item->data(0, Qt::UserRole).toInt(), c.slot);
        EXPECT_EQ(item->foreground(1).color().rgba(), c.colour);
        // Icons are compared as rendered images at the same size, since QIcon objects cannot be
        // compared directly.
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
    // Actions allowed with several used slots selected. A single selection adds save and take, and
    // paste only with something on the clipboard: the case {3, 4} with a clipboard still leaves
    // paste off.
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
        // The clipboard is reset for each case, so an earlier case never enables paste in a later
        // one.
        dlg->clipboard().clear();
        if (c.clipboard)
            dlg->clipboard().append(console.row(0), &set);
        // Selecting straight on the items, without select(), checks that the dialog refreshes the
        // actions by itself.
        arc->clearSelection();
        for (int slot : c.slot_list)
            arc->topLevelItem(slot)->setSelected(true);
        // The dialog updates the actions on every selection change.
        for (QAction* action :
             {a.save, a.take, a.copy, a.paste, a.del, a.rename, a.lock, a.unlock, a.print, a.view, a.diff}) {
            const bool expected = std::find(c.enabled.begin(), c.enabled.end(), action) != c.enabled.end();
            EXPECT_EQ(action->isEnabled(), expected) << action->text().toStdString();
        }
        // Installing a factory package depends neither on the selection nor on the clipboard.
        EXPECT_TRUE(a.install_factory_pkg->isEnabled());
    }
}

TEST_F(ArcPaneTest, PasteOfThreeAtSlot78PushesTwo)
{
    open();
    select({0, 1, 2});
    arc->slot_copy();
    // All three of slots 0 to 2 are read into the clipboard.
    ASSERT_EQ(dlg->clipboard().count(), 3);
    select({78});
    // Three entries from slot 78 would need slots 78 to 80, but 79 is the last one, so only 78 and
    // 79 are stored.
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
        // The checksum of what the unit now holds must match the directory checksum of the source
        // slot, which proves the contents were copied as well as the name.
        back.checksum_main(crc, count);
        EXPECT_EQ(crc, console.row(i).crc_main);
    }
    EXPECT_EQ(console.row(77).used, 0);                                       // nothing wrapped or shifted
    EXPECT_EQ(dlg->clipboard().count(), 3);                                   // a paste keeps the clipboard
    // Row 79 shows the name of slot 1, the second clipboard entry.
    EXPECT_EQ(arc->topLevelItem(79)->text(1), console.row(1).name_qstring()); // the list was refilled
}

TEST_F(ArcPaneTest, PasteOverALockedPresetSendsNothing)
{
    open();
    // Two entries pasted at 30 cover slots 30 and 31; slot 31 is locked, so the whole paste is
    // refused, including the free slot 30.
    store(31, 4, kLockLocked);
    select({0, 1});
    arc->slot_copy();
    select({30});
    arc->slot_paste();
    EXPECT_EQ(console.answers.texts(), "Preset Paste / One or more of the destination presets is locked.");
    // After the sync no late request can still change slot 30.
    ASSERT_TRUE(console.sync());
    EXPECT_EQ(console.row(30).used, 0);
}

TEST_F(ArcPaneTest, DeleteWithOneLockedPresetSendsNothing)
{
    open();
    store(20, 1, kLockNone);
    store(21, 2, kLockLocked);
    tcPromptAnswers& answers = console.answers;
    // Slot 40 is empty; the refusal comes only from slot 21.
    select({20, 21, 40});
    arc->slot_delete();
    EXPECT_EQ(answers.texts(), "Preset Delete / One or more of the selected presets is locked.");
    ASSERT_TRUE(console.sync());
    EXPECT_EQ(console.row(20).used, 1);

    // Without the locked one the question comes; No keeps everything, Yes deletes.
    answers.asked.clear();
    // The next question is answered No; nothing may change.
    answers.answer("Preset Delete", tcPrompt::kNo);
    select({20, 40});
    arc->slot_delete();
    EXPECT_EQ(answers.texts(), "Preset Delete / Are you sure you want to delete the selected presets?");
    ASSERT_TRUE(console.sync());
    EXPECT_EQ(console.row(20).used, 1);
    // The question's default button is No, as for the other destructive questions.
    ASSERT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(answers.asked[0].default_button, tcPrompt::kNo);
    answers.answer("Preset Delete", tcPrompt::kYes);
    select({20, 40});
    arc->slot_delete();
    // The delete completes on the unit's answer, so the test waits for row 20 to become unused.
    EXPECT_TRUE(wait_for_event([&] { return console.row(20).used == 0; }));
    // Once the delete is done, list refilling must be active again.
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
        // Member pointer to the pane command run for this case.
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
        console.answers.asked.clear();
        select({});
        for (int slot : c.slot_list)
            arc->topLevelItem(slot)->setSelected(true);
        (arc->*c.command)();
        EXPECT_EQ(console.answers.texts(), c.messages);
        ASSERT_TRUE(console.sync());
        EXPECT_EQ(console.row(c.slot).lock, c.lock);
    }
}

TEST_F(ArcPaneTest, TechnicianAndFactoryModesAddTheirEntries)
{
    // Both settings are set before open() because the extra actions and the extra menu are made
    // when the dialog is built.
    console.ctx.config->set_int("FACTORY", "TECH", 1);
    console.ctx.config->set_int("FACTORY", "ZEPHAN", 1);
    open();
    EXPECT_NE(arc->actions().factory_lock, nullptr);
    EXPECT_NE(arc->actions().create_factory_pkg, nullptr);
    // Handing the arc pane's menu to the dialog puts its menus in the menu bar, including the
    // added fourth menu.
    dlg->slot_take_my_menu(arc);
    QStringList menus;
    for (QAction* m : dlg->menu_bar()->actions())
        menus << m->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&View", "&SGUI Flags"}));

    // A second console with default settings: its dialog gets neither action, as the pointers stay
    // null.
    tcTestConsole plain;
    CPresetsDlg other(plain.ctx, true, nullptr, tcFavoritePanesMaker{});
    EXPECT_EQ(other.arc_pane()->actions().factory_lock, nullptr);
    EXPECT_EQ(other.arc_pane()->actions().create_factory_pkg, nullptr);
}

// Picks `path` in the file dialog the next command opens.
void answer_file_dialog(tcModalAnswer& catcher, const QString& path)
{
    // Any other dialog is not handled here (false); a file dialog gets `path` selected and is
    // accepted.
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
    tcUnitPort unit = console_unit(console.ctx);
    // The package is built from the presets the unit holds now, for the six slots listed.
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
    // The question names the overwritten slots one-based and joins runs: slots 0, 1, 2, 4, 7, 8
    // become "1-3,5,8,9", where the pair 8,9 stays a list and only the run of three becomes a
    // range. A single slot, 5, gives the singular "slot 6".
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
        // Unlocks add up from case to case: nothing locks the slots again before the last case,
        // which unlocks all six.
        for (int slot : c.unlocked)
            console.ctx.link->send_preset_lock(static_cast<uint8_t>(slot), kLockNone);
        ASSERT_TRUE(console.sync());
        tcModalAnswer catcher;
        console.answers.asked.clear();
        // No cancels every install in the loop, so only the question text is checked.
        console.answers.answer("Install Factory Preset Package", tcPrompt::kNo);
        answer_file_dialog(catcher, c.package);
        arc->slot_install_factory_pkg();
        EXPECT_EQ(console.answers.texts(), "Install Factory Preset Package / " + c.question);
    }

    // Yes installs: the presets go into their slots, factory locked again.
    tcModalAnswer catcher;
    console.answers.asked.clear();
    console.answers.answer("Install Factory Preset Package", tcPrompt::kYes);
    answer_file_dialog(catcher, package);
    arc->slot_install_factory_pkg();
    ASSERT_EQ(console.answers.asked.size(), 1u);
    // Unlike the delete question, this one defaults to Yes.
    EXPECT_EQ(console.answers.asked[0].default_button, tcPrompt::kYes);
    // The install finishes asynchronously; all six slots must come back factory locked.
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
        // The compared side is marked " (unused)" unless its slot is used; only the second side's
        // contents are checked.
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
    // Each command takes slots 3 then 0 in selection order; a print title is the preset name with
    // ".qzl" added.
    EXPECT_EQ(seen, QStringList({"view " + a, "view " + b, "diff Current/On Sondrel " + a,
                                 "diff Current/On Sondrel " + b, "print " + a + ".qzl " + a,
                                 "print " + b + ".qzl " + b}));
}

TEST_F(ArcPaneTest, LinkDroppingDuringACopyKeepsWhatWasReadAndSaysWhatWasNot)
{
    // The unit closes the connection right after answering the third preset read (the login's 30 frames
    // and the version reply come first). The time limit is far off: the drop alone ends the wait.
    open({"--drop-after", std::to_string(30 + 1 + 3)});
    // Ten minutes, so only the dropped link can end the wait for the fourth read.
    console.ctx.tables->grabber.set_reply_limit_ms(600000);
    select({0, 1, 2, 3, 4, 5, 6, 7});
    arc->slot_copy();
    // Eight slots were asked for and three read: slots 3 to 7, one-based 4 to 8, are named in the
    // message.
    EXPECT_EQ(console.answers.texts(),
              "Preset Copy / Copied 3 of 8 presets; slots 4 to 8 were not copied: the link "
              "to the unit was lost.");
    ASSERT_EQ(dlg->clipboard().count(), 3);
    // The clipboard keeps the three presets read before the drop, in slot order.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dlg->clipboard().item(i)->summary.name_qstring(), console.row(i).name_qstring());
    // After the drop the grabber is left waiting for no slot.
    EXPECT_EQ(console.ctx.tables->grabber.awaited(), tcTransferWait::kNoSlot);
}

TEST_F(ArcPaneTest, PasteStopsAtTheFirstStoreNotConfirmedAndSaysWhichSlotsWereNot)
{
    // Seven summary echoes go out, then the unit drops the link instead of the eighth.
    console.unit_address = "127.0.142.1";
    // Thirty login frames, the version reply and seven echoes: the eighth store gets no echo.
    open({"--drop-after", std::to_string(30 + 1 + 7)});
    console.ctx.tables->pusher.set_reply_limit_ms(600000);
    SETTINGS set;
    // Eight clipboard entries named "Pasted 1" to "Pasted 8", all with the same default settings.
    for (int i = 0; i < 8; ++i) {
        tcPresetSummary s;
        s.set_name(qPrintable(QString("Pasted %1").arg(i + 1)));
        s.used = 1;
        dlg->clipboard().append(s, &set);
    }
    // Eight entries pasted at 16 go to slots 16 to 23; row 24, the first slot after them, must be
    // unchanged.
    const QString after = console.row(24).name_qstring();
    select({16});
    arc->slot_paste();
    // The eighth store, slot 23, one-based 24, is the only one reported; the range therefore
    // starts and ends at 24.
    EXPECT_EQ(console.answers.texts(),
              "Preset Paste / Stored 7 of 8 presets; slots 24 to 24 were not stored: the "
              "link to the unit was lost.");
    EXPECT_EQ(console.ctx.tables->pusher.awaited(), tcTransferWait::kNoSlot);
    // The pane follows the link; logged in again, the unit holds the seven and nothing past the eighth.
    EXPECT_TRUE(wait_for_event([&] { return !arc->isEnabled(); }));
    ASSERT_TRUE(console.log_in());
    EXPECT_TRUE(wait_for_event([&] { return arc->isEnabled(); }));
    // The seven confirmed stores are on the unit after the new login.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(console.row(16 + i).name_qstring(), QString("Pasted %1").arg(i + 1));
    EXPECT_EQ(console.row(24).name_qstring(), after);
}

TEST_F(ArcPaneTest, SilentUnitEndsEachReadingCommandAtItsFirstUnansweredRead)
{
    console.unit_address = "127.0.142.2";
    keep_unit_log();
    open({"--silent-presets"});
    // A short reply limit so each unanswered read ends its command quickly.
    console.ctx.tables->grabber.set_reply_limit_ms(200);
    int shown = 0;
    tcPresetShow show;
    show.view = [&](const tcSettings&, const tcPresetSummary&, QWidget*) { ++shown; };
    show.diff = [&](const tcSettings&, const tcPresetSummary&, const QString&, const tcSettings&,
                    const tcPresetSummary&, const QString&, QWidget*) { ++shown; };
    show.print = [&](const tcSettings&, const tcPresetSummary&, const QString&, QWidget*) { ++shown; };
    arc->set_show(show);
    struct Case
    {
        void (tcPDlgArcBox::*command)();
        const char* text;
    };
    // Slots 3, 4 and 5 are used, one-based 4 to 6; every command stops at slot 3 and reports all
    // three.
    const Case cases[] = {
        {&tcPDlgArcBox::slot_copy,
         "Preset Copy / Copied 0 of 3 presets; slots 4 to 6 were not copied: the unit did not answer."},
        {&tcPDlgArcBox::slot_view,
         "Preset View / Showed 0 of 3 presets; slots 4 to 6 were not shown: the unit did not answer."},
        {&tcPDlgArcBox::slot_diff,
         "Preset Diff / Compared 0 of 3 presets; slots 4 to 6 were not compared: the unit did not answer."},
        {&tcPDlgArcBox::slot_print,
         "Preset Print / Printed 0 of 3 presets; slots 4 to 6 were not printed: the unit did not answer."},
    };
    int asked = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        console.answers.asked.clear();
        // Slot 77 is empty and is left out of the counts.
        select({3, 77, 4, 5}); // slot 78 is empty and not counted
        (arc->*c.command)();
        EXPECT_EQ(console.answers.texts(), c.text);
        // One unanswered read per command: it stopped there instead of waiting for each slot.
        ++asked;
        // A version request and its answer before the log is counted.
        ASSERT_TRUE(console.version_round_trip());
        // The count grows by one per command: each command made only one unanswered read instead
        // of one per slot.
        EXPECT_EQ(logged("not answered"), asked);
    }
    // With no preset read, nothing was shown, compared, printed or copied.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(dlg->clipboard().count(), 0);
}

TEST_F(ArcPaneTest, CopiesBetweenSlotsAreStoredUnlockedOutsideTechnicianMode)
{
    console.unit_address = "127.0.142.3";
    open();
    store(20, 5, kLockLocked);
    struct Case
    {
        bool tech;
        // For technician mode the stored copies keep the source locks; outside it both copies are
        // stored unlocked.
        uint8_t first, second; // the lock states stored for the factory preset 1 and the locked slot 21
    };
    for (const Case c : {Case{false, kLockNone, kLockNone}, Case{true, kLockFactory, kLockLocked}}) {
        SCOPED_TRACE(c.tech);
        console.ctx.config->set_int("FACTORY", "TECH", c.tech ? 1 : 0);
        ASSERT_EQ(console.row(0).lock, kLockFactory);
        select({0, 20});
        arc->slot_copy();
        ASSERT_EQ(dlg->clipboard().count(), 2);
        // Different targets per case, so the second paste does not land on the copies of the
        // first.
        select({c.tech ? 40 : 30});
        arc->slot_paste();
        // The unit's echo of each store is the row it now holds.
        const int at = c.tech ? 40 : 30;
        EXPECT_EQ(console.row(at).name_qstring(), console.row(0).name_qstring());
        EXPECT_EQ(console.row(at).lock, c.first);
        EXPECT_EQ(console.row(at + 1).lock, c.second);
    }
    // The unit's own picture at the next login says the same.
    ASSERT_TRUE(console.log_in());
    EXPECT_EQ(console.row(30).lock, kLockNone);
    EXPECT_EQ(console.row(31).lock, kLockNone);
    EXPECT_EQ(console.row(40).lock, kLockFactory);
}

TEST_F(ArcPaneTest, ProcessorPaneFollowsTheLink)
{
    console.unit_address = "127.0.142.4";
    open({"--panel"});
    select({3});
    ASSERT_TRUE(arc->isEnabled());
    ASSERT_TRUE(arc->actions().view->isEnabled());
    std::string answer;
    // The panel command "drop" makes the unit close the link.
    ASSERT_TRUE(console.m_unit.panel("drop", answer));
    EXPECT_TRUE(wait_for_event([&] { return !arc->isEnabled(); }));
    EXPECT_FALSE(dlg->online());
    const tcPDlgArcBox::Actions& a = arc->actions();
    // Every action that needs the unit is disabled, even with slot 3 still selected.
    for (QAction* action : {a.save, a.take, a.copy, a.paste, a.del, a.rename, a.lock, a.unlock, a.view})
        EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
    ASSERT_TRUE(console.log_in());
    EXPECT_TRUE(wait_for_event([&] { return arc->isEnabled(); }));
    EXPECT_TRUE(dlg->online());
    // After the new login the pane is enabled and its rows refilled.
    EXPECT_EQ(arc->topLevelItem(3)->text(1), console.row(3).name_qstring());
}

TEST_F(ArcPaneTest, CommandsBegunWhileTheLinkDropsSayYouMustBeOnline)
{
    console.unit_address = "127.0.142.5";
    keep_unit_log();
    open({"--panel"});
    store(20, 5, kLockNone);
    SETTINGS set;
    dlg->clipboard().append(console.row(20), &set);
    const QString name20 = console.row(20).name_qstring();
    // Drops the link and waits until the preset context sees the unit offline, so the command
    // finds it gone.
    const auto drop = [&] {
        std::string answer;
        ASSERT_TRUE(console.m_unit.panel("drop", answer));
        ASSERT_TRUE(wait_for_event([&] { return !tcPresetContext::unit_online(console.ctx); }));
    };

    // The save and rename dialogs are open when the link drops.
    tcModalAnswer catcher; // the dialogs that are not messages
    // Every message is answered OK, so each "must be online" message closes without a set answer.
    console.answers.fallback = tcPrompt::kOk;
    console.answers.asked.clear();
    // Handles only the save and rename dialogs: the link is dropped while the dialog is open, then
    // the dialog is accepted, so the command goes on after the drop.
    catcher.on_dialog = [&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!qobject_cast<tcPresetSaveDlg*>(w) && !qobject_cast<CPresetRenameDlg*>(w))
            return false;
        if (auto* rename = qobject_cast<CPresetRenameDlg*>(w))
            rename->line_edit()->setText("Renamed");
        drop();
        d->accept();
        return true;
    };
    select({20});
    arc->slot_save();
    EXPECT_EQ(console.answers.texts(), "Preset Save / You must be online to perform this action.");
    // The save left the link down; logging in again lets the rename dialog open and the drop
    // happen there.
    ASSERT_TRUE(console.log_in());
    console.answers.asked.clear();
    select({20});
    arc->slot_rename();
    EXPECT_EQ(console.answers.texts(), "Preset Rename / You must be online to perform this action.");

    // The others find the link gone when they begin (the pane greys a moment later).
    struct Case
    {
        void (tcPDlgArcBox::*command)();
        const char* title;
    };
    // For these commands the link is already down when they begin, left so by the rename case.
    const Case cases[] = {
        {&tcPDlgArcBox::slot_take, "Preset Take"},   {&tcPDlgArcBox::slot_copy, "Preset Copy"},
        {&tcPDlgArcBox::slot_paste, "Preset Paste"}, {&tcPDlgArcBox::slot_delete, "Preset Delete"},
        {&tcPDlgArcBox::slot_lock, "Preset Lock"},   {&tcPDlgArcBox::slot_unlock, "Preset Unlock"},
        {&tcPDlgArcBox::slot_view, "Preset View"},   {&tcPDlgArcBox::slot_diff, "Preset Diff"},
        {&tcPDlgArcBox::slot_print, "Preset Print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        console.answers.asked.clear();
        select({20}); // the drop's refill cleared the selection
        (arc->*c.command)();
        EXPECT_EQ(console.answers.texts(),
                  QString(c.title) + " / You must be online to perform this action.");
    }
    // Nothing of it reached the unit: slot 20 is as it was, and no store, rename, delete, lock or recall
    // was logged after the one store above.
    ASSERT_TRUE(console.log_in());
    EXPECT_EQ(console.row(20).name_qstring(), name20);
    EXPECT_EQ(console.row(20).lock, kLockNone);
    // The one summary store is the one made by store() before the commands; none of the commands
    // sent a store, rename, delete, lock or recall.
    EXPECT_EQ(logged("preset summary: slot"), 1);
    for (const char* never : {"preset rename:", "preset delete:", "preset lock:", "preset recall:"})
        EXPECT_EQ(logged(never), 0) << never;
}

} // namespace
