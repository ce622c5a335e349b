// The name rules of the preset library: preset and favorite names, and new favorite folders.
#pragma once

#include <QString>

// True when the name is a valid preset name; reason then reads "Okay", else it says what is wrong.
// The name counts as 8-bit text: 1 to 40 characters, no space first or last, only letters A-Z a-z,
// digits, spaces and "~!@#$%^&()_-+={}[];,".
bool validate_preset_name(const QString& name, QString& reason);

enum class tcFolderNameCheck
{
    kOk,
    kEmpty,  // refused without a message
    kRefused // refused with a message
};
// The new-folder rule: letters, digits, spaces, "#" and "_", no space first or last.
tcFolderNameCheck check_new_folder_name(const QString& name, QString& message);
