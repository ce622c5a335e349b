// Folder tree creation, the place the console runs from, and the "-data" command-line option.
#include "core/tcAppFolders.h"

#include "base/tcBuildInfo.h"
#include "base/tcNoFollow.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace {
// mkpath's result is not checked, so the returned folder names the path whether or not it could be
// made; mkpath also makes any missing parents.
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

tcAppPlace locate_app(const QString& programs_dir, const QString& working_dir)
{
    // The resources folder is looked for beside the programs' folder, and its canonical path is
    // taken (PREFIX/bin/../share/sondrel gives PREFIX/share/sondrel). An empty programs folder is
    // refused first, because a QDir of an empty path is the current directory.
    const QFileInfo installed(QDir(programs_dir).filePath(QString::fromLatin1(kResourcesFromPrograms)));
    if (!programs_dir.isEmpty() && installed.isDir())
        return {installed.canonicalFilePath(), QDir(programs_dir).absolutePath(), true};
    // Staged, resources and programs are the same absolute working directory.
    const QString app = QDir(working_dir).absolutePath();
    return {app, app, false};
}

QList<QDir> tcAppFolders::skin_roots() const
{
    // Staged, shared_skins is the same folder as skins, so it is listed only once.
    if (!installed)
        return {skins};
    return {skins, shared_skins};
}

QString data_folder_name(const QStringList& args)
{
    QString name = QStringLiteral("sondrel");
    // The i + 1 < size test skips a "-data" in last place, and each later pair overwrites an
    // earlier one: {"-data","a","-data","b"} gives "b", and {"-data"} gives "sondrel".
    for (int i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("-data"))
            name = args[i + 1];
    }
    return name;
}

QString data_name_refusal(const QString& name)
{
    const bool control =
        std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || control)
        return QStringLiteral("-data \"%1\" is not a data folder name: one plain name (no path separator, no "
                              "leading dot, no \"..\")")
            .arg(name);
    return {};
}

QString documents_folder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

QString data_folder_path(const QString& documents, const QString& data_name)
{
    // An empty documents folder falls back to the working directory, as in make_app_folders, so
    // both name the same place.
    const QDir docs(documents.isEmpty() ? QDir::currentPath() : documents);
    return docs.absoluteFilePath(QStringLiteral("Melkar/") + data_name);
}

tcAppFolders make_app_folders(const QString& documents, const QString& data_name, const tcAppPlace& place)
{
    tcAppFolders f;
    f.installed = place.installed;
    f.app = QDir(place.resources);
    f.programs = QDir(place.programs);
    QDir docs(documents.isEmpty() ? QDir::currentPath() : documents);
    QDir melkar = made(docs, QStringLiteral("Melkar"));
    f.data = made(melkar, data_name);
    f.maps = own(f.data, QStringLiteral("maps"));
    f.presets = own(f.data, QStringLiteral("presets"));
    f.favorites = own(f.presets, QStringLiteral("favorites"));
    // Installed, folders are made only inside the data folder; shared_skins in the read-only
    // resources is named but never created.
    if (place.installed) {
        f.work = f.data;
        f.skins = own(f.data, QStringLiteral("gl_skins"));
        f.shared_skins = QDir(f.app.absoluteFilePath(QStringLiteral("gl_skins")));
    } else {
        f.work = f.app;
        f.skins = made(f.app, QStringLiteral("gl_skins"));
        f.shared_skins = f.skins;
    }
    return f;
}

bool rename_legacy_store(const QDir& working)
{
    QString legacy = working.absoluteFilePath(QStringLiteral("KX9QT.ini"));
    if (!QFile::exists(legacy))
        return false;
    // False when there is no legacy file or when the rename fails; QFile::rename does not
    // overwrite an existing target.
    return QFile::rename(legacy, working.absoluteFilePath(QStringLiteral("Sondrel_zephan.ini")));
}
