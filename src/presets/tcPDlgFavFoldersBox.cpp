// The favorite folders pane.
#include "presets/tcPDlgFavFoldersBox.h"

#include "base/tcNoFollow.h"
#include "core/tcAppContext.h"
#include "link/tcApIface.h"
#include "model/tcPresetList.h"
#include "presets/CPresetRenameDlg.h"
#include "presets/CPresetsDlg.h"
#include "presets/PresetsNewFolderDlg.h"
#include "presets/tcFavoriteFiles.h"
#include "presets/tcFavoritesTree.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetDialogHelpers.h"
#include "presets/tcPresetIcons.h"
#include "presets/tcPresetKinds.h"
#include "presets/tcPresetSaveDlg.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"
#include "storage/tcPresetPackage.h"

#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>

namespace {
// One place for the pane's information boxes, all going through the app's prompt and anchored to
// the object passed in.
void inform(tcAppContext& ctx, QObject* anchor, const QString& title, const QString& text)
{
    ctx.prompt->inform(title, text, anchor);
}
} // namespace

// The tree is filled before the menu is built, so update_actions at the end already sees the top
// folder selected.
tcPDlgFavFoldersBox::tcPDlgFavFoldersBox(QWidget* parent, bool online, tcAppContext& ctx)
    : tcPDlgListBox(parent, online), m_ctx(ctx)
{
    setMinimumSize(0, 50);
    setAcceptDrops(true);
    setProperty("showDropIndicator", true);
    setDragEnabled(true);
    setColumnCount(1);
    setHeaderLabels({"favorite preset folders"});
    refill();

    QMenu* menu = context_menu();
    m_save = menu->addAction("Save\tCtrl+S", this, &tcPDlgFavFoldersBox::slot_save);
    m_save->setShortcut(QKeySequence("Ctrl+S"));
    m_new_folder = menu->addAction("New Folder...", this, &tcPDlgFavFoldersBox::slot_new_folder);
    menu->addSeparator();
    m_paste = menu->addAction("Paste\tCtrl+V", this, &tcPDlgFavFoldersBox::slot_paste);
    m_paste->setShortcut(QKeySequence("Ctrl+V"));
    m_delete = menu->addAction("Delete\tDel", this, &tcPDlgFavFoldersBox::slot_delete);
    m_delete->setShortcut(QKeySequence(Qt::Key_Delete));
    m_rename = menu->addAction("Rename...", this, &tcPDlgFavFoldersBox::slot_rename);
    menu->addSeparator();
    m_install = menu->addAction("Install Preset Package...", this, &tcPDlgFavFoldersBox::slot_install_pkg);
    m_build = menu->addAction("Build Preset Package...", this, &tcPDlgFavFoldersBox::slot_build_pkg);
    update_actions();
}

// Looks only in the context menu and compares the whole text, shortcut label included, so "Paste"
// alone finds nothing; a name not there gives nullptr.
QAction* tcPDlgFavFoldersBox::action(const char* name) const
{
    for (QAction* a : context_menu()->actions())
        if (a->text() == name)
            return a;
    return nullptr;
}

// Rebuilds the tree from the favorites folder and the installed packages, then selects, makes
// current and opens the top item; the current item is what the files pane reads as the folder to
// show.
void tcPDlgFavFoldersBox::refill()
{
    fill_favorites_tree(m_ctx.folders.favorites.absolutePath(), this, nullptr, true, false,
                        tcPresetContext::installed_packages(m_ctx));
    if (QTreeWidgetItem* top = topLevelItem(0)) {
        top->setSelected(true);
        setCurrentItem(top);
        top->setExpanded(true);
    }
}

void tcPDlgFavFoldersBox::fill_menu_bar(QMenuBar* bar)
{
    QMenu* file = bar->addMenu("&File");
    file->addAction(m_save);
    file->addAction(m_new_folder);
    file->addSeparator();
    file->addAction(m_install);
    file->addAction(m_build);
    QMenu* edit = bar->addMenu("&Edit");
    edit->addAction(m_paste);
    edit->addSeparator();
    edit->addAction(m_delete);
    edit->addAction(m_rename);
}

// Gives the one selected item, or null when none or several are selected, so a multiple selection
// disables the folder commands.
QTreeWidgetItem* tcPDlgFavFoldersBox::selected_item() const
{
    const QList<QTreeWidgetItem*> items = selectedItems();
    return items.size() == 1 ? items.first() : nullptr;
}

// Protection comes from the kind stored under kKindRole, not from the folder's name or place.
bool tcPDlgFavFoldersBox::selected_is_protected() const
{
    QTreeWidgetItem* item = selected_item();
    return item && is_protected_kind(item->data(0, kKindRole).toInt());
}

