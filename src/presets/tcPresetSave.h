// Storing the current processor's settings as a unit preset: the store itself, and the main menu's
// "Save..." command that proposes a slot.
#pragma once

class QString;
class QWidget;
class tcPresetDirectory;
struct tcAppContext;

// Stores the current processor's live settings into unit slot (0 .. 79) under name: refused with "The
// destination preset is locked." when the slot is used and locked; with no unit logged in it says "You
// must be online ..." and sends nothing. Does not wait for the unit. Messages are parented to parent.
void save_preset_to_unit(tcAppContext& ctx, int slot, const char* name, QWidget* parent);

// The slot "Save..." proposes: the first unused slot, else the first unlocked one, else -1.
int propose_save_slot(const tcPresetDirectory& directory);

// The main menu's "Save..." once the console is known to be on line: proposes a slot, asks with the save
// dialog (parented to parent) and stores on OK.
void pset_menu_save(tcAppContext& ctx, QWidget* parent);
