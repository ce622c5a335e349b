// Preset name characters and safe file names.
#include "tcSafeFileName.h"

#include "model/tcPresetSummary.h"

#include <cstring>

bool is_preset_name_char(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0x80)
        return false;
    const char a = static_cast<char>(u);
    // The '\0' test is needed because strchr also finds the string's terminator.
    return a == ' ' || (a >= '0' && a <= '9') || (a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z') ||
           (a != '\0' && std::strchr("~!@#$%^&()_-+={}[];,", a) != nullptr);
}

QString safe_preset_file_base(const QString& name)
{
    // The cut comes before trimming, so the result may be shorter than kPresetNameLength.
    QString out = name.left(kPresetNameLength);
    for (QChar& c : out)
        if (!is_preset_name_char(c))
            c = QChar('_');
    return out.trimmed();
}
