// Shared by the storage fuzz targets: one private temporary folder per process and a file writer.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

inline const QTemporaryDir& fuzz_dir()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString fuzz_write(const char* name, const uint8_t* data, size_t size)
{
    QString path = fuzz_dir().filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}
