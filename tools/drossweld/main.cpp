// Drossweld: packs a skin folder (and the shared images folder) into a packed ".skin" file.
//   Drossweld -p -d FOLDER [-i IMAGES] -f FILE
// Writes a report to standard output (the console keeps it in "skin_packer_results.txt"); exit code 0 only
// when the whole file was written. A file the console would not unpack, a symbolic link or anything but a
// regular file fails the pack and nothing is written.
#include "base/tcBuildInfo.h"
#include "skin/tcSkinUnpacker.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

namespace {
enum ExitCode
{
    kPacked = 0,
    kFailed = 1,
    kUsage = 2
};

const char* const kUsageText =
    "usage: Drossweld -p -d FOLDER [-i IMAGES] -f FILE\n"
    "Packs a Sondrel console skin folder into one packed .skin file.\n"
    "  -p         pack\n"
    "  -d FOLDER  the skin folder (skin.xml and its images)\n"
    "  -i IMAGES  shared images, packed where the skin folder has no file of that name\n"
    "  -f FILE    the packed skin file to write (replaced whole, or left as it was)\n"
    "  --help     print this text and exit\n"
    "  --version  print the version and exit\n";

std::string local(const QString& s)
{
    return s.toLocal8Bit().toStdString();
}

// Failures go to the report and to standard error, so they are seen whether or not the output is kept.
void fail_line(const QString& text)
{
    std::printf("%s\n", local(text).c_str());
    std::fprintf(stderr, "Drossweld: %s\n", local(text).c_str());
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    bool pack = false;
    QString folder, images, file;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool has_value = i + 1 < args.size();
        if (a == QLatin1String("--help")) {
            std::fputs(kUsageText, stdout);
            return kPacked;
        }
        if (a == QLatin1String("--version")) {
            std::printf("Drossweld %s\n", kVersionText);
            return kPacked;
        }
        if (a == QLatin1String("-p"))
            pack = true;
        else if (a == QLatin1String("-d") && has_value)
            folder = args[++i];
        else if (a == QLatin1String("-i") && has_value)
            images = args[++i];
        else if (a == QLatin1String("-f") && has_value)
            file = args[++i];
        else {
            std::fprintf(stderr, "Drossweld: unexpected argument \"%s\"\n%s", local(a).c_str(), kUsageText);
            return kUsage;
        }
    }
    if (!pack || folder.isEmpty() || file.isEmpty()) {
        std::fprintf(stderr, "%s", kUsageText);
        return kUsage;
    }

    const QString target = QFileInfo(file).absoluteFilePath();
    std::printf("Drossweld: packing skin folder \"%s\"\n",
                local(QFileInfo(folder).absoluteFilePath()).c_str());
    if (!images.isEmpty())
        std::printf("with shared images from \"%s\"\n", local(QFileInfo(images).absoluteFilePath()).c_str());
    if (!images.isEmpty() && !QFileInfo(images).isDir())
        std::printf("(the images folder does not exist; only the skin folder is packed)\n");

    tcSkinPacker packer;
    if (packer.pack(folder, target, images) != 0) {
        fail_line(packer.error_text());
        fail_line(QStringLiteral("Nothing was written; \"%1\" is as it was.").arg(target));
        return kFailed;
    }
    qint64 total = 16;
    for (const tcSkinPacker::Entry& e : packer.entries()) {
        std::printf("  %-40s %10lld bytes%s\n", e.name.constData(), static_cast<long long>(e.size),
                    e.from_images ? "  (shared image)" : "");
        total += 8 + e.name.size() + 1 + e.size;
    }
    std::printf("%d entries, %lld bytes written to \"%s\"\n", packer.entry_count(),
                static_cast<long long>(total), local(target).c_str());
    return kPacked;
}
