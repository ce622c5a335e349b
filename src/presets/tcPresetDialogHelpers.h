// Small helpers the preset library's dialogs share: the preset-file error message, centring a dialog and
// the layout of the one-line name dialogs.
#pragma once

#include <QString>

class QDialog;
class QLineEdit;
class QObject;
class QVBoxLayout;
class tcPrompt;

// A preset file that could not be read: a warning titled "Error" with the heading ("Error taking
// preset:"), the file and the text of the read result ("Invalid File Type", "File Cannot Be Read", ...),
// one to a line.
void report_preset_error(tcPrompt& prompt, QObject* anchor, const QString& heading, const QString& file,
                         int result);

// What every unit command tells when no unit is logged in (the main menu's text), titled by the command.
void report_not_online(tcPrompt& prompt, QObject* anchor, const QString& title);

// Places the dialog over the middle of its parent (global coordinates, integer halves); size unchanged.
void center_on_parent(QDialog* dialog);

// The one-line name dialogs (rename, new folder): "label" and the edit in a row, then OK (the default)
// and Cancel on the right, wired to the dialog's accept() and reject(). Answers the dialog's layout.
QVBoxLayout* add_name_dialog_layout(QDialog* dialog, QLineEdit* edit, const QString& label);
