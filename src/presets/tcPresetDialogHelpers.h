// Small helpers the preset library's dialogs share: the preset-file error box, centring a dialog and the
// layout of the one-line name dialogs.
#pragma once

#include <QMessageBox>

class QDialog;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// A preset file that could not be read: a warning box titled "Error" with the heading ("Error taking
// preset:"), the file and the text of the read result ("Invalid File Type", "File Cannot Be Read", ...),
// one to a line, shown as they stand.
void report_preset_error(QWidget* parent, const QString& heading, const QString& file, int result);

// The box every unit command shows when no unit is logged in (the main menu's text), titled by the command.
void report_not_online(QWidget* parent, const QString& title);

// A message box with an OK button whose text is shown as it stands: a "%", "<" or "&" in an inserted
// path or name is not taken for markup.
void show_plain_message(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text);

// Places the dialog over the middle of its parent (global coordinates, integer halves); size unchanged.
void center_on_parent(QDialog* dialog);

// The one-line name dialogs (rename, new folder): "label" and the edit in a row, then OK (the default)
// and Cancel on the right, wired to the dialog's accept() and reject(). Answers the dialog's layout.
QVBoxLayout* add_name_dialog_layout(QDialog* dialog, QLineEdit* edit, const QString& label);
