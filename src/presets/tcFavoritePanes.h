// The two favorite panes of the preset library dialog (folders above files), made by one function so the
// dialog does not depend on their classes and tests can put panes of their own in their place.
#pragma once

#include <functional>

class tcPDlgListBox;
struct tcAppContext;

struct tcFavoritePanes
{
    tcPDlgListBox* folders = nullptr; // the folder tree; its current folder's files show in `files`
    tcPDlgListBox* files = nullptr;
};

using tcFavoritePanesMaker = std::function<tcFavoritePanes(tcAppContext& ctx, bool online)>;

// The console's favorite panes, created without a parent (the dialog adopts them). Either may be null:
// the dialog then shows what it has.
tcFavoritePanes make_favorite_panes(tcAppContext& ctx, bool online);
