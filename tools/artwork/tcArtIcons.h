// tcArtIcons: the preset tree icons (15 x 14 pixels, and 30 x 28 at 2x) compiled into the
// application under ":/Resources/": folders, package folders, preset documents and the user.
#pragma once

#include "tcArtCanvas.h"

#include <QStringList>

namespace art {
inline constexpr QSize kIcon(15, 14);

// The icons' base names, in the order they are painted.
QStringList icon_names();
bool paint_icons(tcArtCanvas& canvas);
} // namespace art
