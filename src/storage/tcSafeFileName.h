// The characters a preset name may hold, and file names made from names that come from outside (the
// unit's preset names): such a name becomes a file name only through these rules.
#pragma once

#include <QString>

// A space, a digit, A to Z, a to z or one of "~!@#$%^&()_-+={}[];,". No path separator, no full stop.
bool is_preset_name_char(QChar c);

// The name with every character outside the preset name set replaced by "_", leading and trailing
// spaces removed and cut to 40 characters; it can hold neither a separator nor "." (so no ".." and no
// hidden name). May be empty.
QString safe_preset_file_base(const QString& name);
