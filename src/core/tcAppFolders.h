// The console's folder tree: application folder, data folder below the documents folder, and what lies below
// them; and where the console runs from (the staged build folder, or an installed PREFIX).
#pragma once

#include <QDir>
#include <QList>
#include <QString>
#include <QStringList>

// Where the console runs from. Staged (the build's application folder, or any folder laid out like it), the
// working directory is the application folder and holds everything. Installed, the read-only resources lie in
// PREFIX/share/sondrel beside the programs in PREFIX/bin, and the console writes only in its data folder.
struct tcAppPlace
{
    QString resources; // parameter map, "gl_skins", dissector
    QString programs;  // the companion programs (the skin packer)
    bool installed = false;
};

// Installed when the programs' folder has the resources folder of the install layout beside it
// (PREFIX/bin/../share/sondrel), whatever the working directory; staged otherwise.
tcAppPlace locate_app(const QString& programs_dir, const QString& working_dir);

struct tcAppFolders
{
    QDir app;       // read-only resources: the working directory at start-up, or PREFIX/share/sondrel
    QDir programs;  // the skin packer's folder: app, or PREFIX/bin
    QDir work;      // loose files the console writes (diagnostic log, packer report): app, or the data folder
    QDir data;      // documents / "Melkar" / data-folder name
    QDir maps;      // device files
    QDir presets;   // preset files
    QDir favorites; // presets / "favorites"
    QDir skins;     // skins the operator packs and unpacks into: app / "gl_skins", or data / "gl_skins"
    // The skins installed with the console (PREFIX/share/sondrel/"gl_skins", read-only); staged the same
    // folder as skins.
    QDir shared_skins;
    bool installed = false;

    // Where a skin name is looked up, the first holding it wins: the operator's own skins, then the
    // installed.
    QList<QDir> skin_roots() const;
};

// The data-folder name: "sondrel", or what follows the last "-data"; a trailing "-data" is ignored.
QString data_folder_name(const QStringList& args);
// Why a data-folder name is refused, empty when it is one plain name of the "Melkar" folder: not empty,
// no path separator, no leading dot (so neither "." nor ".."), no control character.
QString data_name_refusal(const QString& name);

// The per-user documents folder (empty when the platform has none: the working directory then serves).
QString documents_folder();
// documents / "Melkar" / data-folder name, absolute (not made).
QString data_folder_path(const QString& documents, const QString& data_name);

// Creates every folder that is missing (never one of an installed place's read-only folders); a folder that
// cannot be created is not reported here, later file operations in it fail where they are used.
tcAppFolders make_app_folders(const QString& documents, const QString& data_name, const tcAppPlace& place);

// An earlier product's store "KX9QT.ini" in the given folder becomes "Sondrel_zephan.ini" there.
bool rename_legacy_store(const QDir& working);
