// Preset transfer outside the library: the main menu's "Save...", storing into a unit slot, taking a
// favorite file, the take dialog and the main screen's preset tree.
#include "model/tcPresetDirectory.h"
#include "presets/tcPresetKinds.h"
#include "presets/tcPresetSave.h"
#include "presets/tcPresetSaveDlg.h"
#include "presets/tcPresetTakeDlg.h"
#include "presets/tcSimplePresetWidget.h"
#include "storage/tcPresetFile.h"
#include "tcPresetsTestKit.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Collects the column-0 text of the direct children, in order, so a whole branch can be compared
// as one list.
QStringList texts_of(QTreeWidgetItem* parent)
{
    QStringList texts;
    for (int i = 0; i < parent->childCount(); ++i)
        texts << parent->child(i)->text(0);
    return texts;
}

// Returns the first top-level row whose column-0 text matches, or nullptr. The tests use it for
// the unit's row, which is absent offline.
QTreeWidgetItem* top_item(QTreeWidget* tree, const QString& text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (tree->topLevelItem(i)->text(0) == text)
            return tree->topLevelItem(i);
    return nullptr;
}

TEST(MenuSave, ProposesTheFirstFreeThenTheFirstUnlockedSlot)
{
    struct Case
    {
        const char* what;
        int unlocked_slot; // -1: every slot used and locked; -2: slot 30 empty, the rest used and locked
        QString message;
        int proposed_number;
        QString proposed_name;
    };
    // With every slot locked, only the message appears and no save dialog opens, so number and
    // name keep their defaults. With only slot 10 unlocked, the proposal is number 11 and keeps
    // the slot's name "Preset 10". With slot 30 empty, the proposal is 31 with a generated "PSET
    // 031".
    const Case cases[] = {
        {"all used and locked", -1,
         "Save preset / Unable to save preset. There are no empty unlocked preset entries available.", 0, ""},
        {"only slot 10 unlocked", 10, "", 11, "Preset 10"},
        {"slot 30 empty", -2, "", 31, "PSET 031"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tcTestConsole console;
        // All 80 slots get a name, and each is locked unless it is the case's unlocked slot.
        for (int slot = 0; slot < 80; ++slot)
            console.set_row(slot, qPrintable(QString("Preset %1").arg(slot)),
                            slot == c.unlocked_slot ? kLockNone : kLockLocked);
        // Empties only slot 30, leaving the rest used and locked.
        if (c.unlocked_slot == -2)
            console.ctx.tables->directory.clear(30, 1);
        tcModalAnswer catcher; // the dialogs that are not messages
        console.answers.fallback = tcPrompt::kYes;
        console.answers.asked.clear();
        int number = 0;
        QString name;
        // Other dialogs return false and are left to the catcher's default handling. The save
        // dialog's proposals are read, then it is rejected so nothing is stored.
        catcher.on_dialog = [&](QWidget* w) {
            auto* save = qobject_cast<tcPresetSaveDlg*>(w);
            if (!save)
                return false;
            number = save->spin_box()->value();
            name = save->name_edit()->text();
            save->reject();
            return true;
        };
        pset_menu_save(console.ctx, nullptr);
        // Recorded messages read as the title, " / ", then the text.
        EXPECT_EQ(console.answers.texts(), c.message);
        EXPECT_EQ(number, c.proposed_number);
        EXPECT_EQ(name, c.proposed_name);
    }
}

class TransferOnline : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(console.go_online()); }
    tcTestConsole console;
};

TEST_F(TransferOnline, StoringIntoAUnitSlotAndTheLockRefusal)
{
    // Selects which live processor's set is stored. Its checksum is read beforehand to compare
    // with the unit's echo.
    console.ctx.live_processor = 2;
    const uint32_t crc = console.ctx.tables->live.summary(2)->crc_main;
    save_preset_to_unit(console.ctx, 40, "Morning Drive", nullptr);
    // The unit stored what was sent: its summary echo carries the live set's checksum, in use and unlocked.
    ASSERT_TRUE(console.sync());
    EXPECT_EQ(console.row(40).name_qstring(), "Morning Drive");
    EXPECT_EQ(console.row(40).used, 1);
    EXPECT_EQ(console.row(40).crc_main, crc);

    // Slot 0 is locked in the console's unit, so the store is refused with a message. The sync
    // confirms the slot kept its old name.
    save_preset_to_unit(console.ctx, 0, "Over Factory", nullptr);
    EXPECT_EQ(console.answers.texts(), "Save preset / The destination preset is locked.");
    ASSERT_TRUE(console.sync());
    EXPECT_NE(console.row(0).name_qstring(), "Over Factory");
}

