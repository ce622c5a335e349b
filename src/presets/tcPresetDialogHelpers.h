// Small helpers the preset library's dialogs share: the preset-file error box, centring a dialog and the
// layout of the one-line name dialogs.
#pragma once

#include <QMessageBox>

class QDialog;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// Fills format (one "%s") with the text of a preset file read result ("Success", "Invalid File Type",
// "Unknown Error") and shows it in a warning box titled "Error".
void report_preset_error(QWidget* parent, const char* format, int result);

// A message box with an OK button whose text is shown as it stands: a "%", "<" or "&" in an inserted
// path or name is not taken for markup.
void show_plain_message(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text);

// Places the dialog over the middle of its parent (global coordinates, integer halves); size unchanged.
void center_on_parent(QDialog* dialog);

// The one-line name dialogs (rename, new folder): "label" and the edit in a row, then OK (the default)
// and Cancel on the right, wired to the dialog's accept() and reject(). Answers the dialog's layout.
QVBoxLayout* add_name_dialog_layout(QDialog* dialog, QLineEdit* edit, const QString& label);
