// The favorite folders and files panes in the real library dialog, on a temporary favorites tree: action
// states, sorting, renaming, deleting, storing by paste, drop and save, package protection, and names from
// outside that must not leave the favorites folder.
#include "tcPresetsTestKit.h"

#include "common/file_tree.h"
#include "common/full_disk.h"
#include "model/tcSettings.h"
#include "presets/CPresetRenameDlg.h"
#include "presets/CPresetsDlg.h"
#include "presets/tcPDlgFavFilesBox.h"
#include "presets/tcPDlgFavFoldersBox.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetKinds.h"
#include "presets/tcPresetSaveDlg.h"
#include "presets/tcSimplePresetWidget.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace {
// Returns "<missing>" when the file cannot be opened, so a missing file never compares equal to
// real content or to an empty array.
QByteArray read_preset_bytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// True only when the file opens truncated and the write reports every byte written.
bool write_bytes_to_file(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The constructor builds the favorites tree on disk before the dialog exists: presets a to e under
// Live, one at the top, Packed in Pkg and Deep in Pkg/Inner. Pkg is registered as an installed
// package first, so the dialog treats it as protected from the start.
class FavoritePanesTest : public ::testing::Test
{
protected:
    FavoritePanesTest()
    {
        fav = console.ctx.folders.favorites.absolutePath();
        for (const char* name : {"a", "b", "c", "d", "e"})
            add_preset("Live", name);
        add_preset("", "Top One");
        add_preset("Pkg/Inner", "Deep");
        add_preset("Pkg", "Packed");
        tcInstalledPackages packages(console.ctx.config.get(), fav);
        packages.add("Pkg");
        dialog = std::make_unique<CPresetsDlg>(console.ctx, false);
        // The panes come back as their base type and are cast to the favorite pane classes this
        // dialog builds.
        folders = static_cast<tcPDlgFavFoldersBox*>(dialog->folders_pane());
        files = static_cast<tcPDlgFavFilesBox*>(dialog->files_pane());
    }

    // A preset file named after the preset, listed at the end of its folder's index.
    void add_preset(const QString& folder, const QString& name, int tweak = 5)
    {
        // An empty folder name means the favorites folder itself.
        const QString dir = folder.isEmpty() ? fav : fav + "/" + folder;
        QDir().mkpath(dir);
        SETTINGS set;
        // The first tweak is written with the given value, 5 by default, so tests can tell these
        // files apart by their tweak.
        set.set_int(kIdFirstTweak, static_cast<uint32_t>(tweak), kSourceFile);
        tcPresetSummary s;
        s.set_name(name);
        // A failed ASSERT here leaves only this helper, but the recorded failure still fails the
        // test.
        ASSERT_EQ(write_preset(s, set, dir + "/" + name + ".qzl"), 0);
        tcPresetIndex::add(dir, name + ".qzl");
    }

    // Makes the folder (path below the favorites folder, "" for the top) the folders pane's selection and
    // waits until the files pane shows it.
    void select_folder(const QString& path)
    {
        // Item 0 at the top of the folders pane is the favorites root, and each path part picks
        // the child whose text matches it.
        QTreeWidgetItem* item = folders->topLevelItem(0);
        for (const QString& name : path.split('/', Qt::SkipEmptyParts)) {
            QTreeWidgetItem* next = nullptr;
            for (int i = 0; i < item->childCount(); ++i)
                if (item->child(i)->text(0) == name)
                    next = item->child(i);
            ASSERT_TRUE(next) << path.toStdString();
            item = next;
        }
        folders->setCurrentItem(item);
        const QString want = item->data(0, kPathRole).toString();
        // The files pane fills asynchronously. The wait ends once its first row's file lives in
        // the selected folder, or once the pane is empty, so an empty folder can be selected too.
        ASSERT_TRUE(wait_for_event([&] {
            return files->topLevelItemCount() == 0 ||
                   QFileInfo(files->topLevelItem(0)->data(0, kPathRole).toString()).absolutePath() == want;
        }));
        QCoreApplication::processEvents();
    }
    // Action states are recomputed only by update_actions, so it is called after the selection is
    // changed by hand.
    void select_rows(const QStringList& texts)
    {
        files->clearSelection();
        for (const QString& t : texts)
            for (int i = 0; i < files->topLevelItemCount(); ++i)
                if (files->topLevelItem(i)->text(0) == t)
                    files->topLevelItem(i)->setSelected(true);
        files->update_actions();
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < files->topLevelItemCount(); ++i)
            texts << files->topLevelItem(i)->text(0);
        return texts;
    }
    QStringList selected_rows() const
    {
        QStringList texts;
        for (int i = 0; i < files->topLevelItemCount(); ++i)
            if (files->topLevelItem(i)->isSelected())
                texts << files->topLevelItem(i)->text(0);
        return texts;
    }
    // Actions are looked up by their full menu text, shortcut included. An unknown text fails the
    // test, and the result keeps the order of texts, so expected lists must list actions in that
    // order.
    QStringList enabled(const QStringList& texts, tcPDlgListBox* pane) const
    {
        QStringList on;
        for (const QString& t : texts) {
            QAction* a = pane == files ? files->action(t.toLatin1().constData())
                                       : folders->action(t.toLatin1().constData());
            EXPECT_TRUE(a) << t.toStdString();
            if (a && a->isEnabled())
                on << t;
        }
        return on;
    }
    QStringList everything_below(const QString& root) const { return tree_of(root, QDir::AllEntries); }
    // Rename dialogs are accepted with whatever `typed` holds when they open.
    static void answer_renames(tcModalAnswer& catcher, const QString& typed)
    {
        // typed is captured by reference, so whatever it holds when a rename dialog opens is what
        // gets typed. The string must outlive the catcher.
        catcher.on_dialog = [&typed](QWidget* w) {
            auto* ask = qobject_cast<CPresetRenameDlg*>(w);
            if (!ask)
                return false;
            ask->line_edit()->setText(typed);
            ask->accept();
            return true;
        };
    }
    // Drops what `source` registered on the files pane, over its first row.
    void drop_on_files(tcPDlgListBox* source, const QStringList& keys)
    {
        // The dialog keeps the dragged keys itself; the mime data carries only kDragText. The drop
        // is sent to the centre of the files pane's first row.
        dialog->register_drag(source, keys);
        QMimeData data;
        data.setText(tcPDlgListBox::kDragText);
        send_drag(files->viewport(), &data, row_centre(files, 0), true);
    }

    tcTestConsole console;
    QString fav;
    std::unique_ptr<CPresetsDlg> dialog;
    tcPDlgFavFoldersBox* folders = nullptr;
    tcPDlgFavFilesBox* files = nullptr;
};