TEST_F(TransferOnline, TakeDialogListsFavoritesAndUnitPresets)
{
    // One favorite file, a folder, and a unit preset in lock state 3 that the list leaves out.
    console.ctx.folders.favorites.mkpath("Live");
    const QString file = console.ctx.folders.favorites.filePath("Night.qzl");
    tcPresetSummary summary;
    summary.set_name("Night");
    SETTINGS set;
    set.set_value(0x0102, -6.0f, kSourceFile);
    ASSERT_EQ(write_preset(summary, set, file), 0);
    // Locks slot 3 in the fourth lock state. The sync makes the local directory reflect the change
    // before any dialog is filled.
    console.ctx.link->send_preset_lock(3, kLockFourth);
    ASSERT_TRUE(console.sync());

    struct Case
    {
        bool online;
        bool has_unit;
    };
    // Offline, only the favorites branch is listed. Online, the unit's row follows it.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.online);
        tcPresetTakeDlg take(console.ctx, c.online, "", nullptr);
        EXPECT_EQ(take.windowTitle(), "Take Preset");
        EXPECT_FALSE(take.isModal());
        QTreeWidgetItem* root = take.m_tree->topLevelItem(0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->text(0), "favorites");
        EXPECT_EQ(texts_of(root), QStringList({"Live", "Night"}));
        QTreeWidgetItem* unit = top_item(take.m_tree, "Sondrel");
        ASSERT_EQ(unit != nullptr, c.has_unit);
        if (!unit) {
            EXPECT_TRUE(root->isExpanded());
            continue;
        }
        EXPECT_TRUE(unit->isExpanded());
        // The unit row itself cannot be selected; only its presets act.
        EXPECT_FALSE(unit->flags() & Qt::ItemIsSelectable);
        // Unused slots and the slot in lock state 3 are left out of the list.
        QStringList expected;
        for (int slot = 0; slot < 80; ++slot)
            if (console.row(slot).used && slot != 3)
                expected << console.row(slot).name_qstring();
        EXPECT_EQ(texts_of(unit), expected);
        // Slot 3 is left out, so the child at row 3 is slot 4. The kind role carries the real slot
        // number, not the row index.
        EXPECT_EQ(unit->child(3)->data(0, kKindRole).toInt(), ITEM_UNIT_PRESET + 4);

        // Double clicks: a folder and "Sondrel" do nothing; the file is taken into the current processor.
        console.ctx.live_processor = 1;
        // The dirty bit is cleared first, so finding it set later proves the take marked it.
        console.ctx.tables->map_dirty.clear(1, 0x0102);
        take.slot_tree_double_clicked(root->child(0), 0);
        take.slot_tree_double_clicked(unit, 0);
        EXPECT_FALSE(console.ctx.tables->map_dirty.test(1, 0x0102));
        // Row 1 is the file "Night", after the "Live" folder.
        take.slot_tree_double_clicked(root->child(1), 0);
        EXPECT_EQ(console.ctx.tables->live.set(1)->get_value(0x0102), -6.0f);
        EXPECT_TRUE(console.ctx.tables->map_dirty.test(1, 0x0102)); // marked to go to the unit
        EXPECT_EQ(console.ctx.tables->live.summary(1)->name_qstring(), "Night");

        // A unit preset is recalled: the unit sends the preset's values to processor 1.
        take.slot_tree_double_clicked(unit->child(4), 0); // slot 5
        // A recall completes only when the unit answers, so the test waits for processor 1's name
        // to match slot 5.
        EXPECT_TRUE(wait_for_event([&] {
            return console.ctx.tables->live.summary(1)->name_qstring() == console.row(5).name_qstring();
        }));
    }
}

TEST_F(TransferOnline, UnreadableFileIsReportedAndNothingTaken)
{
    const QString file = console.ctx.folders.favorites.filePath("Broken.qzl");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a preset\n");
    f.close();
    tcPresetTakeDlg take(console.ctx, false, "", nullptr);
    const QString before = console.ctx.tables->live.summary(0)->name_qstring();
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    // Offline, the dialog lists only favorites. The unreadable file is reported as an invalid
    // type, and the live set is left untouched.
    take.slot_tree_double_clicked(take.m_tree->topLevelItem(0)->child(0), 0);
    EXPECT_EQ(console.answers.texts(), "Error / Error taking preset:\n" + file + "\nInvalid File Type");
    EXPECT_EQ(console.ctx.tables->live.summary(0)->name_qstring(), before);
}

