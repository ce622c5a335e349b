// Favorite file names and folder removal.
#include "presets/tcFavoriteFiles.h"

#include "presets/tcPresetNames.h"
#include "storage/tcPresetIndex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString favorite_file_for(const QString& folder, const QString& name, QString* reason)
{
    QString why;
    // The extension is added before the plain-name check, so the check sees the complete file
    // name.
    const QString file = name + ".qzl";
    // If only the plain-name check fails, why is still empty, so the reason passed back is empty.
    if (!validate_preset_name(name, why) || !tcPresetIndex::is_plain_name(file)) {
        if (reason)
            *reason = why;
        return {};
    }
    return QDir(folder).filePath(file);
}

int remove_favorite_folder(const QString& folder)
{
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& e : entries) {
        // A symbolic link to a folder goes to QFile::remove, which deletes the link and never
        // enters the folder it points to.
        if (e.isDir() && !e.isSymLink())
            remove_favorite_folder(e.absoluteFilePath());
        else
            QFile::remove(e.absoluteFilePath());
    }
    const QString name = dir.dirName();
    // Failures to remove entries are ignored; only the final rmdir decides the result. The QDir
    // moves to the parent first because a folder is removed by name from its parent.
    return dir.cdUp() && dir.rmdir(name) ? 0 : -1;
}
