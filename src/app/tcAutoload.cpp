// Start-up package install from "presets"/"autoload".
#include "app/tcAutoload.h"

#include "base/tcLog.h"
#include "base/tcNoFollow.h"
#include "core/tcAppContext.h"
#include "storage/tcPresetIndex.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <vector>

#include <dirent.h>
#include <sys/stat.h>

namespace {
// The name's bytes with everything but printable ASCII as \xNN, for the log.
QByteArray escaped_bytes(const QByteArray& name)
{
    QByteArray out;
    for (char c : name) {
        const auto b = static_cast<unsigned char>(c);
        out += b >= 0x20 && b < 0x7F ? QByteArray(1, c)
                                     : "\\x" + QByteArray::number(b, 16).rightJustified(2, '0');
    }
    return out;
}

// A package file whose name is not valid text can be neither opened nor deleted through its decoded name:
// it is moved by its bytes into "autoload/refused" (logged once, as it leaves the folder) instead of being
// tried, and left, at every start.
void move_aside_names_not_text(const QDir& autoload)
{
    const QByteArray folder = QFile::encodeName(autoload.absolutePath());
    std::vector<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(dir)) {
            const QByteArray name(e->d_name);
            if (name.endsWith(".pkg") && QFile::encodeName(QFile::decodeName(name)) != name)
                names.push_back(name);
        }
        ::closedir(dir);
    }
    if (names.empty())
        return;
    const QByteArray aside = folder + "/refused";
    ::mkdir(aside.constData(), 0755);
    for (const QByteArray& name : names) {
        const bool moved = ::rename((folder + '/' + name).constData(), (aside + '/' + name).constData()) == 0;
        const int error = errno;
        tc_log(kLogError, nullptr, "Autoload: the package file name \"%s\" is not valid text: %s%s\n",
               escaped_bytes(name).constData(), moved ? "not installed, moved into " : "cannot move it into ",
               moved ? aside.constData() : (aside + ": " + std::strerror(error)).constData());
    }
}
} // namespace

int install_autoload_packages(tcAppContext& context)
{
    // Its files are deleted after the install: a link in the folder's place is removed, never followed.
    tcNoFollow::make_folder(context.folders.presets.absoluteFilePath(QStringLiteral("autoload")));
    QDir autoload(context.folders.presets.absoluteFilePath(QStringLiteral("autoload")));
    move_aside_names_not_text(autoload);
    tcInstalledPackages packages(context.config.get(), context.folders.favorites.absolutePath());
    int installed = 0;
    const QStringList files =
        autoload.entryList({QStringLiteral("*.pkg")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QString& name : files) {
        const QString path = autoload.absoluteFilePath(name);
        // The package reader's own boxes become part of one box: the operator hears of each package once.
        QString why;
        const auto note = [&why](const QString&, const QString& text) { why += QLatin1Char('\n') + text; };
        if (install_package(path, context.folders.favorites.absolutePath(), &packages, note) == 0)
            ++installed;
        else
            context.prompt->inform(QStringLiteral("Error"),
                                   QStringLiteral("Unable to install preset package") + why);
        QFile::remove(path);
    }
    return installed;
}
