// Preset package building, reading and installing.
#include "tcPresetPackage.h"

#include "tcPresetIndex.h"

#include "base/tcLe.h"
#include "base/tcWholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Flips every bit of each byte; doing it twice gives the bytes back, so add_file stores file data
// inverted and copy_data restores it with the same call.
void invert(char* data, qint64 n)
{
    for (qint64 i = 0; i < n; ++i)
        data[i] = static_cast<char>(~data[i]);
}

int add_file(tcWholeFile& out, const QString& abs_path, const QString& root)
{
    // The path inside the package is the part after root and its separator, e.g. root "/f" and
    // "/f/Rock/a.qzl" give "Rock/a.qzl", measured in local 8-bit bytes.
    QByteArray rel = abs_path.mid(root.size() + 1).toLocal8Bit();
    if (rel.size() > tcPackage::kMaxPath) {
        out.fail(QStringLiteral("\"%1\": its path inside the package is %2 bytes long, at most %3 fit")
                     .arg(abs_path)
                     .arg(rel.size())
                     .arg(tcPackage::kMaxPath));
        return -1;
    }
    QFile in(abs_path);
    // A file that cannot be opened gets size -1; the entry header stores the size in 32 bits, so a
    // larger file is refused too.
    qint64 size = in.open(QIODevice::ReadOnly) ? in.size() : -1;
    if (size < 0 || size > 0xFFFFFFFFLL) {
        out.fail(QStringLiteral("Cannot read \"%1\": %2").arg(abs_path, in.errorString()));
        return -1;
    }
    // Entry header: tag at byte 0, path length at 2, data length at 4, all little-endian, followed
    // by the path bytes and then the data.
    uint8_t header[tcPackage::kEntryHeaderSize];
    le_put16(header, tcPackage::kEntryTag);
    le_put16(header + 2, static_cast<uint16_t>(rel.size()));
    le_put32(header + 4, static_cast<uint32_t>(size));
    if (!out.write(reinterpret_cast<const char*>(header), sizeof header) || !out.write(rel))
        return -1;
    char chunk[tcPackage::kChunk];
    qint64 copied = 0;
    // Copies exactly the size taken at open; a read that ends early (the file shrank or failed)
    // aborts the whole package rather than leave a header promising more bytes.
    while (copied < size) {
        qint64 n = in.read(chunk, std::min<qint64>(sizeof chunk, size - copied));
        if (n <= 0) {
            out.fail(QStringLiteral("Cannot read \"%1\": %2").arg(abs_path, in.errorString()));
            return -1;
        }
        invert(chunk, n);
        if (!out.write(chunk, n))
            return -1;
        copied += n;
    }
    return 0;
}

// A package holds only regular files that lie inside the folder being packed: a symbolic link (to a file
// anywhere, say a system file) is left out, so building never copies what the folder merely points to.
bool is_own_regular_file(const QFileInfo& f, const QString& canonical_root)
{
    // The canonical path must lie below the canonical root plus "/", so a sibling folder whose
    // name merely starts with the root's name does not count.
    return f.isFile() && !f.isSymLink() && f.canonicalFilePath().startsWith(canonical_root + '/');
}

int add_folder(tcWholeFile& out, const QString& folder, const QString& root, const QString& canonical_root)
{
    QDir dir(folder);
    // Without QDir::Hidden, hidden files are not listed; the index file is taken by name alongside
    // the presets.
    const QFileInfoList files =
        dir.entryInfoList({"*.qzl", tcPresetIndex::kFileName},
                          QDir::Files | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& f : files)
        if (is_own_regular_file(f, canonical_root) && add_file(out, f.absoluteFilePath(), root) != 0)
            return -1;
    // Subfolders come after this folder's files and are packed depth-first in name order; the
    // first failure stops the walk.
    const QFileInfoList subs =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& d : subs)
        if (add_folder(out, d.absoluteFilePath(), root, canonical_root) != 0)
            return -1;
    return 0;
}
} // namespace

int build_package(const QString& source_folder, const QString& package_path, QString* error)
{
    QString root = QDir(source_folder).absolutePath();
    if (!QFileInfo(root).isDir()) {
        if (error)
            *error = QStringLiteral("\"%1\" is not a folder").arg(root);
        return -1;
    }
    // Written whole, a package that failed half-way is never seen: the header goes first as it is.
    tcWholeFile out(package_path);
    uint8_t header[tcPackage::kHeaderSize] = {};
    le_put32(header, tcPackage::kMagic);
    // Each step runs only if the previous one succeeded; the root's canonical path is computed
    // once for every containment check below.
    if (out.open() && out.write(reinterpret_cast<const char*>(header), sizeof header) &&
        add_folder(out, root, root, QFileInfo(root).canonicalFilePath()) == 0 && out.commit())
        return 0;
    // Any failure drops the temporary file so the target path keeps its old content.
    out.cancel();
    if (error)
        *error = out.error_text();
    return -1;
}

