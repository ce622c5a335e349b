// The preset error box and dialog centring.
#include "presets/tcPresetDialogHelpers.h"

#include "presets/tcCenterOnParent.h"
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
    center_dialog_on_parent(dialog);
}