TEST_F(TransferOnline, StaleRowsOfBothPresetTreesTakeNothingAndGoAway)
{
    // The take dialog and the main screen's tree were filled while "Night" existed; then the library
    // renamed its file.
    const QString night = console.ctx.folders.favorites.filePath("Night.qzl");
    tcLiveSettings& live = console.ctx.tables->live;
    QWidget host;
    struct Case
    {
        const char* what;
        std::function<QTreeWidget*()> open; // fills a tree while Night.qzl exists
        std::function<void(QTreeWidgetItem*)> double_click;
    };
    // Both widgets live outside the lambdas, so each tree outlives its own case's checks.
    std::unique_ptr<tcPresetTakeDlg> take;
    std::unique_ptr<tcSimplePresetWidget> screen;
    const Case cases[] = {
        {"take dialog",
         [&] {
             take = std::make_unique<tcPresetTakeDlg>(console.ctx, true, "", nullptr);
             return take->m_tree;
         },
         [&](QTreeWidgetItem* item) { take->slot_tree_double_clicked(item, 0); }},
        {"main screen tree",
         [&] {
             screen = std::make_unique<tcSimplePresetWidget>(console.ctx, &host, 0, 0, 200, 300);
             return screen->tree();
         },
         [&](QTreeWidgetItem* item) { screen->slot_tree_double_clicked(item, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tcPresetSummary summary;
        summary.set_name("Night");
        SETTINGS set;
        set.set_value(0x0102, -6.0f, kSourceFile);
        // The file is written again for each case, because the previous case moved it and then
        // removed the moved copy.
        ASSERT_EQ(write_preset(summary, set, night), 0);
        // A known live value with its dirty bit cleared lets the test prove the failed take
        // changed nothing.
        live.set(0)->set_value(0x0102, -3.5f, kSourceUnit);
        console.ctx.tables->map_dirty.clear(0, 0x0102);
        const QString live_name = live.summary(0)->name_qstring();
        QTreeWidget* tree = c.open();
        QTreeWidgetItem* row = tree->topLevelItem(0)->child(0);
        ASSERT_EQ(row->text(0), "Night");
        // Renaming after the tree is filled leaves its "Night" row pointing at a file that no
        // longer exists.
        ASSERT_TRUE(QFile::rename(night, console.ctx.folders.favorites.filePath("Night Moved.qzl")));

        console.answers.fallback = tcPrompt::kOk;
        console.answers.asked.clear();
        c.double_click(row);
        // A missing file is reported as "File Cannot Be Read", whereas bad content gives "Invalid
        // File Type".
        EXPECT_EQ(console.answers.texts(),
                  "Error / Error taking preset:\n" + night + "\nFile Cannot Be Read");
        EXPECT_EQ(live.set(0)->get_value(0x0102), -3.5f);
        EXPECT_EQ(live.summary(0)->name_qstring(), live_name);
        EXPECT_FALSE(console.ctx.tables->map_dirty.test(0, 0x0102));
        // The tree is refilled from the disk: the stale row is gone, the moved file is offered.
        EXPECT_TRUE(wait_for_event([&] {
            return tree->topLevelItem(0) && texts_of(tree->topLevelItem(0)) == QStringList({"Night Moved"});
        }));
        // Removed so the next case starts with only Night.qzl in the favorites folder.
        QFile::remove(console.ctx.folders.favorites.filePath("Night Moved.qzl"));
    }
}

TEST_F(TransferOnline, MainScreenTreeFollowsTheUnitsPresets)
{
    QWidget host;
    host.resize(400, 300);
    // The last four arguments are the x, y, width and height the widget takes inside the host.
    tcSimplePresetWidget tree(console.ctx, &host, 10, 20, 200, 150);
    EXPECT_EQ(tree.geometry(), QRect(10, 20, 200, 150));
    EXPECT_EQ(tree.tree()->property("class").toString(), "PresetTree QTreeWidget");
    EXPECT_TRUE(tree.tree()->isHeaderHidden());
    QTreeWidgetItem* unit = top_item(tree.tree(), "Sondrel");
    ASSERT_NE(unit, nullptr);
    // Child count recorded before the save. The new preset must then appear as one extra last
    // child once the unit reports it.
    const int before = unit->childCount();

    save_preset_to_unit(console.ctx, 50, "Added Later", nullptr);
    EXPECT_TRUE(wait_for_event([&] {
        QTreeWidgetItem* now = top_item(tree.tree(), "Sondrel");
        return now && now->childCount() == before + 1 && now->child(before)->text(0) == "Added Later";
    }));
}

} // namespace
