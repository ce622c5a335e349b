// Skin names as "SKIN"/"name" holds them: a packed skin file of "gl_skins" with its ".skin" ending, or a
// skin folder's name. The chooser offers, the chooser stores and start-up loads by this one rule.
#pragma once

#include <QString>

// The longest skin name stored and loaded.
constexpr int kSkinNameMax = 50;

// A name the console can load from "gl_skins": 1 to kSkinNameMax characters, no path separator, no leading
// dot.
inline bool is_plain_skin_name(const QString& name)
{
    return !name.isEmpty() && name.size() <= kSkinNameMax && !name.startsWith(QLatin1Char('.')) &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