bool tcPDlgFavFoldersBox::clipboard_filled() const
{
    return dialog() && dialog()->clipboard().count() > 0;
}

// The top item is the favorites folder itself: it takes new folders, saves and pastes but cannot
// be deleted, renamed or packed. A protected item is package content; only a package's own folder,
// directly under the top, may be deleted, while its subfolders allow nothing but Build. Install
// needs no selection.
void tcPDlgFavFoldersBox::update_actions()
{
    QTreeWidgetItem* item = selected_item();
    const bool top = item && !item->parent();
    const bool prot = item && is_protected_kind(item->data(0, kKindRole).toInt());
    const bool package_top = prot && item->parent() && !item->parent()->parent();
    const bool plain = item && !prot;
    m_new_folder->setEnabled(plain);
    m_save->setEnabled(plain);
    m_paste->setEnabled(plain && clipboard_filled());
    m_delete->setEnabled((plain && !top) || package_top);
    m_rename->setEnabled(plain && !top);
    m_install->setEnabled(true);
    m_build->setEnabled(item && !top);
}

// Rebuilds the item's disk path from the names on its way up, root excluded: an item B under A
// gives favorites/A/B. Each step must be a plain name, not a link, and an existing folder, and the
// end must match the path the item was filled with; any mismatch gives an empty string.
QString tcPDlgFavFoldersBox::folder_dir(const QTreeWidgetItem* item) const
{
    QStringList names;
    for (const QTreeWidgetItem* i = item; i && i->parent(); i = i->parent())
        names.prepend(i->text(0));
    QDir dir(m_ctx.folders.favorites.absolutePath());
    for (const QString& name : names) {
        // A step that no longer leads anywhere ends the walk: carrying on from where it stopped would reach
        // another folder.
        if (!tcPresetIndex::is_plain_name(name) || tcNoFollow::is_link(dir.filePath(name)) || !dir.cd(name))
            return {};
    }
    // The walk must end on the folder the item was filled from.
    const QString path = dir.absolutePath();
    if (!dir.exists() || QDir::cleanPath(item->data(0, kPathRole).toString()) != QDir::cleanPath(path))
        return {};
    return path;
}

// An empty result is reported, and the tree is refilled and announced; callers return at once,
// since the tree they took item from has been refilled.
QString tcPDlgFavFoldersBox::locate(const QTreeWidgetItem* item, const QString& title)
{
    QString dir = folder_dir(item);
    if (dir.isEmpty()) {
        inform(m_ctx, this, title, "Error in tree structure.");
        refill();
        emit sig_ptree_change();
    }
    return dir;
}

// Folders carry no presets of their own, so a copy or drag from this pane yields an empty list.
void tcPDlgFavFoldersBox::load_presets(const QStringList&, tcPresetList& out)
{
    out.clear();
}

// Copy has nothing to take from a folder.
void tcPDlgFavFoldersBox::slot_copy()
{}

void tcPDlgFavFoldersBox::slot_paste()
{
    if (dialog())
        paste_presets(dialog()->clipboard());
}

// The folder is located before the name is asked and again after; the new item is added in place
// with its kind and path, not by a refill. currentItemChanged is emitted even on Cancel, so
// whatever listens reloads the selected folder.
void tcPDlgFavFoldersBox::slot_new_folder()
{
    QTreeWidgetItem* item = selected_item();
    if (!item) {
        inform(m_ctx, this, "New Folder", "Please select a location in the tree to create the new folder.");
        return;
    }
    if (locate(item, "New Folder").isEmpty())
        return;
    PresetsNewFolderDlg ask(*m_ctx.prompt, this);
    if (ask.exec() == QDialog::Accepted) {
        const QString name = ask.folder_name();
        // The disk may have changed while the dialog was open.
        const QString where = locate(item, "New Folder");
        if (where.isEmpty())
            return;
        QDir dir(where);
        if (!tcPresetIndex::is_plain_name(name) || !dir.mkdir(name)) {
            inform(m_ctx, this, "New Folder", "Unable to create new folder");
            return;
        }
        auto* child = new QTreeWidgetItem(item, {name});
        child->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        child->setData(0, kKindRole, ITEM_FOLDER);
        child->setData(0, kPathRole, dir.absoluteFilePath(name));
        child->setIcon(0, tcPresetIcons::folder());
        item->setExpanded(true);
        item->setSelected(false);
        child->setSelected(true);
        setCurrentItem(child);
        scrollToItem(child);
        item = child;
    }
    emit currentItemChanged(item, nullptr);
    emit sig_ptree_change();
}

