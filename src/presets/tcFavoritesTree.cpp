// Favorite folders and files as preset tree items.
#include "presets/tcFavoritesTree.h"

#include "presets/tcPresetIcons.h"
#include "presets/tcPresetKinds.h"
#include "storage/tcPresetIndex.h"

#include <QDir>
#include <QTreeWidget>

namespace {
// An entry is protected when the top-level favorites folder it lies in came from an installed package.
bool is_protected(const QString& path, const tcInstalledPackages& packages)
{
    // An empty result, ".", or one starting with ".." means the path is the favorites folder
    // itself or lies outside it; such a path is never protected.
    const QString relative = QDir(packages.favorites_dir()).relativeFilePath(path);
    if (relative.isEmpty() || relative == "." || relative.startsWith(".."))
        return false;
    // The first path component is the top-level folder; for example, "Pkg/Live/a.qzl" is checked
    // as "Pkg".
    return packages.is_package(relative.section('/', 0, 0));
}

QTreeWidgetItem* new_item(QTreeWidget* tree, QTreeWidgetItem* parent)
{
    return parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
}

QTreeWidgetItem* add_folder_item(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& path,
                                 bool protect)
{
    QTreeWidgetItem* item = new_item(tree, parent);
    item->setText(0, QFileInfo(path).fileName());
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setData(0, kPathRole, path);
    item->setData(0, kKindRole, protect ? ITEM_PKG_FOLDER : ITEM_FOLDER);
    item->setIcon(0, protect ? tcPresetIcons::package_folder() : tcPresetIcons::folder());
    return item;
}

void add_file_item(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& path, bool protect)
{
    QTreeWidgetItem* item = new_item(tree, parent);
    // Everything from the first dot is dropped, so "Live.v2.qzl" is shown as "Live".
    item->setText(0, QFileInfo(path).fileName().section('.', 0, 0));
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setData(0, kPathRole, path);
    item->setData(0, kKindRole, protect ? ITEM_PKG_FILE : ITEM_FILE);
    item->setIcon(0, protect ? tcPresetIcons::pdoc() : tcPresetIcons::doc());
}
} // namespace

void fill_favorites_tree(const QString& dir, QTreeWidget* tree, QTreeWidgetItem* parent, bool with_folders,
                         bool with_files, const tcInstalledPackages& packages)
{
    const QDir d(dir);
    // Only the top-level call with folders clears the tree and adds the root item. Recursive calls
    // pass their folder item as parent and skip this step.
    if (with_folders && !parent) {
        tree->clear();
        // The root itself is never protected.
        parent = add_folder_item(tree, nullptr, d.absolutePath(), false);
    } else if (!with_folders) {
        tree->clear();
        parent = nullptr;
    }
    if (with_folders) {
        const QStringList subdirs =
            d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QString& name : subdirs) {
            const QString path = d.absoluteFilePath(name);
            QTreeWidgetItem* item = add_folder_item(tree, parent, path, is_protected(path, packages));
            // The recursion is depth-first: a folder's subfolders and their contents come before
            // that folder's own files.
            fill_favorites_tree(path, tree, item, with_folders, with_files, packages);
        }
    }
    if (with_files) {
        // The file order is the order tcPresetIndex::list_folder returns.
        for (const QString& name : tcPresetIndex::list_folder(d.absolutePath())) {
            const QString path = d.absoluteFilePath(name);
            add_file_item(tree, parent, path, is_protected(path, packages));
        }
    }
}

void show_favorite_files(QTreeWidget* files, const QString& presets_dir, const QString& folder,
                         const tcInstalledPackages& packages)
{
    fill_favorites_tree(folder, files, nullptr, false, true, packages);
    files->setHeaderLabel(favorites_header_text(presets_dir, folder));
}

QString favorites_header_text(const QString& presets_dir, const QString& folder)
{
    QString rest = folder;
    const QString prefix = QDir(presets_dir).absolutePath() + "/";
    // The prefix is removed only from paths inside the presets folder; any other path is shown
    // whole.
    if (rest.startsWith(prefix, Qt::CaseSensitive))
        rest.remove(0, prefix.size());
    // A 30-character path becomes "..." followed by its last 25 characters, 28 characters in all.
    if (rest.size() > 25)
        rest = "..." + rest.right(25);
    rest.replace('/', '\\');
    return rest;
}
