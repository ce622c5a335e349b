// Preset index file and installed package list.
#include "tcPresetIndex.h"

#include "tcConfigStore.h"

#include "base/tcNoFollow.h"
#include "base/tcWholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// A preset file of the folder itself: a link (to a file anywhere) is never shown, so never rewritten.
bool is_own_file(const QString& path)
{
    const QFileInfo f(path);
    return f.isFile() && !f.isSymLink();
}
} // namespace

bool tcPresetIndex::is_plain_name(const QString& name)
{
    return !name.isEmpty() && !name.startsWith('.') && !name.contains('/') && !name.contains('\\');
}

QString tcPresetIndex::path_of(const QString& folder)
{
    return QDir(folder).filePath(kFileName);
}

QStringList tcPresetIndex::read(const QString& folder)
{
    QStringList names;
    // A link or anything but a plain file in the index's place reads as no index (and the next write
    // replaces it): a link is never read through, a FIFO never blocks the console.
    QByteArray bytes;
    if (tcNoFollow::read_regular(path_of(folder), &bytes, nullptr) != 0)
        return names;
    for (QByteArray line : bytes.split('\n')) {
        while (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names << QString::fromLocal8Bit(line);
    }
    return names;
}

int tcPresetIndex::write(const QString& folder, const QStringList& names, QString* error)
{
    QByteArray text;
    for (const QString& name : names)
        text += name.toLocal8Bit() + '\n';
    // A link in the index's place is removed and logged; the whole-file write would replace it anyway.
    tcNoFollow::remove_link(path_of(folder));
    return write_whole_file(path_of(folder), text, error);
}

int tcPresetIndex::remove(const QString& folder, const QString& name, QString* error)
{
    QStringList names = read(folder);
    if (names.removeAll(name) == 0)
        return 0;
    return write(folder, names, error);
}

int tcPresetIndex::rename(const QString& folder, const QString& old_name, const QString& new_name,
                          QString* error)
{
    QStringList names = read(folder);
    qsizetype i = names.indexOf(old_name);
    if (i < 0 || old_name == new_name)
        return 0;
    names[i] = new_name;
    // A line the new name already had (its file gone, or the index edited by hand) would show the file
    // twice; the renamed file keeps the old name's place.
    for (qsizetype j = names.size() - 1; j >= 0; --j)
        if (j != i && names[j] == new_name)
            names.removeAt(j);
    return write(folder, names, error);
}

int tcPresetIndex::add(const QString& folder, const QString& name, QString* error)
{
    QStringList names = read(folder);
    const qsizetype first = names.indexOf(name);
    if (first < 0) {
        names << name;
    } else if (names.count(name) > 1) {
        for (qsizetype j = names.size() - 1; j > first; --j)
            if (names[j] == name)
                names.removeAt(j);
    } else {
        return 0;
    }
    return write(folder, names, error);
}

int tcPresetIndex::move_up(const QString& folder, const QString& name, QString* error)
{
    QStringList names = read(folder);
    qsizetype i = names.indexOf(name);
    if (i <= 0)
        return 0;
    names.swapItemsAt(i, i - 1);
    return write(folder, names, error);
}

int tcPresetIndex::move_down(const QString& folder, const QString& name, QString* error)
{
    QStringList names = read(folder);
    qsizetype i = names.indexOf(name);
    if (i < 0 || i + 1 >= names.size())
        return 0;
    names.swapItemsAt(i, i + 1);
    return write(folder, names, error);
}

QStringList tcPresetIndex::list_folder(const QString& folder, int* write_rc)
{
    QDir dir(folder);
    const QStringList lines = read(folder);
    // A name holds one line: later lines of a name (an index written before that rule) are dropped.
    QStringList index = lines;
    index.removeDuplicates();
    QStringList shown;
    for (const QString& name : index) {
        // A missing file is not shown, but its line stays in the index. An index may come from a package:
        // a line that is not a plain file name of this folder is never shown, so it cannot reach outside.
        if (is_plain_name(name) && is_own_file(dir.filePath(name)))
            shown << name;
    }
    QStringList added;
    const QStringList files =
        dir.entryList({"*.qzl"}, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files) {
        if (!index.contains(name)) {
            shown << name;
            added << name;
        }
    }
    int rc = 0;
    if (!added.isEmpty() || index.size() != lines.size())
        rc = write(folder, index + added);
    if (write_rc)
        *write_rc = rc;
    return shown;
}

tcInstalledPackages::tcInstalledPackages(tcConfigStore* store, const QString& favorites_dir)
    : m_store(store), m_favorites_dir(favorites_dir)
{}

QStringList tcInstalledPackages::split(const QString& text)
{
    return text.split(';', Qt::SkipEmptyParts);
}

QString tcInstalledPackages::added(const QString& text, const QString& name)
{
    if (split(text).contains(name))
        return text;
    return text.isEmpty() ? name : text + ";" + name;
}

QString tcInstalledPackages::removed(const QString& text, const QString& name)
{
    QStringList names = split(text);
    names.removeAll(name);
    return names.join(';');
}

QStringList tcInstalledPackages::names() const
{
    return m_store ? split(m_store->get_string(kSection, kKey, "")) : QStringList();
}

bool tcInstalledPackages::is_package(const QString& name) const
{
    return names().contains(name);
}

bool tcInstalledPackages::is_package_folder(const QString& folder) const
{
    QDir favorites(QDir(m_favorites_dir).absolutePath());
    QString wanted = QDir::cleanPath(QDir(folder).absolutePath());
    for (const QString& name : names())
        if (QDir::cleanPath(favorites.filePath(name)) == wanted)
            return true;
    return false;
}

void tcInstalledPackages::add(const QString& name)
{
    if (!m_store)
        return;
    QString text = m_store->get_string(kSection, kKey, "");
    if (split(text).contains(name))
        return;
    m_store->set_string(kSection, kKey, added(text, name));
}

void tcInstalledPackages::remove(const QString& name)
{
    if (!m_store)
        return;
    m_store->set_string(kSection, kKey, removed(m_store->get_string(kSection, kKey, ""), name));
}
