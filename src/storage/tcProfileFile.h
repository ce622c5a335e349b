// Classic INI profile file: "[section]" lines and "key=value" lines, names matched without regard to case.
#pragma once

#include <QByteArray>
#include <QString>

namespace tcProfileFile {
// Answers whether the key was found; the value is trimmed and, when quoted, unquoted.
bool read(const QString& path, const char* section, const char* key, QByteArray* value);
// Replaces the key's value or adds it (adding the section at the end when missing), rewriting the file as
// a whole (tcWholeFile): 0, or -1 with *error naming the file and the reason (the old file is kept).
int write(const QString& path, const char* section, const char* key, const QByteArray& value, QString* error);
} // namespace tcProfileFile