// Menu texts of the files pane, tab and shortcut included, in the order the expected lists of
// FilesPaneActionStates use.
const QStringList kFileActions = {"Save\tCtrl+S", "Take\tCtrl+T", "Copy\tCtrl+C",    "Paste\tCtrl+V",
                                  "Delete\tDel",  "Rename...",    "Sort Up\tCtrl+U", "Sort Down\tCtrl+D",
                                  "Settings...",  "Diff...",      "Print...",        "View...",
                                  "Clear..."};
} // namespace

// One empty entry is put on the clipboard so Paste has something to offer. With nothing selected
// only Save and Paste are on. The first row loses Sort Up, and a selection of two loses Take and
// both sorts. Package folders keep only the reading actions.
TEST_F(FavoritePanesTest, FilesPaneActionStates)
{
    dialog->clipboard().append(tcPresetSummary(), nullptr);
    struct Case
    {
        const char* folder;
        QStringList selected;
        QStringList on;
    } cases[] = {
        {"Live", {}, {"Save\tCtrl+S", "Paste\tCtrl+V"}},
        {"Live",
         {"c"},
         {"Save\tCtrl+S", "Take\tCtrl+T", "Copy\tCtrl+C", "Paste\tCtrl+V", "Delete\tDel", "Rename...",
          "Sort Up\tCtrl+U", "Sort Down\tCtrl+D", "Settings...", "Diff...", "Print...", "View...",
          "Clear..."}},
        {"Live",
         {"a"},
         {"Save\tCtrl+S", "Take\tCtrl+T", "Copy\tCtrl+C", "Paste\tCtrl+V", "Delete\tDel", "Rename...",
          "Sort Down\tCtrl+D", "Settings...", "Diff...", "Print...", "View...", "Clear..."}},
        {"Live",
         {"a", "e"},
         {"Save\tCtrl+S", "Copy\tCtrl+C", "Paste\tCtrl+V", "Delete\tDel", "Rename...", "Settings...",
          "Diff...", "Print...", "View...", "Clear..."}},
        // A package folder: only take, copy, view, diff, print and the SG flag view stay.
        {"Pkg",
         {"Packed"},
         {"Take\tCtrl+T", "Copy\tCtrl+C", "Settings...", "Diff...", "Print...", "View..."}},
        {"Pkg/Inner",
         {"Deep"},
         {"Take\tCtrl+T", "Copy\tCtrl+C", "Settings...", "Diff...", "Print...", "View..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.folder) + " " + c.selected.join(",").toStdString());
        select_folder(c.folder);
        select_rows(c.selected);
        EXPECT_EQ(enabled(kFileActions, files), c.on);
    }
}

// Before each case the index is rewritten as a to e, so every case starts from the same order. A
// block moves as a whole past its neighbour, the selected rows stay selected, and the index file
// on disk ends in the order shown.
TEST_F(FavoritePanesTest, SortMovesIndexEntriesAndKeepsTheSelection)
{
    struct Case
    {
        const char* what;
        QStringList selected;
        bool up;
        QStringList order;
    } cases[] = {
        {"single up", {"c"}, true, {"a", "c", "b", "d", "e"}},
        {"single down", {"b"}, false, {"a", "c", "b", "d", "e"}},
        {"first up", {"a"}, true, {"a", "b", "c", "d", "e"}},
        {"last down", {"e"}, false, {"a", "b", "c", "d", "e"}},
        {"block up", {"b", "c", "d"}, true, {"b", "c", "d", "a", "e"}},
        {"block down", {"b", "c", "d"}, false, {"a", "e", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tcPresetIndex::write(fav + "/Live", {"a.qzl", "b.qzl", "c.qzl", "d.qzl", "e.qzl"});
        select_folder("Live");
        select_rows(c.selected);
        if (c.up)
            files->slot_sort_up();
        else
            files->slot_sort_dn();
        EXPECT_EQ(rows(), c.order);
        EXPECT_EQ(selected_rows().size(), c.selected.size());
        for (const QString& s : c.selected)
            EXPECT_TRUE(selected_rows().contains(s));
        QStringList index = tcPresetIndex::read(fav + "/Live");
        // replaceInStrings changes the list in place, so its result can be compared with the row
        // texts directly.
        EXPECT_EQ(index.replaceInStrings(".qzl", ""), c.order);
    }
}

// Message boxes are answered with Yes, and answers.texts() joins each one as "title / text".
// Renaming b to the existing name d is refused, and both files stay as they were. Bravo Two then
// renames the file, rewrites the name in its header and keeps b's place in the index. Selecting
// another folder and back reloads the rows from disk.
TEST_F(FavoritePanesTest, RenameRefusesTakenNamesAndKeepsThePlace)
{
    select_folder("Live");
    tcModalAnswer catcher; // the dialogs that are not messages
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    QString typed;
    answer_renames(catcher, typed);
    const QByteArray d_before = read_preset_bytes(fav + "/Live/d.qzl");

    typed = "d";
    select_rows({"b"});
    files->slot_rename();
    EXPECT_EQ(console.answers.texts(), "Error / A file with that name already exists.");
    EXPECT_TRUE(QFile::exists(fav + "/Live/b.qzl"));
    EXPECT_EQ(read_preset_bytes(fav + "/Live/d.qzl"), d_before);

    console.answers.asked.clear();
    typed = "Bravo Two";
    select_rows({"b"});
    files->slot_rename();
    EXPECT_EQ(console.answers.texts(), "");
    EXPECT_FALSE(QFile::exists(fav + "/Live/b.qzl"));
    tcPresetSummary s;
    SETTINGS set;
    ASSERT_EQ(read_preset(s, set, fav + "/Live/Bravo Two.qzl"), kPresetSuccess);
    EXPECT_EQ(s.name_text(), "Bravo Two");
    EXPECT_EQ(tcPresetIndex::read(fav + "/Live"),
              QStringList({"a.qzl", "Bravo Two.qzl", "c.qzl", "d.qzl", "e.qzl"}));
    select_folder("");
    select_folder("Live");
    EXPECT_EQ(rows(), QStringList({"a", "Bravo Two", "c", "d", "e"}));
}

// The dragged keys point at the top-level file, but the drop happens while Live is selected. The
// copy lands in Live, goes to the end of its index, and the dialog's drag is cleared afterwards.
TEST_F(FavoritePanesTest, DropStoresIntoTheSelectedFolderNotTheRowsFolder)
{
    // The source: the files pane itself showing the top folder; the drop lands while "Live" is selected.
    select_folder("");
    const QStringList keys = {fav + "/Top One.qzl"};
    select_folder("Live");
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    drop_on_files(files, keys);
    EXPECT_EQ(console.answers.texts(), "");
    EXPECT_TRUE(QFile::exists(fav + "/Live/Top One.qzl"));
    EXPECT_EQ(tcPresetIndex::read(fav + "/Live").last(), "Top One.qzl");
    EXPECT_FALSE(dialog->has_drag());

    // Onto a package folder: refused with its message, nothing written.
    select_folder("Pkg");
    // A snapshot of the whole favorites tree shows the refused drop onto a package folder wrote
    // nothing at all.
    const QStringList before = everything_below(fav);
    drop_on_files(files, keys);
    EXPECT_EQ(console.answers.texts(), "Copy Files / You can not copy presets to a protected folder.");
    EXPECT_EQ(everything_below(fav), before);
}

// The root folder cannot be deleted, renamed or packed. A package's top folder can only be
// deleted, installed over or built, and a folder inside a package cannot even be deleted. With
// nothing selected, only installing a package is still possible.
TEST_F(FavoritePanesTest, FolderActionStates)
{
    dialog->clipboard().append(tcPresetSummary(), nullptr);
    const QStringList actions = {"Save\tCtrl+S",
                                 "New Folder...",
                                 "Paste\tCtrl+V",
                                 "Delete\tDel",
                                 "Rename...",
                                 "Install Preset Package...",
                                 "Build Preset Package..."};
    struct Case
    {
        const char* folder;
        QStringList on;
    } cases[] = {
        {"", {"Save\tCtrl+S", "New Folder...", "Paste\tCtrl+V", "Install Preset Package..."}},
        {"Live", actions},
        {"Pkg", {"Delete\tDel", "Install Preset Package...", "Build Preset Package..."}},
        {"Pkg/Inner", {"Install Preset Package...", "Build Preset Package..."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        select_folder(c.folder);
        folders->update_actions();
        EXPECT_EQ(enabled(actions, folders), c.on);
    }
    folders->clearSelection();
    folders->update_actions();
    EXPECT_EQ(enabled(actions, folders), QStringList({"Install Preset Package..."}));
}

// A folder inside a package cannot be deleted on its own. The package's top folder asks first,
// with No as the default button, and No keeps every file.
TEST_F(FavoritePanesTest, PackageFoldersGoOnlyAsAWhole)
{
    tcModalAnswer catcher; // the dialogs that are not messages
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    select_folder("Pkg/Inner");
    folders->slot_delete();
    EXPECT_EQ(console.answers.texts(), "Delete Folder / You must delete the entire package at once.");
    EXPECT_TRUE(QFile::exists(fav + "/Pkg/Inner/Deep.qzl"));

    // The package's top folder: asked with No as the default; No keeps everything.
    console.answers.asked.clear();
    console.answers.fallback = tcPrompt::kNo;
    catcher.on_dialog = nullptr;
    select_folder("Pkg");
    folders->slot_delete();
    EXPECT_EQ(console.answers.texts(),
              "Delete Folder / Are you sure you want to delete the selected folder?\n\nThis "
              "is a preset package folder!!!");
    ASSERT_EQ(console.answers.asked.size(), 1u);
    EXPECT_EQ(console.answers.asked[0].default_button, tcPrompt::kNo);
    EXPECT_TRUE(QFile::exists(fav + "/Pkg/Packed.qzl"));

    console.answers.fallback = tcPrompt::kYes;
    select_folder("Pkg");
    // With Yes the folder is removed from disk and from the installed packages, and the selection
    // falls back to the favorites root.
    folders->slot_delete();
    EXPECT_FALSE(QFileInfo::exists(fav + "/Pkg"));
    EXPECT_FALSE(tcPresetContext::installed_packages(console.ctx).is_package("Pkg"));
    EXPECT_EQ(folders->currentItem(), folders->topLevelItem(0));

    // A folder of the same name made later by hand is an ordinary folder.
    QDir(fav).mkdir("Pkg");
    folders->refill();
    select_folder("Pkg");
    EXPECT_EQ(folders->currentItem()->data(0, kKindRole).toInt(), ITEM_FOLDER);
    EXPECT_FALSE(files->action("Save\tCtrl+S") == nullptr);
    files->update_actions();
    EXPECT_TRUE(files->action("Save\tCtrl+S")->isEnabled());
}

// The save dialog is answered with the name c while a is selected. The file c is rewritten with
// the live tweak, its index line stays where it was, and the live preset takes the name c. Rows
// are awaited because the pane refreshes after the save.
TEST_F(FavoritePanesTest, SavingOverAnExistingNameReplacesInPlace)
{
    tcModalAnswer catcher; // the dialogs that are not messages
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    catcher.on_dialog = [&](QWidget* w) {
        auto* ask = qobject_cast<tcPresetSaveDlg*>(w);
        if (!ask)
            return false;
        ask->name_edit()->setText("c");
        ask->OkClicked();
        return true;
    };
    console.ctx.tables->live.set(0)->set_int(kIdFirstTweak + 9, 1, kSourceOperator);
    select_folder("Live");
    select_rows({"a"});
    files->slot_save();
    EXPECT_EQ(console.answers.texts(), "");
    EXPECT_EQ(tcPresetIndex::read(fav + "/Live"), QStringList({"a.qzl", "b.qzl", "c.qzl", "d.qzl", "e.qzl"}));
    tcPresetSummary s;
    SETTINGS set;
    ASSERT_EQ(read_preset(s, set, fav + "/Live/c.qzl"), kPresetSuccess);
    EXPECT_EQ(set.get_int(kIdFirstTweak + 9), 1u);
    EXPECT_EQ(console.ctx.tables->live.summary(0)->name_text(), "c");
    ASSERT_TRUE(wait_for_event([&] { return rows() == QStringList({"a", "b", "c", "d", "e"}); }));
}

// Each name that would leave Live or hide the file is refused with its own Copy Files message,
// four in all. Snapshotting the parent of the favorites folder shows that the only new entry
// anywhere is Live/Fine Name.qzl.
TEST_F(FavoritePanesTest, NamesFromOutsideStayInsideTheFavorites)
{
    // Presets named by the unit or by another file: a separator, "..", a leading dot.
    tcPresetList list;
    for (const char* name : {"../../escaped", "Sub/inner", ".hidden", "..", "Fine Name"}) {
        tcPresetSummary s;
        s.set_name(name);
        list.append(s, nullptr);
    }
    const QString outside = QFileInfo(fav).absolutePath();
    const QStringList before = everything_below(outside);
    select_folder("Live");
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    folders->paste_presets(list);
    EXPECT_EQ(console.answers.asked.size(), 4u) << console.answers.texts().toStdString();
    for (const auto& box : console.answers.asked)
        EXPECT_EQ(box.title, "Copy Files");
    // The snapshot lists paths relative to the parent folder and in sorted order, so the expected
    // path starts with the favorites folder's own name and the list is sorted again after the
    // addition.
    QStringList want = before;
    want << "favorites/Live/Fine Name.qzl";
    want.sort();
    EXPECT_EQ(everything_below(outside), want);
}

// All three renames are reported in a single Copy Files message that names each stored file. Every
// file reads back under its underscored name with the unit's output gain of -6 dB and is listed in
// the index.
TEST_F(FavoritePanesTest, UnitNamesAFileCannotHoldAreStoredWithUnderscores)
{
    // A unit may name a preset with what the file's header line cannot carry: a line feed, a carriage
    // return, a colon. Each is stored with "_" there and reads back with the unit's values.
    const struct
    {
        const char* unit_name;
        const char* stored;
    } cases[] = {
        {"Line\nFeed", "Line_Feed"}, {"Carriage\rReturn", "Carriage_Return"}, {"Colon:Name", "Colon_Name"}};
    tcPresetList list;
    SETTINGS set;
    set.set_value(kIdOutputGain, -6.0f, kSourceFile);
    for (const auto& c : cases) {
        tcPresetSummary s;
        s.set_name(c.unit_name);
        list.append(s, &set);
    }
    select_folder("Live");
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    folders->paste_presets(list);
    ASSERT_EQ(console.answers.asked.size(), 1u) << console.answers.texts().toStdString();
    EXPECT_EQ(console.answers.asked[0].title, "Copy Files");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_TRUE(console.answers.asked[0].text.contains(c.stored))
            << console.answers.texts().toStdString();
        tcPresetSummary back;
        SETTINGS values;
        ASSERT_EQ(read_preset(back, values, fav + "/Live/" + c.stored + ".qzl"), kPresetSuccess);
        EXPECT_EQ(back.name_text(), c.stored);
        EXPECT_FLOAT_EQ(values.get_value(kIdOutputGain), -6.0f);
        EXPECT_TRUE(tcPresetIndex::read(fav + "/Live").contains(QString(c.stored) + ".qzl"));
    }
}

// The index link is planted before tcSimplePresetWidget first fills the tree. The dialog is then
// rebuilt so that it, too, starts with the link in place. Afterwards the target keeps its bytes,
// the index is a regular file again, and it lists all five presets.
TEST_F(FavoritePanesTest, AnIndexLinkIsReplacedNeverWrittenThrough)
{
    // A link named like a folder's index, planted before the preset tree is first filled (start-up), and
    // again before a click that rewrites the index: the link's target keeps its bytes.
    QTemporaryDir outside;
    const QString target = outside.filePath("target.txt");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me\n");
    }
    const QString index = tcPresetIndex::path_of(fav + "/Live");
    ASSERT_TRUE(QFile::remove(index));
    ASSERT_TRUE(QFile::link(target, index));

    QWidget host;
    tcSimplePresetWidget tree(console.ctx, &host, 0, 0, 200, 150); // fills the tree as at start-up
    dialog = std::make_unique<CPresetsDlg>(console.ctx, false);
    folders = static_cast<tcPDlgFavFoldersBox*>(dialog->folders_pane());
    files = static_cast<tcPDlgFavFilesBox*>(dialog->files_pane());
    select_folder("Live");
    EXPECT_EQ(read_preset_bytes(target), "keep me\n");
    EXPECT_FALSE(QFileInfo(index).isSymLink());
    EXPECT_EQ(tcPresetIndex::read(fav + "/Live").size(), 5);

    // A second link is planted before a paste, which rewrites the index. Again the target is left
    // alone and the new line goes into a real file.
    ASSERT_TRUE(QFile::remove(index));
    ASSERT_TRUE(QFile::link(target, index));
    tcPresetList list;
    tcPresetSummary s;
    s.set_name("Pasted");
    list.append(s, nullptr);
    folders->paste_presets(list);
    EXPECT_EQ(read_preset_bytes(target), "keep me\n");
    EXPECT_FALSE(QFileInfo(index).isSymLink());
    EXPECT_TRUE(tcPresetIndex::read(fav + "/Live").contains("Pasted.qzl"));
}

// a is rewritten with SG flag 12 and tweak 2 at 9, and broken is listed in the index although it
// holds no preset.
TEST_F(FavoritePanesTest, ViewDiffPrintAndSgFlagsReadEachSelectedFile)
{
    // "a" is a GUI Lite preset with a moved tweak; "broken" is not a preset file.
    {
        SETTINGS set;
        set.set_int(kIdFirstTweak + 2, 9, kSourceFile);
        tcPresetSummary s;
        s.set_name("a");
        s.sg_flag = 12;
        ASSERT_EQ(write_preset(s, set, fav + "/Live/a.qzl"), 0);
        QFile broken(fav + "/Live/broken.qzl");
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a preset");
        tcPresetIndex::add(fav + "/Live", "broken.qzl");
    }
    tcPresetSummary unused;
    SETTINGS unused_set;
    // The expected error text is taken from read_preset's own result, so it matches whatever
    // reason the reader gives for broken.
    const QString broken_reason =
        preset_result_text(read_preset(unused, unused_set, fav + "/Live/broken.qzl"));

    // The show hooks record each call instead of opening a window, so view, diff and print can be
    // checked by the arguments they receive.
    QStringList seen;
    QVector<tcSgFlagRow> flags;
    tcPresetShow show;
    show.view = [&](const tcSettings&, const tcPresetSummary& s, QWidget*) {
        seen << "view " + s.name_qstring();
    };
    show.diff = [&](const tcSettings&, const tcPresetSummary&, const QString& la, const tcSettings&,
                    const tcPresetSummary& sb, const QString& lb,
                    QWidget*) { seen << "diff " + la + "/" + lb + " " + sb.name_qstring(); };
    show.print = [&](const tcSettings&, const tcPresetSummary&, const QString& title, QWidget*) {
        seen << "print " + title;
    };
    show.sg_flags = [&](const QVector<tcSgFlagRow>& rows, QWidget*) { flags = rows; };
    files->set_show(show);

    select_folder("");
    select_folder("Live");
    select_rows({"a", "broken", "c"});
    console.answers.fallback = tcPrompt::kYes;
    console.answers.asked.clear();
    files->slot_view();
    files->slot_diff();
    files->slot_print();
    // Each command handles a and c in selection order and reports broken once. That gives three
    // identical error messages for the three commands, and none of them stops before c.
    EXPECT_EQ(seen, QStringList({"view a", "view c", "diff Current/Favorite a", "diff Current/Favorite c",
                                 "print /favorites/Live/a.qzl", "print /favorites/Live/c.qzl"}));
    const QString taking = "Error / Error taking preset:\n" + fav + "/Live/broken.qzl\n" + broken_reason;
    EXPECT_EQ(console.answers.texts(), QStringList({taking, taking, taking}).join(" | "));

    // The SG flag view leaves the unreadable file out silently.
    console.answers.asked.clear();
    files->slot_sg_view();
    EXPECT_EQ(console.answers.texts(), "");
    ASSERT_EQ(flags.size(), 2);
    EXPECT_EQ(flags[0].label, "a");
    EXPECT_EQ(flags[0].sg_flag, 12);
    EXPECT_EQ(flags[1].label, "c");

    // Clearing tags the readable files as factory presets with their tweaks back at the middle.
    files->slot_sg_clear();
    EXPECT_EQ(console.answers.texts(),
              "Preset SG Flag Clear / Are you sure you want to tag the selected presets as factory "
              "presets? | Error / Error reading preset:\n" +
                  fav + "/Live/broken.qzl\n" + broken_reason);
    tcPresetSummary s;
    SETTINGS set;
    ASSERT_EQ(read_preset(s, set, fav + "/Live/a.qzl"), kPresetSuccess);
    EXPECT_EQ(s.sg_flag, kSgFactory);
    EXPECT_EQ(set.get_int(kIdFirstTweak + 2), 5u);
}

// Each command runs twice: once on a row whose file was renamed after the rows were filled, and
// once on c cut two bytes short. Either way it must report "File Cannot Be Read" and show nothing,
// put nothing on the clipboard, leave the live preset's value, name and dirty bit alone, and
// refill the rows from disk.
TEST_F(FavoritePanesTest, FilesThatCannotBeReadInFullAreNeverTakenShownOrCopied)
{
    tcPresetShow show;
    int shown = 0;
    show.view = [&](const tcSettings&, const tcPresetSummary&, QWidget*) { ++shown; };
    show.diff = [&](const tcSettings&, const tcPresetSummary&, const QString&, const tcSettings&,
                    const tcPresetSummary&, const QString&, QWidget*) { ++shown; };
    show.print = [&](const tcSettings&, const tcPresetSummary&, const QString&, QWidget*) { ++shown; };
    files->set_show(show);
    tcLiveSettings& live = console.ctx.tables->live;
    live.set(0)->set_value(0x0102, -3.5f, kSourceUnit);
    const QString live_name = live.summary(0)->name_qstring();
    const QString gone = fav + "/Live/Gone.qzl";
    const QString cut = fav + "/Live/c.qzl";
    const QByteArray whole_c = read_preset_bytes(cut);
    struct Case
    {
        const char* what;
        void (tcPDlgFavFilesBox::*command)();
        const char* heading;
    };
    const Case cases[] = {
        {"take", &tcPDlgFavFilesBox::slot_take, "Error taking preset:"},
        {"view", &tcPDlgFavFilesBox::slot_view, "Error taking preset:"},
        {"diff", &tcPDlgFavFilesBox::slot_diff, "Error taking preset:"},
        {"print", &tcPDlgFavFilesBox::slot_print, "Error taking preset:"},
        {"copy", &tcPDlgFavFilesBox::slot_copy, "Error copying preset:"},
    };
    for (const Case& c : cases) {
        for (const bool vanished : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (vanished ? ": file gone" : ": file cut"));
            // A row whose file is renamed away behind the pane's back, or a file that ends inside a record.
            add_preset("Live", "Gone");
            select_folder("");
            select_folder("Live");
            if (vanished) {
                ASSERT_TRUE(QFile::rename(gone, fav + "/Live/Moved.qzl"));
            } else {
                // Two bytes short makes the file end inside a record, so it opens fine but cannot
                // be read in full.
                ASSERT_TRUE(QFile::resize(cut, whole_c.size() - 2));
            }
            select_rows({vanished ? "Gone" : "c"});
            dialog->clipboard().clear();
            console.answers.fallback = tcPrompt::kOk;
            console.answers.asked.clear();
            (files->*c.command)();
            EXPECT_EQ(console.answers.texts(), QString("Error / ") + c.heading + "\n" +
                                                   (vanished ? gone : cut) + "\nFile Cannot Be Read");
            EXPECT_EQ(shown, 0);
            EXPECT_EQ(dialog->clipboard().count(), 0);
            EXPECT_EQ(live.set(0)->get_value(0x0102), -3.5f);
            EXPECT_EQ(live.summary(0)->name_qstring(), live_name);
            EXPECT_FALSE(console.ctx.tables->map_dirty.test(0, 0x0102));
            // The rows show the disk again: the stale row is gone, the moved file is there.
            EXPECT_EQ(rows().contains("Gone"), !vanished);
            EXPECT_EQ(rows().contains("Moved"), vanished);
            QFile::remove(fav + "/Live/Moved.qzl");
            // The full bytes of c are written back so the next pass starts from an intact file.
            ASSERT_TRUE(write_bytes_to_file(cut, whole_c));
        }
    }
}

// make_stale first renames Live2 back to Live. On the first pass no Live2 exists, and that result
// is not checked. It then selects Live/Sub, renames Live away on disk and creates a top-level Sub
// holding keep.qzl. Every folder command must then report a tree error instead of acting on that
// Sub.
TEST_F(FavoritePanesTest, FolderOperationsRefuseAFolderThatIsNoLongerWhereTheTreeSays)
{
    QDir(fav).mkpath("Live/Sub");
    SETTINGS set;
    tcPresetSummary preset;
    preset.set_name("Pasted");
    // The tree shows Live/Sub; then Live is renamed on disk and a folder named Sub appears at the top,
    // where a walk that carried on after the failed step would arrive.
    const auto make_stale = [&] {
        QDir(fav).rename("Live2", "Live");
        folders->refill();
        select_folder("Live/Sub");
        ASSERT_TRUE(QDir(fav).rename("Live", "Live2"));
        QDir(fav).mkpath("Sub");
        ASSERT_TRUE(write_bytes_to_file(fav + "/Sub/keep.qzl", "keep"));
    };
    // The package path lies outside the favorites tree, so checking that it does not exist shows
    // no package was built.
    const QString package = QDir(console.root()).filePath("out.pkg");
    struct Case
    {
        const char* what;
        std::function<void()> act;
        const char* title;
    };
    const Case cases[] = {
        {"delete", [&] { folders->slot_delete(); }, "Delete Folder"},
        {"rename", [&] { folders->slot_rename(); }, "Rename Folder"},
        {"new folder", [&] { folders->slot_new_folder(); }, "New Folder"},
        {"save", [&] { folders->slot_save(); }, "Save preset"},
        {"paste",
         [&] {
             dialog->clipboard().clear();
             dialog->clipboard().append(preset, &set);
             folders->slot_paste();
         },
         "Copy Files"},
        {"drop",
         [&] {
             dialog->register_drag(files, {fav + "/Top One.qzl"});
             QMimeData data;
             data.setText(tcPDlgListBox::kDragText);
             QTreeWidgetItem* sub = folders->currentItem();
             folders->expandAll();
             folders->scrollToItem(sub);
             // Expanding and scrolling make sure the stale Sub row has a real on-screen rectangle
             // to drop onto.
             send_drag(folders->viewport(), &data, folders->visualItemRect(sub).center(), true);
         },
         "Copy Files"},
        {"build", [&] { folders->slot_build_pkg(); }, "Build Preset Package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        make_stale();
        const QStringList before = everything_below(fav);
        tcModalAnswer catcher; // the dialogs that are not messages
        console.answers.fallback = tcPrompt::kYes;
        console.answers.asked.clear();
        int dialogs = 0;
        // A file picker is given the package path and accepted; any other dialog is rejected. Each
        // one is counted.
        catcher.on_dialog = [&](QWidget* w) {
            ++dialogs;
            if (auto* pick = qobject_cast<QFileDialog*>(w)) {
                pick->selectFile(package);
                static_cast<QDialog*>(pick)->accept();
                return true;
            }
            if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
                return true;
            }
            return false;
        };
        c.act();
        EXPECT_EQ(console.answers.texts(), QString(c.title) + " / Error in tree structure.");
        // Nothing on disk changed, no package was built, and the tree shows the disk again.
        EXPECT_EQ(everything_below(fav), before);
        EXPECT_FALSE(QFile::exists(package));
        // Only building a package is expected to open a dialog, the file picker, and even then
        // nothing is written.
        EXPECT_EQ(dialogs, c.title == QString("Build Preset Package") ? 1 : 0);
        EXPECT_EQ(folders->currentItem(), folders->topLevelItem(0));
        QStringList top;
        for (int i = 0; i < folders->topLevelItem(0)->childCount(); ++i)
            top << folders->topLevelItem(0)->child(i)->text(0);
        // After the refusal the folders pane is refilled from disk, so the root lists Live2, Pkg
        // and the new Sub.
        EXPECT_EQ(top, QStringList({"Live2", "Pkg", "Sub"}));
    }
}

TEST_F(FavoritePanesTest, RenameLeavesEachNameOnceInTheIndexAndIsNeverHalfDone)
{
    select_folder("Live");
    tcModalAnswer catcher; // the dialogs that are not messages
    console.answers.fallback = tcPrompt::kOk;
    console.answers.asked.clear();
    QString typed;
    answer_renames(catcher, typed);
    // "x.qzl" is a stale line: its file is gone. Renaming "b" to "x" leaves one line of it, in b's place.
    tcPresetIndex::write(fav + "/Live", {"a.qzl", "x.qzl", "b.qzl", "c.qzl", "d.qzl", "e.qzl", "x.qzl"});
    typed = "x";
    select_rows({"b"});
    files->slot_rename();
    EXPECT_EQ(console.answers.texts(), "");
    EXPECT_EQ(tcPresetIndex::read(fav + "/Live"), QStringList({"a.qzl", "x.qzl", "c.qzl", "d.qzl", "e.qzl"}));
    select_folder("");
    select_folder("Live");
    EXPECT_EQ(rows(), QStringList({"a", "x", "c", "d", "e"}));

    // A file whose preset cannot be rewritten (cut inside a record) keeps its old name, its row and its
    // line; the operator is told.
    const QByteArray cut = read_preset_bytes(fav + "/Live/c.qzl").chopped(2);
    ASSERT_TRUE(write_bytes_to_file(fav + "/Live/c.qzl", cut));
    typed = "See";
    select_rows({"c"});
    files->slot_rename();
    EXPECT_EQ(console.answers.texts(),
              "Error / Unable to rename file.\n" + fav +
                  "/Live/c.qzl\nThe preset in it cannot be read or written; it keeps its name.");
    EXPECT_EQ(read_preset_bytes(fav + "/Live/c.qzl"), cut);
    EXPECT_FALSE(QFile::exists(fav + "/Live/See.qzl"));
    EXPECT_EQ(tcPresetIndex::read(fav + "/Live"), QStringList({"a.qzl", "x.qzl", "c.qzl", "d.qzl", "e.qzl"}));
    EXPECT_EQ(rows(), QStringList({"a", "x", "c", "d", "e"}));

    // Saving under a name the index holds twice leaves one line, in the first one's place.
    tcPresetIndex::write(fav + "/Live", {"a.qzl", "x.qzl", "c.qzl", "d.qzl", "e.qzl", "a.qzl"});
    catcher.on_dialog = [&](QWidget* w) {
        auto* save = qobject_cast<tcPresetSaveDlg*>(w);
        if (!save)
            return false;
        save->name_edit()->setText("a");
        save->OkClicked();
        return true;
    };
    console.answers.asked.clear();
    folders->slot_save();
    EXPECT_EQ(console.answers.texts(), "");
    EXPECT_EQ(tcPresetIndex::read(fav + "/Live"), QStringList({"a.qzl", "x.qzl", "c.qzl", "d.qzl", "e.qzl"}));
}

// The mounted file system hides what Live held before, so after adding b the pane shows only b.
// fill() leaves a .filler file, which the expected tree after the failed rename includes. The test
// is skipped where no such file system can be mounted.
TEST_F(FavoritePanesTest, RenameOnAFullDiskKeepsTheFileAndNamesIt)
{
    // "Live" becomes a small file system of its own, holding one preset, then filled to the last byte.
    tcTmpfsMount disk(256, fav + "/Live");
    if (!disk.ok())
        GTEST_SKIP() << disk.skip_reason();
    add_preset("Live", "b");
    select_folder("");
    select_folder("Live");
    ASSERT_EQ(rows(), QStringList({"b"}));
    const QByteArray before = read_preset_bytes(fav + "/Live/b.qzl");
    QStringList tree_after = everything_below(fav + "/Live") << ".filler";
    tree_after.sort();
    ASSERT_TRUE(disk.fill());

    tcModalAnswer catcher; // the dialogs that are not messages
    console.answers.fallback = tcPrompt::kOk;
    console.answers.asked.clear();
    const QString typed = "Bravo";
    answer_renames(catcher, typed);
    select_rows({"b"});
    files->slot_rename();
    // The message names the file that keeps its name and then the system's write error for the new
    // file.
    EXPECT_EQ(console.answers.texts(),
              "Error / Unable to rename file.\n" + fav +
                  "/Live/b.qzl\nThe preset in it cannot be read or written; it keeps its "
                  "name.\nCannot write \"" +
                  fav + "/Live/Bravo.qzl\": No space left on device");
    EXPECT_EQ(read_preset_bytes(fav + "/Live/b.qzl"), before);
    EXPECT_EQ(everything_below(fav + "/Live"), tree_after);
    EXPECT_EQ(rows(), QStringList({"b"}));

    // With room again the same rename goes through.
    disk.unfill();
    console.answers.asked.clear();
    select_rows({"b"});
    files->slot_rename();
    EXPECT_EQ(console.answers.texts(), "");
    EXPECT_EQ(everything_below(fav + "/Live"), QStringList({"Bravo.qzl", "sondrel_pset_idx.txt"}));
}
