// fill_favorites_tree: the favorite folders and preset files on disk as items of a preset tree, and the
// header text of a favorites folder.
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;
class tcInstalledPackages;

// Fills tree with the folder dir: with folders, a root item for dir (when parent is null) and its
// subfolders, recursively; with files, the "*.qzl" files of each folder in index order (files not in the
// index join its end). Without folders the tree is cleared and dir's files go to the top level. Items
// inside an installed package (packages) are protected.
void fill_favorites_tree(const QString& dir, QTreeWidget* tree, QTreeWidgetItem* parent, bool with_folders,
                         bool with_files, const tcInstalledPackages& packages);

// Shows the preset files of folder in the favorite files pane, headed by favorites_header_text.
void show_favorite_files(QTreeWidget* files, const QString& presets_dir, const QString& folder,
                         const tcInstalledPackages& packages);

// The files pane's header for a folder: its path below the presets folder, at most the last 25
// characters after "...", with "\" separators ("favorites", "favorites\Live").
QString favorites_header_text(const QString& presets_dir, const QString& folder);
