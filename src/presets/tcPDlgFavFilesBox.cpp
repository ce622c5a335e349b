// The favorite files pane.
#include "presets/tcPDlgFavFilesBox.h"

#include "core/tcAppContext.h"
#include "model/tcPresetCompare.h"
#include "model/tcPresetList.h"
#include "presets/CPresetRenameDlg.h"
#include "presets/CPresetsDlg.h"
#include "presets/tcFavoritesTree.h"
#include "presets/tcPDlgFavFoldersBox.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetDialogHelpers.h"
#include "presets/tcPresetKinds.h"
#include "presets/tcPresetTake.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

namespace {
// Reads the absolute file path kept under kPathRole in column 0; the file commands locate a preset
// file by this path rather than by the row's shown text.
QString path_of(const QTreeWidgetItem* row)
{
    return row->data(0, kPathRole).toString();
}
} // namespace

// m_factory is read once here, so the SGUI Flags menus follow the factory mode as it was when the
// pane was built. m_show starts from default_preset_show and can be replaced later through
// set_show.
tcPDlgFavFilesBox::tcPDlgFavFilesBox(QWidget* parent, bool online, tcAppContext& ctx,
                                     tcPDlgFavFoldersBox* folders)
    : tcPDlgListBox(parent, online), m_ctx(ctx), m_folders(folders), m_show(default_preset_show(ctx)),
      m_factory(tcPresetContext::factory_mode_now(ctx))
{
    setMinimumSize(100, 50);
    setAcceptDrops(true);
    setProperty("showDropIndicator", true);
    setDragEnabled(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(1);
    setRootIsDecorated(false);
    // Lists the favorites folder itself until the folders pane says otherwise, and selects the
    // first row so that update_actions at the end already enables the commands that need a
    // selection.
    show_folder(m_ctx.folders.favorites.absolutePath());
    if (QTreeWidgetItem* first = topLevelItem(0))
        first->setSelected(true);

    QMenu* menu = context_menu();
    // Adds one action wired to a slot of this pane; an empty key sets no shortcut, and the text
    // after the tab is the shortcut label the menu shows.
    auto add = [&](QMenu* to, const char* text, void (tcPDlgFavFilesBox::*slot)(),
                   const QKeySequence& key = {}) {
        QAction* a = to->addAction(text, this, slot);
        a->setShortcut(key);
        return a;
    };
    m_save = add(menu, "Save\tCtrl+S", &tcPDlgFavFilesBox::slot_save, QKeySequence("Ctrl+S"));
    m_take = add(menu, "Take\tCtrl+T", &tcPDlgFavFilesBox::slot_take, QKeySequence("Ctrl+T"));
    menu->addSeparator();
    m_copy = add(menu, "Copy\tCtrl+C", &tcPDlgFavFilesBox::slot_copy, QKeySequence("Ctrl+C"));
    m_paste = add(menu, "Paste\tCtrl+V", &tcPDlgFavFilesBox::slot_paste, QKeySequence("Ctrl+V"));
    m_delete = add(menu, "Delete\tDel", &tcPDlgFavFilesBox::slot_delete, QKeySequence(Qt::Key_Delete));
    m_rename = add(menu, "Rename...", &tcPDlgFavFilesBox::slot_rename);
    menu->addSeparator();
    m_sort_up = add(menu, "Sort Up\tCtrl+U", &tcPDlgFavFilesBox::slot_sort_up, QKeySequence("Ctrl+U"));
    m_sort_dn = add(menu, "Sort Down\tCtrl+D", &tcPDlgFavFilesBox::slot_sort_dn, QKeySequence("Ctrl+D"));
    menu->addSeparator();
    QMenu* view = menu->addMenu("View");
    m_view = add(view, "Settings...", &tcPDlgFavFilesBox::slot_view);
    m_diff = add(view, "Diff...", &tcPDlgFavFilesBox::slot_diff);
    view->addSeparator();
    m_print = add(view, "Print...", &tcPDlgFavFilesBox::slot_print);
    // Outside factory mode the two SG actions are still created, parented to the pane, so action()
    // and update_actions, which use every action pointer without checks, never meet a null
    // pointer.
    if (m_factory) {
        menu->addSeparator();
        QMenu* flags = menu->addMenu("SGUI Flags");
        m_sg_view = add(flags, "View...", &tcPDlgFavFilesBox::slot_sg_view);
        m_sg_clear = add(flags, "Clear...", &tcPDlgFavFilesBox::slot_sg_clear);
    } else {
        // Outside factory mode no menu shows them.
        m_sg_view = new QAction("View...", this);
        m_sg_clear = new QAction("Clear...", this);
    }
    update_actions();
}

// Finds an action by its exact text, shortcut label included: "Save\tCtrl+S" finds the save
// action, while "Save" alone gives nullptr.
QAction* tcPDlgFavFilesBox::action(const char* text) const
{
    for (QAction* a : {m_save, m_take, m_copy, m_paste, m_delete, m_rename, m_sort_up, m_sort_dn, m_view,
                       m_diff, m_print, m_sg_view, m_sg_clear})
        if (a->text() == text)
            return a;
    return nullptr;
}

// Adds the very actions of the context menu, so a command enabled or disabled by update_actions
// changes in both places at once; the SGUI Flags menu appears only in factory mode.
void tcPDlgFavFilesBox::fill_menu_bar(QMenuBar* bar)
{
    QMenu* file = bar->addMenu("&File");
    file->addAction(m_save);
    file->addAction(m_take);
    QMenu* edit = bar->addMenu("&Edit");
    edit->addAction(m_copy);
    edit->addAction(m_paste);
    edit->addSeparator();
    edit->addAction(m_delete);
    edit->addAction(m_rename);
    edit->addSeparator();
    edit->addAction(m_sort_up);
    edit->addAction(m_sort_dn);
    QMenu* view = bar->addMenu("&View");
    view->addAction(m_view);
    view->addAction(m_diff);
    view->addSeparator();
    view->addAction(m_print);
    if (m_factory) {
        QMenu* flags = bar->addMenu("&SGUI Flags");
        flags->addAction(m_sg_view);
        flags->addAction(m_sg_clear);
    }
}

QList<QTreeWidgetItem*> tcPDlgFavFilesBox::selected_rows() const
{
    return selectedItems();
}

// True only when the folders pane exists and its single selected folder is of a protected kind;
// with no folders pane, or with several folders selected, nothing counts as protected.
bool tcPDlgFavFilesBox::is_protected() const
{
    return m_folders && m_folders->selected_is_protected();
}

// Enables each command from the selection, the protection of the shown folder and the shared
// clipboard. Sort Up needs the first row unselected and Sort Down the last: with three rows and
// rows one and three selected, both sorts are off. Take needs exactly one row, Save only an
// unprotected folder, and the view commands any selection.
void tcPDlgFavFilesBox::update_actions()
{
    const QList<QTreeWidgetItem*> rows = selected_rows();
    const bool any = !rows.isEmpty();
    const bool prot = is_protected();
    // The clipboard belongs to the dialog and is shared by the panes, so Paste stays off when the
    // pane sits in no dialog.
    const bool clip = dialog() && dialog()->clipboard().count() > 0;
    const int count = topLevelItemCount();
    const bool first_selected = count > 0 && topLevelItem(0)->isSelected();
    const bool last_selected = count > 0 && topLevelItem(count - 1)->isSelected();
    m_save->setEnabled(!prot);
    m_take->setEnabled(rows.size() == 1);
    m_copy->setEnabled(any);
    m_paste->setEnabled(clip && !prot);
    m_delete->setEnabled(any && !prot);
    m_rename->setEnabled(any && !prot);
    m_sort_up->setEnabled(any && !prot && !first_selected);
    m_sort_dn->setEnabled(any && !prot && !last_selected);
    for (QAction* a : {m_print, m_view, m_diff, m_sg_view})
        a->setEnabled(any);
    m_sg_clear->setEnabled(any && !prot);
}

// The presets folder and the installed packages go along with the folder to show; the rows it
// fills carry the paths that path_of reads.
void tcPDlgFavFilesBox::show_folder(const QString& folder)
{
    show_favorite_files(this, m_ctx.folders.presets.absolutePath(), folder,
                        tcPresetContext::installed_packages(m_ctx));
}

void tcPDlgFavFilesBox::selection_keys(QStringList& keys)
{
    keys.clear();
    for (QTreeWidgetItem* row : selected_rows())
        keys << path_of(row);
}

// Clears out first, then reads each key's file whole and appends its summary and settings in key
// order. A file that cannot be read gets the error box naming it and is skipped, so out may hold
// fewer presets than keys; the rows are refreshed once, after the loop.
void tcPDlgFavFilesBox::load_presets(const QStringList& keys, tcPresetList& out)
{
    out.clear();
    bool stale = false;
    for (const QString& path : keys) {
        tcPresetSummary summary;
        SETTINGS set;
        const int rc = read_complete_preset(summary, set, path);
        if (rc != kPresetSuccess) {
            report_preset_error(*m_ctx.prompt, this, "Error copying preset:", path, rc);
            stale = true;
            continue;
        }
        out.append(summary, &set);
    }
    if (stale)
        refresh();
}

QString tcPDlgFavFilesBox::shown_folder() const
{
    const QTreeWidgetItem* current = m_folders ? m_folders->currentItem() : nullptr;
    return current ? current->data(0, kPathRole).toString() : m_ctx.folders.favorites.absolutePath();
}

// The selection is taken as paths before the refill, so rows still listed after it are selected
// again and a row whose file has gone simply drops out.
void tcPDlgFavFilesBox::refresh()
{
    const QStringList selected = selected_paths();
    show_folder(shown_folder());
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setSelected(selected.contains(path_of(topLevelItem(i))));
    update_actions();
}

// Pasting stores files, which the folders pane does into its selected folder; with no folders
// pane, paste does nothing.
void tcPDlgFavFilesBox::paste_presets(tcPresetList& list)
{
    if (m_folders)
        m_folders->paste_presets(list);
}

void tcPDlgFavFilesBox::slot_save()
{
    if (m_folders)
        m_folders->slot_save();
}

// Acts only on exactly one row; when take_preset_file returns false the rows are refilled so they
// match the disk again.
void tcPDlgFavFilesBox::slot_take()
{
    const QList<QTreeWidgetItem*> rows = selected_rows();
    if (rows.size() == 1 && !take_preset_file(m_ctx, path_of(rows.first()), this))
        refresh();
}

// The dialog's clipboard is replaced, not added to, since load_presets clears it before reading
// the selected files.
void tcPDlgFavFilesBox::slot_copy()
{
    if (!dialog())
        return;
    QStringList keys;
    selection_keys(keys);
    load_presets(keys, dialog()->clipboard());
}

void tcPDlgFavFilesBox::slot_paste()
{
    if (dialog())
        paste_presets(dialog()->clipboard());
}

// Takes focus while a drag moves over the pane and accepts every proposed action, wherever the
// pointer is.
void tcPDlgFavFilesBox::dragMoveEvent(QDragMoveEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    event->acceptProposedAction();
}

// take_drag hands back the pane the drag came from and fills keys with its selection; that pane
// reads its own files, so a drag from the folders pane brings nothing, as its load_presets yields
// an empty list.
void tcPDlgFavFilesBox::dropEvent(QDropEvent* event)
{
    // The presets go to the folder selected in the folders pane, whatever row lies under the pointer.
    if (dialog()) {
        QStringList keys;
        if (tcPDlgListBox* source = dialog()->take_drag(keys)) {
            tcPresetList list;
            source->load_presets(keys, list);
            paste_presets(list);
        }
    }
    event->acceptProposedAction();
}

// Asks once for all selected rows, listing each shown name, then removes each file. A row goes
// only once its file is gone; an index entry that cannot be removed is reported but the row still
// goes, since the file no longer exists. The change signal fires even when nothing was removed.
void tcPDlgFavFilesBox::slot_delete()
{
    const QList<QTreeWidgetItem*> rows = selected_rows();
    if (rows.isEmpty())
        return;
    QString text = "Are you sure you wish to delete the presets?\n";
    for (QTreeWidgetItem* row : rows)
        text += "    " + row->text(0) + "\n";
    if (!m_ctx.prompt->confirm("Delete presets", text, false, this))
        return;
    for (QTreeWidgetItem* row : rows) {
        const QFileInfo file(path_of(row));
        if (!QFile::remove(file.absoluteFilePath()))
            continue; // the row and its index entry stay
        QString error;
        if (tcPresetIndex::remove(file.absolutePath(), file.fileName(), &error) != 0)
            m_ctx.prompt->warn("Error", error, this);
        delete row;
    }
    emit sig_ptree_change();
}

// One rename dialog is reused for every selected row in selection order; Cancel skips that row
// only. The new file name is the typed name plus ".qzl": "Lead" becomes "Lead.qzl" in the same
// folder.
void tcPDlgFavFilesBox::slot_rename()
{
    const QList<QTreeWidgetItem*> rows = selected_rows();
    CPresetRenameDlg ask(*m_ctx.prompt, CPresetRenameDlg::kFavoriteFile, this);
    for (QTreeWidgetItem* row : rows) {
        ask.set_name(row->text(0));
        if (ask.exec() != QDialog::Accepted)
            continue;
        const QFileInfo old_file(path_of(row));
        const QString new_name = ask.name() + ".qzl";
        // The rename dialog's name rule keeps the new name a plain file name of the same folder.
        if (!tcPresetIndex::is_plain_name(new_name))
            continue;
        const QString new_path = old_file.dir().filePath(new_name);
        // An existing file is never overwritten: the row is left as it is and the next row is
        // asked.
        if (QFileInfo::exists(new_path)) {
            m_ctx.prompt->critical("Error", "A file with that name already exists.", this);
            continue;
        }
        // The preset is written whole under its new name before the old file goes: on a full disk the old
        // file stays as it was, and the operator is told which file could not be written and why.
        QString error;
        if (rename_preset_file(old_file.absoluteFilePath(), ask.name().toLatin1().constData(), &error,
                               new_path) != 0) {
            m_ctx.prompt->critical("Error",
                                   "Unable to rename file.\n" + old_file.absoluteFilePath() +
                                       "\nThe preset in it cannot be read or written; it keeps its name." +
                                       (error.isEmpty() ? QString() : "\n" + error),
                                   this);
            continue;
        }
        // The row takes its new name and path only after the file was written; an index entry that
        // cannot be renamed is reported, but the row keeps the new name, as the file on disk has
        // it.
        row->setText(0, ask.name());
        row->setData(0, kPathRole, new_path);
        if (tcPresetIndex::rename(old_file.absolutePath(), old_file.fileName(), new_name, &error) != 0)
            m_ctx.prompt->warn("Error", error, this);
    }
    emit sig_ptree_change();
}

// Moves index entries one at a time in selection order, reversed for Sort Down. With A and B
// selected top to bottom above C, Sort Down moves B first (A, C, B) then A (C, A, B), so the pair
// goes down as a block; unreversed, A would only swap with B. The first failure stops the
// remaining moves.
void tcPDlgFavFilesBox::sort(int direction)
{
    QList<QTreeWidgetItem*> rows = selected_rows();
    if (direction > 0)
        std::reverse(rows.begin(), rows.end());
    QStringList texts;
    for (QTreeWidgetItem* row : rows) {
        const QFileInfo file(path_of(row));
        texts << row->text(0);
        QString error;
        const int rc = direction < 0 ? tcPresetIndex::move_up(file.absolutePath(), file.fileName(), &error)
                                     : tcPresetIndex::move_down(file.absolutePath(), file.fileName(), &error);
        if (rc != 0) {
            m_ctx.prompt->warn("Error", error, this);
            break;
        }
    }
    // The order shown comes from the folder's index, so the rows are refilled; moved rows are
    // reselected by shown text, so every row sharing a moved row's text is selected too.
    show_folder(shown_folder());
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setSelected(texts.contains(topLevelItem(i)->text(0)));
    update_actions();
}

void tcPDlgFavFilesBox::slot_sort_up()
{
    sort(-1);
}

void tcPDlgFavFilesBox::slot_sort_dn()
{
    sort(+1);
}

QStringList tcPDlgFavFilesBox::selected_paths() const
{
    QStringList paths;
    for (const QTreeWidgetItem* row : selected_rows())
        paths << path_of(row);
    return paths;
}

// visit receives path, settings and summary; a failure is reported with the "taking" title
// whichever command called, view, diff or print alike.
void tcPDlgFavFilesBox::for_each_selected_preset(const PresetVisit& visit)
{
    // Paths, not rows: a box or dialog shown on the way runs events that may refill the rows.
    bool stale = false;
    for (const QString& path : selected_paths()) {
        tcPresetSummary summary;
        SETTINGS set;
        const int rc = read_complete_preset(summary, set, path);
        if (rc != kPresetSuccess) {
            report_preset_error(*m_ctx.prompt, this, "Error taking preset:", path, rc);
            stale = true;
        } else {
            visit(path, set, summary);
        }
    }
    if (stale)
        refresh();
}

// Nothing happens without a view hook in m_show; otherwise each readable selected preset is shown
// in turn.
void tcPDlgFavFilesBox::slot_view()
{
    if (!m_show.view)
        return;
    for_each_selected_preset([this](const QString&, const tcSettings& set, const tcPresetSummary& summary) {
        m_show.view(set, summary, this);
    });
}

// The processor is fixed before the loop; its live settings are read again for every preset and
// compared as "Current" against the file as "Favorite".
void tcPDlgFavFilesBox::slot_diff()
{
    if (!m_show.diff)
        return;
    const int processor = tcPresetContext::current_processor(m_ctx);
    for_each_selected_preset([&](const QString&, const tcSettings& set, const tcPresetSummary& summary) {
        const SETTINGS& live = *m_ctx.tables->live.set(processor);
        m_show.diff(live, summary_of_settings(live), "Current", set, summary, "Favorite", parentWidget());
    });
}

void tcPDlgFavFilesBox::slot_print()
{
    if (!m_show.print)
        return;
    // The title drops the presets folder from the front of the path: with presets folder /p and
    // path /p/Live/a.qzl it is /Live/a.qzl, and a path outside the presets folder is used whole.
    const QString presets = m_ctx.folders.presets.absolutePath();
    for_each_selected_preset([&](const QString& path, const tcSettings& set, const tcPresetSummary& summary) {
        // The title is the path below the presets folder, beginning with "/".
        const QString title = path.startsWith(presets) ? path.mid(presets.size()) : path;
        m_show.print(set, summary, title, parentWidget());
    });
}

// Collects the shown name and SG flag of each selected row whose file reads whole; a row that
// fails is left out with no error box and no refresh. The hook, if set, gets the list even when it
// is empty.
void tcPDlgFavFilesBox::slot_sg_view()
{
    QVector<tcSgFlagRow> flags;
    for (QTreeWidgetItem* row : selected_rows()) {
        tcPresetSummary summary;
        SETTINGS set;
        if (read_complete_preset(summary, set, path_of(row)) == kPresetSuccess)
            flags.push_back({row->text(0), summary.sg_flag});
    }
    if (m_show.sg_flags)
        m_show.sg_flags(flags, this);
}

// After confirmation, each selected file is read, loses its operator tweaks, gets the factory SG
// flag and is written back to the same path. A read failure is reported and refreshes the rows at
// the end; a write failure is reported and the remaining files still go on.
void tcPDlgFavFilesBox::slot_sg_clear()
{
    if (!m_ctx.prompt->confirm("Preset SG Flag Clear",
                               "Are you sure you want to tag the selected presets as factory presets?", true,
                               this))
        return;
    bool stale = false;
    for (const QString& path : selected_paths()) {
        tcPresetSummary summary;
        SETTINGS set;
        const int rc = read_complete_preset(summary, set, path);
        if (rc != kPresetSuccess) {
            report_preset_error(*m_ctx.prompt, this, "Error reading preset:", path, rc);
            stale = true;
            continue;
        }
        set.reset_tweaks(kSourceOperator);
        summary.sg_flag = kSgFactory;
        QString error;
        if (write_preset(summary, set, path, &error) != 0)
            m_ctx.prompt->warn("Error", "Unable to write the preset file:\n" + error, this);
    }
    if (stale)
        refresh();
}
