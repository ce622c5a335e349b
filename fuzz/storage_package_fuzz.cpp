// Fuzz target: install_package into a temporary favorites folder; nothing may appear outside it.
#include "storage/tcPresetPackage.h"
#include "storage_fuzz_util.h"

#include <QDirIterator>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDir root(fuzz_dir().path());
    root.mkpath("box/favorites");
    QString favorites = root.filePath("box/favorites");
    QString pkg = fuzz_write("Rock.pkg", data, size);
    install_package(pkg, favorites, nullptr);
    // The only things in box/ are the favorites folder; the only folder in favorites is the new one.
    QStringList outside =
        QDir(root.filePath("box")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (outside != QStringList({"favorites"}))
        std::abort();
    QStringList top = QDir(favorites).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    if (top.size() > 1 || (top.size() == 1 && top[0] != "Rock"))
        std::abort();
    QDir(favorites).removeRecursively();
    return 0;
}
