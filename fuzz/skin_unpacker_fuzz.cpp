// Fuzz target: arbitrary packed ".skin" files unpacked into a folder; nothing may land outside it, and
// the clean-up leaves nothing behind.
#include "skin/tcSkinUnpacker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir root;
    const QString file = root.filePath("in.skin");
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    const QString out = root.filePath("out");
    QDir().mkpath(out);
    tcSkinUnpacker unpacker;
    unpacker.unpack(file, out);
    // The root holds only the input and the output folder: an entry escaping the folder is a finding.
    if (QDir(root.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .size() != 2)
        std::abort();
    // Every file written must be deletable again by name: what stays would outlive the run.
    if (unpacker.clean_up() != 0)
        std::abort();
    return 0;
}