bool package_path_is_safe(const QByteArray& path)
{
    if (path.isEmpty() || path.size() > tcPackage::kMaxPath || path.contains('\\') || path.contains('\0'))
        return false;
    // A drive letter ("C:...") is absolute on the platform packages may come from.
    if (path.size() >= 2 && path[1] == ':')
        return false;
    // split gives an empty part for a leading, trailing or doubled "/", e.g. "a//b.qzl" yields
    // "a", "", "b.qzl" and is refused.
    for (const QByteArray& part : path.split('/'))
        if (part.isEmpty() || part.startsWith('.'))
            return false; // also refuses a leading "/" (absolute), "." and ".."
    return true;
}

int tcPackageReader::open(const QString& path)
{
    m_error = kNone;
    m_remaining = 0;
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_error = kCannotOpen;
        return -1;
    }
    uint8_t header[tcPackage::kHeaderSize];
    if (m_file.read(reinterpret_cast<char*>(header), sizeof header) != sizeof header) {
        m_error = kShortHeader;
        return -1;
    }
    if (le_get32(header) != tcPackage::kMagic) {
        m_error = kBadMagic;
        return -1;
    }
    return 0;
}

int tcPackageReader::next(QByteArray* path, uint32_t* length)
{
    // Data of the previous entry that the caller did not copy is read and discarded, so the file
    // position reaches the next header.
    if (m_remaining > 0 && copy_data(nullptr) != 0)
        return -1;
    uint8_t header[tcPackage::kEntryHeaderSize];
    qint64 n = m_file.read(reinterpret_cast<char*>(header), sizeof header);
    // Zero bytes at a header boundary is the normal end; a partial header or a wrong tag counts as
    // damage.
    if (n == 0)
        return 0;
    if (n != sizeof header || le_get16(header) != tcPackage::kEntryTag)
        return -1;
    uint16_t path_length = le_get16(header + 2);
    QByteArray p = m_file.read(path_length);
    if (p.size() != path_length)
        return -1;
    m_remaining = le_get32(header + 4);
    if (path)
        *path = p;
    if (length)
        *length = m_remaining;
    return 1;
}

int tcPackageReader::copy_data(tcWholeFile* out)
{
    char chunk[tcPackage::kChunk];
    while (m_remaining > 0) {
        qint64 want = std::min<qint64>(sizeof chunk, m_remaining);
        qint64 n = m_file.read(chunk, want);
        // A short read means the package ends inside an entry; m_remaining is left nonzero.
        if (n != want)
            return -1;
        m_remaining -= static_cast<uint32_t>(n);
        if (out) {
            invert(chunk, n);
            if (!out->write(chunk, n))
                return -1;
        }
    }
    return 0;
}

int install_package(const QString& package_path, const QString& favorites_dir, tcInstalledPackages* packages,
                    const tcMessageFunc& message, QString* installed_folder)
{
    // The package's own name (up to its first ".") becomes a folder name: a name with a leading dot gives
    // an empty base and is refused.
    QString base = QFileInfo(package_path).fileName().section('.', 0, 0);
    if (base.isEmpty())
        return -1;
    QDir favorites(favorites_dir);
    QString name;
    // Tries base, then "base (2)" up to "base (9)"; a name is free only if nothing of that name
    // exists in the folder and no installed package is listed under it, even one whose folder was
    // deleted.
    for (int n = 1; n <= 9 && name.isEmpty(); ++n) {
        QString candidate = n == 1 ? base : QString("%1 (%2)").arg(base).arg(n);
        bool listed = packages && packages->is_package(candidate);
        if (!listed && !QFileInfo::exists(favorites.filePath(candidate)))
            name = candidate;
    }
    if (name.isEmpty())
        return -1;

    tcPackageReader reader;
    if (reader.open(package_path) != 0) {
        if (reader.error() == tcPackageReader::kBadMagic && message)
            message("Install Preset", QString("This is not an %1 preset package.").arg("Sondrel"));
        return -1;
    }
    // mkdir fails if the name was taken since the check, so an existing folder is never filled.
    if (!favorites.mkdir(name))
        return -1;
    QDir target(favorites.filePath(name));

    QByteArray path;
    uint32_t length = 0;
    int rc;
    while ((rc = reader.next(&path, &length)) == 1) {
        // One unsafe path stops the install, with the folder and any files already written left in
        // place and unlisted.
        if (!package_path_is_safe(path))
            return -1;
        QString rel = QString::fromLocal8Bit(path);
        QString file_path = target.filePath(rel);
        if (!target.mkpath(QFileInfo(file_path).path()))
            return -1;
        tcWholeFile out(file_path);
        if (!out.open() || reader.copy_data(&out) != 0 || !out.commit()) {
            if (out.failed() && message)
                message(QStringLiteral("Install Preset"), out.error_text());
            return -1;
        }
    }
    // rc is -1 here for a damaged entry; only a clean end reaches the listing.
    if (rc != 0)
        return -1;
    if (packages)
        packages->add(name);
    if (installed_folder)
        *installed_folder = name;
    return 0;
}
