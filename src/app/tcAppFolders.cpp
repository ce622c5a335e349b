// Folder tree creation and the "-data" command-line option.
#include "tcAppFolders.h"

#include "base/tcNoFollow.h"

#include <QFile>
#include <QStandardPaths>

namespace {
QDir made(const QDir& parent, const QString& name)
{
    parent.mkpath(name);
    return QDir(parent.absoluteFilePath(name));
}

// A folder of the console's own inside the data folder: a link in its place is removed, never followed.
QDir own(const QDir& parent, const QString& name)
{
    tcNoFollow::make_folder(parent.absoluteFilePath(name));
    return QDir(parent.absoluteFilePath(name));
}
} // namespace

QString data_folder_name(const QStringList& args)
{
    QString name = QStringLiteral("sondrel");
    // The loop stops one short of the end so args[i + 1] always exists: a trailing "-data" with no
    // value is ignored, and a repeated option lets the last win, e.g. {"app", "-data", "lab",
    // "-data", "x"} gives "x".
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("-data"))
            name = args[i + 1];
    }
    return name;
}

QString documents_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

tcAppFolders make_app_folders(const QString& documents, const QString& data_name, const QString& app_dir)
{
    tcAppFolders f;
    f.app = QDir(app_dir);
    // An empty documents string puts the tree under the application folder, e.g. documents "" and
    // app_dir "/opt/c" give "/opt/c/Melkar/<data_name>".
    QDir docs(documents.isEmpty() ? app_dir : documents);
    QDir melkar = made(docs, QStringLiteral("Melkar"));
    f.data = made(melkar, data_name);
    // favorites lives inside presets, so presets is made first; skins sit beside the program,
    // outside the data tree.
    f.maps = own(f.data, QStringLiteral("maps"));
    f.presets = own(f.data, QStringLiteral("presets"));
    f.favorites = own(f.presets, QStringLiteral("favorites"));
    f.skins = made(f.app, QStringLiteral("gl_skins"));
    return f;
}

bool rename_legacy_store(const QDir& working)
{
    QString legacy = working.absoluteFilePath(QStringLiteral("KX9QT.ini"));
    // Answers false when there is no old store or the rename fails, which QFile::rename also does
    // when the new name already exists.
    if (!QFile::exists(legacy))
        return false;
    return QFile::rename(legacy, working.absoluteFilePath(QStringLiteral("Sondrel_zephan.ini")));
}
