// Small file helpers shared by the storage tests.
#pragma once

#include "common/file_tree.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <string>

// Returns the text "<missing>" when the file cannot be opened, so a failed comparison shows why.
inline QByteArray read_bytes_of(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "<missing>";
    return f.readAll();
}

// Creates missing parent folders first. Returns true only when the file opened and every byte was
// written.
inline bool write_bytes_to(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
