// The favorite panes of the preset library dialog: none yet, so the dialog shows the processor pane alone.
#include "presets/tcFavoritePanes.h"

tcFavoritePanes make_favorite_panes(tcAppContext&, bool)
{
    return {};
}
