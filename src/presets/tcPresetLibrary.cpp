// Opening the preset library for the main window.
#include "presets/tcPresetLibrary.h"

#include "presets/CPresetsDlg.h"
#include "presets/tcPDlgArcBox.h"

void run_preset_library(tcAppContext& ctx, bool online, QWidget* parent,
                        const std::function<void()>& on_ptree_change)
{
    // The dialog lives on the stack for exactly one exec(). Using it as the connection's context
    // ends the callback's connection when the dialog is destroyed.
    CPresetsDlg dialog(ctx, online, parent);
    if (on_ptree_change)
        QObject::connect(&dialog, &CPresetsDlg::sig_ptree_change, &dialog, on_ptree_change);
    dialog.exec();
}

void run_factory_preset_install(tcAppContext& ctx, bool online, QWidget* parent)
{
    CPresetsDlg dialog(ctx, online, parent);
    // exec() is never called, so the dialog is never shown; it is destroyed when this function
    // returns.
    dialog.arc_pane()->slot_install_factory_pkg();
}
