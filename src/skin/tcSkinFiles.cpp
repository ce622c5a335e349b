// tcSkinFiles: lookup by cleaned absolute path, then the disk.
#include "skin/tcSkinFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The folder is made absolute and cleaned once, so it matches the cleaned paths that find and
// covers compare against.
tcSkinFiles::tcSkinFiles(const QString& folder) : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{}

void tcSkinFiles::add(const QString& name, QByteArray bytes)
{
    // The key is folder + "/" + name with no cleaning, while find cleans its argument, so name
    // must already be a plain relative path for lookups to hit it.
    m_files.insert(m_folder + QLatin1Char('/') + name, std::move(bytes));
}

const QByteArray* tcSkinFiles::find(const QString& path) const
{
    // The returned pointer points into the hash and stays valid only until the hash changes, for
    // example through add.
    auto it = m_files.constFind(QDir::cleanPath(path));
    return it == m_files.constEnd() ? nullptr : &*it;
}

bool tcSkinFiles::covers(const QString& path) const
{
    // The trailing slash keeps a sibling such as "/a/skin2" from counting as below "/a/skin"; the
    // folder path itself is not covered.
    return QDir::cleanPath(path).startsWith(m_folder + QLatin1Char('/'));
}

bool read_skin_file(const tcSkinFiles* files, const QString& path, QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    if (const QByteArray* held = files ? files->find(path) : nullptr) {
        bytes = *held;
        return true;
    }
    // A path below the folder that is not held counts as missing; the disk is not consulted for
    // it.
    if (files && files->covers(path))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return true;
}

bool skin_file_exists(const tcSkinFiles* files, const QString& path)
{
    if (files && files->covers(path))
        return files->find(path) != nullptr;
    return QFileInfo::exists(path);
}
