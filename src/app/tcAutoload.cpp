// Start-up package install from "presets"/"autoload".
#include "app/tcAutoload.h"

#include "app/tcAppContext.h"
#include "base/tcNoFollow.h"
#include "storage/tcPresetIndex.h"

#include <QDir>
#include <QFile>

int install_autoload_packages(tcAppContext& context, const tcMessageFunc& message)
{
    // Its files are deleted after the install: a link in the folder's place is removed, never followed.
    tcNoFollow::make_folder(context.folders.presets.absoluteFilePath(QStringLiteral("autoload")));
    QDir autoload(context.folders.presets.absoluteFilePath(QStringLiteral("autoload")));
    tcInstalledPackages packages(context.config.get(), context.folders.favorites.absolutePath());
    int installed = 0;
    const QStringList files =
        autoload.entryList({QStringLiteral("*.pkg")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : files) {
        const QString path = autoload.absoluteFilePath(name);
        // The package reader's own boxes are left out: the operator hears of each package once.
        if (install_package(path, context.folders.favorites.absolutePath(), &packages) == 0)
            ++installed;
        else if (message)
            message(QStringLiteral("Error"), QStringLiteral("Unable to install preset package"));
        QFile::remove(path);
    }
    return installed;
}
