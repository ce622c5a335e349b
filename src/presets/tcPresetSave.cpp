// Storing the current processor's settings into a unit slot.
#include "presets/tcPresetSave.h"

#include "link/tcApIface.h"
#include "model/tcPresetDirectory.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetDialogHelpers.h"
#include "presets/tcPresetSaveDlg.h"

#include <QMessageBox>

void save_preset_to_unit(tcAppContext& ctx, int slot, const char* name, QWidget* parent)
{
    // The link may have dropped while the save dialog was open.
    if (!tcPresetContext::unit_online(ctx)) {
        report_not_online(parent, "Preset Save");
        return;
    }
    tcPresetDirectory& dir = tcPresetContext::directory(ctx);
    const tcPresetSummary* row = dir.row(slot);
    if (!row)
        return;
    if (row->used && row->lock != kLockNone) {
        QMessageBox::warning(parent, "Save preset", "The destination preset is locked.", QMessageBox::Ok);
        return;
    }
    const int processor = tcPresetContext::current_processor(ctx);
    tcLiveSettings& live = ctx.tables->live;
    tcPresetSummary summary;
    if (live.copy_summary(processor, summary) != 0)
        return;
    summary.set_name(name);
    const SETTINGS& set = *live.set(processor);
    dir.store(slot, summary, set);
    if (tcApIface* link = ctx.link) {
        // A copy: the unit's echo of the rename rewrites the row on the receive thread while we still send.
        const tcPresetSummary stored = *dir.row(slot);
        link->send_preset(static_cast<uint8_t>(slot), set);
        link->send_preset_rename(static_cast<uint8_t>(slot), name);
        link->send_preset_summary(static_cast<uint8_t>(slot), stored);
        link->send_settings_info(static_cast<uint8_t>(processor), stored);
    }
    tcPresetContext::announce_summary_changed(ctx);
}

int propose_save_slot(const tcPresetDirectory& directory)
{
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot)
        if (!directory.row(slot)->used)
            return slot;
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot)
        if (directory.row(slot)->lock == kLockNone)
            return slot;
    return -1;
}

void pset_menu_save(tcAppContext& ctx, QWidget* parent)
{
    const tcPresetDirectory& dir = tcPresetContext::directory(ctx);
    const int slot = propose_save_slot(dir);
    if (slot < 0) {
        QMessageBox::information(
            parent, "Save preset",
            "Unable to save preset. There are no empty unlocked preset entries available.", QMessageBox::Ok);
        return;
    }
    tcPresetSaveDlg dialog(tcPresetSaveDlg::kUnit, slot + 1, &dir, parent);
    if (dialog.exec() == QDialog::Accepted)
        save_preset_to_unit(ctx, dialog.number() - 1, dialog.name(), parent);
}
