// The console's folder tree: application folder, data folder below the documents folder, and what lies below
// them.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

struct tcAppFolders
{
    QDir app;       // the working directory at start-up
    QDir data;      // documents / "Melkar" / data-folder name
    QDir maps;      // device files
    QDir presets;   // preset files
    QDir favorites; // presets / "favorites"
    QDir skins;     // app / "gl_skins"
};

// The data-folder name: "sondrel", or what follows the last "-data"; a trailing "-data" is ignored.
QString data_folder_name(const QStringList& args);

// The per-user documents folder (empty when the platform has none: the working directory then serves).
QString documents_folder();

// Creates every folder that is missing; a folder that cannot be created is not reported here,
// later file operations in it fail where they are used.
tcAppFolders make_app_folders(const QString& documents, const QString& data_name, const QString& app_dir);

// An earlier product's store "KX9QT.ini" in the working directory becomes "Sondrel_zephan.ini" there.
bool rename_legacy_store(const QDir& working);
