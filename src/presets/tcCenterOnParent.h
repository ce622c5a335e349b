// Places a dialog over its parent: left edge = parent's global left + parent width / 2 - own width / 2
// (integer halves), top likewise; the size stays.
#pragma once

#include <QWidget>

inline void center_dialog_on_parent(QWidget* dialog)
{
    QWidget* parent = dialog->parentWidget();
    if (!parent)
        return;
    const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
    dialog->move(origin.x() + parent->width() / 2 - dialog->width() / 2,
                 origin.y() + parent->height() / 2 - dialog->height() / 2);
}
