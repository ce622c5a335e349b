// Small helpers the preset library's dialogs share: the preset-file error box and centring a dialog.
#pragma once

class QDialog;
class QWidget;

// Fills format (one "%s") with the text of a preset file read result ("Success", "Invalid File Type",
// "Unknown Error") and shows it in a warning box titled "Error".
void report_preset_error(QWidget* parent, const char* format, int result);

// Places the dialog over the middle of its parent (global coordinates, integer halves); size unchanged.
void center_on_parent(QDialog* dialog);
