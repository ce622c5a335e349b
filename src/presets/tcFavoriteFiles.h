// File operations of the favorite panes that neither pane owns: storing a preset as a favorite file under a
// name that came from outside, and removing a favorite folder with everything in it.
#pragma once

#include <QString>

class tcSettings;
struct tcPresetSummary;

// The file a preset named `name` becomes in folder: folder/name.qzl when name passes the preset name rule,
// which keeps it a plain name inside the folder (no separator, no "." and so no ".."). Otherwise an empty
// path and the rule's reason.
QString favorite_file_for(const QString& folder, const QString& name, QString* reason);

// Removes the folder's files and, the same way, its subfolders, then the folder. A symbolic link is removed
// as a link and never followed. 0, or -1 when the folder itself could not be removed (what was removed
// stays removed).
int remove_favorite_folder(const QString& folder);