// Writes the live settings of the current processor as a new favorite in the selected folder,
// under the typed name, with used set to 1. Protection and the folder are checked again after the
// dialog. Only a successful write adds the index entry and goes on to update the live summary and
// the link.
void tcPDlgFavFoldersBox::slot_save()
{
    QTreeWidgetItem* item = selected_item();
    if (!item || locate(item, "Save preset").isEmpty())
        return;
    tcPresetSaveDlg ask(*m_ctx.prompt, tcPresetSaveDlg::kFavorites, 1, &tcPresetContext::directory(m_ctx),
                        this);
    if (ask.exec() == QDialog::Accepted) {
        if (selected_is_protected()) {
            inform(m_ctx, this, "Copy Files", "You can not copy presets to a protected folder.");
            return;
        }
        const QString dir = locate(item, "Save preset");
        if (dir.isEmpty())
            return;
        const int processor = tcPresetContext::current_processor(m_ctx);
        tcLiveSettings& live = m_ctx.tables->live;
        tcPresetSummary summary;
        live.copy_summary(processor, summary);
        summary.set_name(ask.name());
        summary.used = 1;
        QString reason;
        // favorite_file_for turns the typed name into a file in dir, or gives an empty path and a
        // reason; the error text shows the intended name with ".qzl" in either case.
        const QString path = favorite_file_for(dir, QString::fromLatin1(ask.name()), &reason);
        QString error;
        if (path.isEmpty() || write_preset(summary, *live.set(processor), path, &error) != 0) {
            m_ctx.prompt->warn("Error",
                               "Unable to write the preset file:\n" + dir + "/" +
                                   QString::fromLatin1(ask.name()) + ".qzl\n" +
                                   (path.isEmpty() ? reason : error),
                               this);
        } else {
            tcPresetIndex::add(dir, QFileInfo(path).fileName());
            // The checksum and SG map signals fire only when update_summary returns 0.
            if (live.update_summary(processor, summary) == 0) {
                emit m_ctx.tables->hub.sig_crc_check();
                emit m_ctx.tables->hub.sig_sgmap_version_update(processor, summary.sg_flag);
            }
            // The unit hears of the new name only while a link exists.
            if (m_ctx.link)
                m_ctx.link->send_settings_info(static_cast<uint8_t>(processor), summary);
        }
    }
    emit currentItemChanged(item, item);
    emit sig_ptree_change();
}

// Stores each preset of list as a file in the selected folder, in list order, marked used. A
// preset that cannot be named or written is reported and skipped while the others go on, and the
// names changed for storage are listed together at the end.
void tcPDlgFavFoldersBox::paste_presets(tcPresetList& list)
{
    QTreeWidgetItem* item = selected_item();
    if (list.count() == 0 || !item)
        return;
    if (selected_is_protected()) {
        inform(m_ctx, this, "Copy Files", "You can not copy presets to a protected folder.");
        return;
    }
    const QString dir = locate(item, "Copy Files");
    if (dir.isEmpty())
        return;
    QStringList renamed;
    for (tcPresetListItem* p = list.head(); p; p = p->next) {
        // A unit's name may hold what a preset file cannot (a line break, ":"): it is stored with "_" there.
        tcPresetSummary summary = p->summary;
        summary.used = 1;
        const bool changed = preset_name_needs_change(summary);
        if (changed)
            summary.set_name(storable_preset_name(QByteArray(summary.name_text().c_str())).constData());
        // A name from the unit or from another file becomes a file name only through the name rule.
        QString reason;
        const QString path = favorite_file_for(dir, summary.name_qstring(), &reason);
        if (path.isEmpty()) {
            inform(m_ctx, this, "Copy Files",
                   "The preset \"" + summary.name_qstring() + "\" cannot become a file name:\n" + reason);
            continue;
        }
        QString error;
        // A preset counts as stored only once both its file and its index entry are written;
        // either failure is reported with the error of the step that failed.
        if (write_preset(summary, *p->settings, path, &error) != 0 ||
            tcPresetIndex::add(dir, QFileInfo(path).fileName(), &error) != 0) {
            inform(m_ctx, this, "Copy Files", "Unable to write the preset file:\n" + error);
            continue;
        }
        if (changed)
            renamed << summary.name_qstring();
    }
    if (!renamed.isEmpty())
        inform(m_ctx, this, "Copy Files", QString(kPresetNamesChangedText) + renamed.join('\n'));
    emit currentItemChanged(item, item);
    emit sig_ptree_change();
}

