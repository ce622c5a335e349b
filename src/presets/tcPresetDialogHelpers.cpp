// The preset error box and dialog centring.
#include "presets/tcPresetDialogHelpers.h"

#include "storage/tcPresetFile.h"

#include <QDialog>
#include <QMessageBox>

void report_preset_error(QWidget* parent, const char* format, int result)
{
    const QString text = QString::asprintf(format, preset_result_text(result));
    QMessageBox::warning(parent, "Error", text, QMessageBox::Ok);
}

void center_on_parent(QDialog* dialog)
{
    QWidget* parent = dialog->parentWidget();
    if (!parent)
        return;
    const QPoint origin = parent->mapToGlobal(QPoint(0, 0));
    // Example: parent at x 100, 400 wide, dialog 241 wide: 100 + 200 - 120 = 180.
    dialog->move(origin.x() + parent->width() / 2 - dialog->width() / 2,
                 origin.y() + parent->height() / 2 - dialog->height() / 2);
}
