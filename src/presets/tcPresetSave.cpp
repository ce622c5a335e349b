// Storing the current processor's settings into a unit slot.
#include "presets/tcPresetSave.h"

#include "core/tcAppContext.h"
#include "core/tcProcessorPresets.h"
#include "model/tcPresetDirectory.h"
#include "presets/tcPresetContext.h"
#include "presets/tcPresetSaveDlg.h"

void save_preset_to_unit(tcAppContext& ctx, int slot, const char* name, QWidget* parent)
{
    // save_to_slot reports both whether the unit was reachable and why a save was refused.
    const tcUnitOpResult r = save_to_slot(ctx, slot, name);
    // Only the not-online case and a locked destination are reported to the user; every other
    // result passes silently.
    if (r.status == tcUnitOpResult::Status::kNotOnline)
        ctx.prompt->inform("Preset Save", tcAppStatus::kNotOnlineText, parent);
    else if (r.refusal == tcUnitOpResult::Refusal::kDestinationLocked)
        ctx.prompt->warn("Save preset", "The destination preset is locked.", parent);
}

// The first pass prefers an unused slot, and the second falls back to any unlocked slot, which
// would be overwritten. For example, with slot 0 used and locked and slot 1 empty, slot 1 is
// proposed. The result is -1 only when every slot is used and locked.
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
        ctx.prompt->inform("Save preset",
                           "Unable to save preset. There are no empty unlocked preset entries available.",
                           parent);
        return;
    }
    // The dialog counts slots from 1, so the proposed slot is shown as slot + 1, and the chosen
    // number is turned back into a slot by subtracting 1.
    tcPresetSaveDlg dialog(*ctx.prompt, tcPresetSaveDlg::kUnit, slot + 1, &dir, parent);
    if (dialog.exec() == QDialog::Accepted)
        save_preset_to_unit(ctx, dialog.number() - 1, dialog.name(), parent);
}