// Refuses the top folder and anything inside a package; a package's own folder may go after a
// stronger question. The folder is located before and after the question, and only that path is
// removed; any failure of remove_favorite_folder is reported as a folder that is not empty.
void tcPDlgFavFoldersBox::slot_delete()
{
    QTreeWidgetItem* item = selected_item();
    if (!item) {
        inform(m_ctx, this, "Delete Folder", "Please select a folder to delete.");
        return;
    }
    if (!item->parent()) {
        inform(m_ctx, this, "Delete Folder", "Cannot delete the root folder.");
        return;
    }
    const bool prot = is_protected_kind(item->data(0, kKindRole).toInt());
    const bool package_top = prot && !item->parent()->parent();
    if (prot && !package_top) {
        inform(m_ctx, this, "Delete Folder", "You must delete the entire package at once.");
        return;
    }
    if (locate(item, "Delete Folder").isEmpty())
        return;
    QString question = "Are you sure you want to delete the selected folder?";
    if (package_top)
        question += "\n\nThis is a preset package folder!!!";
    // A package folder goes only when the operator insists: No is what Enter gives.
    if (!m_ctx.prompt->confirm("Delete Folder", question, !package_top, this))
        return;
    const QString name = item->text(0);
    // Only the folder the item stands for is deleted, found again after the question.
    const QString folder = locate(item, "Delete Folder");
    if (folder.isEmpty())
        return;
    if (remove_favorite_folder(folder) != 0) {
        inform(m_ctx, this, "Delete Folder", "Cannot delete the folder, it is not empty.");
        return;
    }
    if (package_top) {
        tcInstalledPackages packages = tcPresetContext::installed_packages(m_ctx);
        // A deleted package folder is also dropped, by its shown name, from the installed
        // packages.
        packages.remove(name);
    }
    refill();
    emit sig_ptree_change();
}

// The top folder and package folders cannot be renamed; an empty or cancelled name changes
// nothing. The folder is renamed inside its parent on disk, from the item's shown name to the new
// one, and the tree is refilled only on success; the change signal fires either way.
void tcPDlgFavFoldersBox::slot_rename()
{
    QTreeWidgetItem* item = selected_item();
    if (!item) {
        inform(m_ctx, this, "Rename Folder", "Please select a folder to rename.");
        return;
    }
    if (!item->parent()) {
        inform(m_ctx, this, "Rename Folder", "Cannot rename the root folder.");
        return;
    }
    if (is_protected_kind(item->data(0, kKindRole).toInt()))
        return; // a package keeps its names; the action is disabled there
    if (locate(item, "Rename Folder").isEmpty())
        return;
    CPresetRenameDlg ask(*m_ctx.prompt, CPresetRenameDlg::kFavoriteFolder, this);
    ask.set_name(item->text(0));
    if (ask.exec() != QDialog::Accepted || ask.name().isEmpty())
        return;
    const QString folder = locate(item, "Rename Folder");
    if (folder.isEmpty())
        return;
    QDir parent = QFileInfo(folder).dir();
    // The rename dialog's name rule admits no separator and no ".", so the folder stays where it is.
    if (!tcPresetIndex::is_plain_name(ask.name()) || !parent.rename(item->text(0), ask.name()))
        inform(m_ctx, this, "Rename Folder", "Access error renaming the folder.");
    else
        refill();
    emit sig_ptree_change();
}

// The file dialog hangs off the dialog when there is one. The top item is located first, so a tree
// out of step with the disk is caught before anything is installed; install messages come through
// inform, and the tree is refilled whatever the result.
void tcPDlgFavFoldersBox::slot_install_pkg()
{
    const QString path =
        QFileDialog::getOpenFileName(dialog() ? static_cast<QWidget*>(dialog()) : this,
                                     "Install Preset Package", QString(), "Preset Packages (*.pkg)");
    // A package goes into the favorites folder, which the top-level item stands for.
    if (path.isEmpty() || !topLevelItem(0) || locate(topLevelItem(0), "Install Preset Package").isEmpty())
        return;
    tcInstalledPackages packages = tcPresetContext::installed_packages(m_ctx);
    auto message = [this](const QString& title, const QString& text) { inform(m_ctx, this, title, text); };
    if (install_package(path, m_ctx.folders.favorites.absolutePath(), &packages, message) != 0)
        inform(m_ctx, this, "Error", "Unable to install preset package");
    refill();
    emit sig_ptree_change();
}

// The top folder cannot be packed. The default file name is the folder's shown name plus ".pkg";
// the folder is located only after the file dialog, and a failed locate ends the command with its
// own error box.
void tcPDlgFavFoldersBox::slot_build_pkg()
{
    QTreeWidgetItem* item = selected_item();
    if (!item || !item->parent())
        return;
    const QString path = QFileDialog::getSaveFileName(dialog() ? static_cast<QWidget*>(dialog()) : this,
                                                      "Build Preset Package", item->text(0) + ".pkg",
                                                      "Preset Packages (*.pkg)");
    if (path.isEmpty())
        return;
    const QString folder = locate(item, "Build Preset Package");
    QString error;
    if (!folder.isEmpty() && build_package(folder, path, &error) != 0)
        inform(m_ctx, this, "Error", "Unable to build preset package.\n" + error);
}
