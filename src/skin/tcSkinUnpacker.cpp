// Packed skin files: unpacking (with its five messages and the refusal of unsafe entry names) and
// packing a folder.
#include "skin/tcSkinUnpacker.h"

#include "base/tcLe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <map>

namespace {
constexpr int kHeaderSize = 16;
constexpr int kEntryHeaderSize = 8;
constexpr qint64 kCopyChunk = 64 * 1024;
} // namespace

bool tcSkinUnpacker::is_safe_entry_name(const QByteArray& name)
{
    // A leading dot covers "." and ".." and hidden files; separators of both platforms are refused.
    return !name.isEmpty() && name[0] != '.' && !name.contains('/') && !name.contains('\\');
}

int tcSkinUnpacker::unpack(const QString& skin_file, const QString& folder)
{
    m_error = QStringLiteral("Unknown Error");
    m_refused = 0;
    if (!QFileInfo(folder).isDir()) {
        m_error = QStringLiteral("Failed attempting to create temporary skin directory");
        return -1;
    }
    const QFileInfo info(skin_file);
    QFile in(skin_file);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Failed attempting to open skin \"%1\":\"%2\"")
                      .arg(info.absolutePath(), info.fileName());
        return -1;
    }
    const QByteArray header = in.read(kHeaderSize);
    if (header.size() < kHeaderSize) {
        m_error = QStringLiteral("Failed attempting to read header of skin \"%1\"").arg(info.fileName());
        return -1;
    }
    if (!header.startsWith("SKIN")) {
        m_error = QStringLiteral("Failed attempting to parse header of skin \"%1\"").arg(info.fileName());
        return -1;
    }
    m_folder = folder;
    const QDir dir(folder);
    for (;;) {
        const QByteArray entry = in.read(kEntryHeaderSize);
        if (entry.size() < kEntryHeaderSize)
            break;
        const auto* e = reinterpret_cast<const uint8_t*>(entry.constData());
        const int name_length = le_get16(e + 2);
        qint64 data_length = le_get32(e + 4);
        QByteArray name = in.read(name_length);
        if (name.size() < name_length)
            break;
        const int nul = name.indexOf('\0');
        if (nul >= 0)
            name.truncate(nul);
        if (!is_safe_entry_name(name)) {
            ++m_refused;
            in.seek(std::min(in.pos() + data_length, in.size()));
            continue;
        }
        QFile out(dir.filePath(QString::fromLatin1(name)));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            break;
        // Whatever the file still holds of the data: a cut-short last entry keeps what there is.
        while (data_length > 0) {
            const QByteArray chunk = in.read(std::min(data_length, kCopyChunk));
            if (chunk.isEmpty())
                break;
            out.write(chunk);
            data_length -= chunk.size();
        }
    }
    return 0;
}

void tcSkinUnpacker::clean_up()
{
    if (m_folder.isEmpty())
        return;
    QDir dir(m_folder);
    for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        dir.remove(f);
    QDir().rmdir(m_folder);
    m_folder.clear();
}

int tcSkinPacker::pack(const QString& folder, const QString& skin_file, const QString& images_folder)
{
    m_entries = 0;
    if (!QFileInfo(folder).isDir()) {
        m_error = QStringLiteral("Skin folder \"%1\" does not exist").arg(folder);
        return -1;
    }
    // Name -> path; files of the skin folder win over those of the images folder.
    std::map<QByteArray, QString> files;
    auto collect = [&files](const QString& from) {
        const QDir dir(from);
        for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::Name)) {
            const QByteArray name = f.fileName().toLatin1();
            if (tcSkinUnpacker::is_safe_entry_name(name) && name.size() < 0xFFFF && !files.count(name))
                files.emplace(name, f.absoluteFilePath());
        }
    };
    collect(folder);
    if (!images_folder.isEmpty() && QFileInfo(images_folder).isDir())
        collect(images_folder);

    QSaveFile out(skin_file);
    if (!out.open(QIODevice::WriteOnly)) {
        m_error = QStringLiteral("Cannot create \"%1\"").arg(skin_file);
        return -1;
    }
    uint8_t header[kHeaderSize] = {'S', 'K', 'I', 'N'};
    le_put32(header + 4, 1); // format version
    le_put32(header + 8, uint32_t(files.size()));
    out.write(reinterpret_cast<const char*>(header), kHeaderSize);
    for (const auto& [name, path] : files) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly) || in.size() > 0xFFFFFFFFLL) {
            m_error = QStringLiteral("Cannot read \"%1\"").arg(path);
            out.cancelWriting();
            return -1;
        }
        const QByteArray data = in.readAll();
        uint8_t e[kEntryHeaderSize] = {};
        le_put16(e + 2, uint16_t(name.size() + 1));
        le_put32(e + 4, uint32_t(data.size()));
        out.write(reinterpret_cast<const char*>(e), kEntryHeaderSize);
        out.write(name.constData(), name.size() + 1);
        out.write(data);
        ++m_entries;
    }
    if (!out.commit()) {
        m_error = QStringLiteral("Cannot write \"%1\": %2").arg(skin_file, out.errorString());
        return -1;
    }
    return 0;
}
