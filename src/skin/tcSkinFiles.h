// tcSkinFiles: the files of a packed skin held in memory, by absolute path below the folder the skin is
// loaded from, so a packed skin loads without being written out. Below that folder only the held files
// exist (whatever a folder of that name on disk holds is never read); other paths are read from disk.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class tcSkinFiles
{
public:
    // folder: the absolute path the skin's files are taken to lie in.
    explicit tcSkinFiles(const QString& folder);

    void add(const QString& name, QByteArray bytes);
    const QString& folder() const { return m_folder; }
    int count() const { return int(m_files.size()); }
    // The held file of this path, or null.
    const QByteArray* find(const QString& path) const;
    // True when path lies below the folder.
    bool covers(const QString& path) const;

private:
    QString m_folder;
    QHash<QString, QByteArray> m_files;
};

// The bytes of path: held in memory when files holds it, read from disk otherwise. False when neither.
bool read_skin_file(const tcSkinFiles* files, const QString& path, QByteArray& bytes);
bool skin_file_exists(const tcSkinFiles* files, const QString& path);
