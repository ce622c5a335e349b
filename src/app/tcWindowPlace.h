// tcWindowPlace: the main window's position between starts, kept in the application store ("WINDOW"/"x" and
// "WINDOW"/"y") and brought back on a screen that is there.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

class QWidget;
class tcConfigStore;

// Where a window of the given size goes: at the stored position when it lies wholly within one of the
// screens' areas; pushed inside the screen it overlaps most when it hangs over an edge; centred on the
// primary screen when it overlaps none (the screen it was on is gone). A window larger than its screen keeps
// its top left corner on it.
QPoint visible_position(QPoint stored, QSize size, const QList<QRect>& screens, const QRect& primary);

// Moves the window to its stored position, made visible as above; false (the window stays) when none is
// stored.
bool restore_window_position(QWidget& window, const tcConfigStore& store);
// Writes the window's position into the store when it moved (written to disk with the store).
void store_window_position(const QWidget& window, tcConfigStore& store);
