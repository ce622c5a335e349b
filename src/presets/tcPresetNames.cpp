// Preset and folder name rules.
#include "presets/tcPresetNames.h"

#include "model/tcPresetSummary.h"

#include <cstring>

namespace {
// These are the punctuation characters a preset name may use besides letters, digits and spaces.
constexpr char kExtraChars[] = "~!@#$%^&()_-+={}[];,";

bool is_ascii_alnum(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
} // namespace

bool validate_preset_name(const QString& name, QString& reason)
{
    // Characters outside Latin-1 become '?', which the character rule refuses like any non-ASCII byte.
    const QByteArray text = name.toLatin1();
    // The length is counted in Latin-1 bytes and capped by kPresetNameLength; an empty name is
    // refused too.
    if (text.isEmpty() || text.size() > kPresetNameLength) {
        reason = "Invalid length";
        return false;
    }
    if (text.front() == ' ' || text.back() == ' ') {
        reason = "Can not start or end with a space";
        return false;
    }
    for (char c : text) {
        // The c == 0 test is needed because strchr matches the string's terminating NUL, so a NUL
        // byte in the name would otherwise pass.
        if (c != ' ' && !is_ascii_alnum(c) && (c == 0 || !std::strchr(kExtraChars, c))) {
            reason = QString("There are invalid characters in the name\n") +
                     "Valid characters: " + "A-Z a-z space " + kExtraChars;
            return false;
        }
    }
    reason = "Okay";
    return true;
}

tcFolderNameCheck check_new_folder_name(const QString& name, QString& message)
{
    // The message is cleared first, so both kOk and kEmpty return with an empty message.
    message.clear();
    if (name.isEmpty())
        return tcFolderNameCheck::kEmpty;
    if (name.front() == ' ' || name.back() == ' ') {
        message = "A folder name cannot start or end with a space.";
        return tcFolderNameCheck::kRefused;
    }
    for (QChar q : name) {
        // A non-ASCII character maps to 0, which fails every test below. For example, "Live #2"
        // passes and "Café" is refused.
        const char c = q.unicode() < 0x80 ? static_cast<char>(q.unicode()) : 0;
        if (c != ' ' && c != '#' && c != '_' && !is_ascii_alnum(c)) {
            message = "There are invalid characters in the name.\nUse characters A-Z a-z _ # space";
            return tcFolderNameCheck::kRefused;
        }
    }
    return tcFolderNameCheck::kOk;
}
