// A folder tree as the tests compare it: what lies below a folder, as relative paths.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

// Everything below root of the given kinds (files unless told; QDir::AllEntries adds the folders), hidden
// ones included, as paths relative to root in sorted order.
inline QStringList tree_of(const QString& root, QDir::Filters kinds = QDir::Files)
{
    QStringList found;
    QDirIterator it(root, kinds | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}
