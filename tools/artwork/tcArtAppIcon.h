// tcArtAppIcon: the console's application icon for the desktop (menu entry, task bar), painted at the sizes
// of the hicolor icon theme: a console face with three level meters and a tweak knob.
#pragma once

#include <QList>
#include <QString>

namespace art {
// The pixel sizes painted, smallest first.
QList<int> app_icon_sizes();
// Writes FOLDER/NxN/apps/NAME.png for every size (the hicolor theme's layout). False when a file cannot
// be written (the error is printed).
bool paint_app_icons(const QString& folder, const QString& name);
} // namespace art
