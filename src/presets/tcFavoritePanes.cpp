// The favorite panes of the preset library dialog: the folder tree above the files of its current folder.
#include "presets/tcFavoritePanes.h"

#include "presets/tcPDlgFavFilesBox.h"
#include "presets/tcPDlgFavFoldersBox.h"

tcFavoritePanes make_favorite_panes(tcAppContext& ctx, bool online)
{
    auto* folders = new tcPDlgFavFoldersBox(nullptr, online, ctx);
    auto* files = new tcPDlgFavFilesBox(nullptr, online, ctx, folders);
    return {folders, files};
}
