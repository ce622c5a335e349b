// Packed skin files: unpacking (with its five messages and the refusal of unsafe entry names) and
// packing a folder.
#include "skin/tcSkinUnpacker.h"

#include "base/tcLe.h"
#include "base/tcNoFollow.h"
#include "base/tcWholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int kHeaderSize = 16;
constexpr int kEntryHeaderSize = 8;
constexpr int kShownNameMax = 64;

// A name's bytes as a message can show them: anything but printable ASCII becomes "?".
QByteArray printable_name(const QByteArray& name)
{
    QByteArray shown = name;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    }
    return shown;
}

// An entry name as a message can show it: printable, and cut when it is very long.
QString shown_name(const QByteArray& name)
{
    const QByteArray shown = printable_name(name.left(kShownNameMax));
    QString text = QStringLiteral("\"%1\"").arg(QString::fromLatin1(shown));
    if (name.size() > kShownNameMax)
        text = QStringLiteral("\"%1...\" (%2 characters)").arg(QString::fromLatin1(shown)).arg(name.size());
    return text;
}
// A path as a message can show it: as text when it is text, control characters as "?"; otherwise its bytes
// as printable_name shows them.
QString shown_path(const QByteArray& path)
{
    if (!tcSkinUnpacker::is_text_entry_name(path))
        return QString::fromLatin1(printable_name(path));
    QString text = QFile::decodeName(path);
    for (QChar& c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('?');
    return text;
}

// The names of a folder's entries by their bytes (Qt's listing cannot show a name that is not valid text),
// in byte order; "." and ".." left out.
std::vector<QByteArray> folder_names(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    if (DIR* dir = ::opendir(folder.constData())) {
        while (const dirent* e = ::readdir(dir)) {
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        }
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

bool tcSkinUnpacker::is_safe_entry_name(const QByteArray& name)
{
    // A leading dot covers "." and ".." and hidden files; separators of both platforms are refused.
    return !name.isEmpty() && name[0] != '.' && !name.contains('/') && !name.contains('\\');
}

bool tcSkinUnpacker::is_text_entry_name(const QByteArray& name)
{
    // Qt names files by decoding their bytes; a name that does not come back the same (not valid UTF-8)
    // could be written but never found, listed as another name, or deleted again.
    return QFile::encodeName(QFile::decodeName(name)) == name;
}

int tcSkinUnpacker::read_entries(const QString& skin_file, const EntryFunc& take)
{
    m_error = QStringLiteral("Unknown Error");
    m_fault.clear();
    m_refused = 0;
    const QFileInfo info(skin_file);
    QFile in(skin_file);
    if (!in.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("Failed attempting to open skin \"%1\":\"%2\"")
                      .arg(info.absolutePath(), info.fileName());
        return -1;
    }
    // A skin is a few megabytes at most: read whole, each entry is then a slice of it.
    const QByteArray all = in.readAll();
    if (all.size() < kHeaderSize) {
        m_error = QStringLiteral("Failed attempting to read header of skin \"%1\"").arg(info.fileName());
        return -1;
    }
    if (!all.startsWith("SKIN")) {
        m_error = QStringLiteral("Failed attempting to parse header of skin \"%1\"").arg(info.fileName());
        return -1;
    }
    qint64 at = kHeaderSize;
    while (at + kEntryHeaderSize <= all.size()) {
        const auto* e = reinterpret_cast<const uint8_t*>(all.constData() + at);
        const int name_length = le_get16(e + 2);
        const qint64 data_length = le_get32(e + 4);
        at += kEntryHeaderSize;
        if (at + name_length > all.size())
            break;
        QByteArray name = all.mid(at, name_length);
        at += name_length;
        const int nul = name.indexOf('\0');
        if (nul >= 0)
            name.truncate(nul);
        // Whatever the file still holds of the data: a cut-short last entry keeps what there is.
        const qint64 length = std::min(data_length, qint64(all.size()) - at);
        const QByteArray data = all.mid(at, length);
        at += length;
        if (!is_safe_entry_name(name)) {
            ++m_refused;
            continue;
        }
        if (!is_text_entry_name(name)) {
            m_fault =
                QStringLiteral("Failed attempting to create %1 of skin \"%2\": the name is not valid text")
                    .arg(shown_name(name), info.fileName());
            break;
        }
        if (!take(name, data))
            break;
    }
    return 0;
}

int tcSkinUnpacker::unpack(const QString& skin_file, const QString& folder)
{
    if (!QFileInfo(folder).isDir()) {
        m_error = QStringLiteral("Failed attempting to create temporary skin directory");
        return -1;
    }
    m_folder = folder;
    const QString skin_name = QFileInfo(skin_file).fileName();
    const int rc = read_entries(skin_file, [&](const QByteArray& name, const QByteArray& data) {
        const int fd = open_entry(folder, name, skin_name);
        if (fd < 0)
            return false;
        QFile out;
        out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        if (out.write(data) != data.size() || !out.flush() || out.error() != QFileDevice::NoError) {
            m_fault = QStringLiteral("Failed attempting to write %1 of skin \"%2\": %3")
                          .arg(shown_name(name), skin_name, out.errorString());
            return false;
        }
        return true;
    });
    if (rc != 0)
        m_folder.clear();
    return rc;
}

int tcSkinUnpacker::read_into(const QString& skin_file, tcSkinFiles& files)
{
    return read_entries(skin_file, [&](const QByteArray& name, const QByteArray& data) {
        files.add(QFile::decodeName(name), data);
        return true;
    });
}

int tcSkinUnpacker::open_entry(const QString& folder, const QByteArray& name, const QString& skin_name)
{
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    // O_NOFOLLOW: a link planted in the folder is refused, not written through. No O_TRUNC yet: what is
    // there is checked first, so a hard link to a file elsewhere is not emptied either. O_NONBLOCK keeps a
    // planted FIFO from blocking the open.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    const int open_errno = errno;
    struct stat st = {};
    QString why;
    if (fd < 0)
        why = open_errno == ELOOP ? QStringLiteral("a symbolic link is in its place")
                                  : QString::fromLocal8Bit(std::strerror(open_errno));
    else if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        why = QStringLiteral("something other than a file is in its place");
    else if (st.st_nlink > 1)
        why = QStringLiteral("a file linked elsewhere is in its place");
    else if (::ftruncate(fd, 0) != 0)
        why = QString::fromLocal8Bit(std::strerror(errno));
    if (why.isEmpty())
        return fd;
    if (fd >= 0)
        ::close(fd);
    m_fault = QStringLiteral("Failed attempting to create %1 of skin \"%2\": %3")
                  .arg(shown_name(name), skin_name, why);
    return -1;
}

int tcSkinUnpacker::clean_up()
{
    if (m_folder.isEmpty())
        return 0;
    // By the names' bytes, not through QDir (Qt takes a name beginning with ":" for one of its resources),
    // and never through a link in the folder's place.
    const int rc = tcNoFollow::remove_folder(m_folder);
    m_folder.clear();
    return rc;
}

QString tcSkinPacker::entry_name_fault(const QByteArray& name)
{
    if (name.startsWith('.'))
        return QStringLiteral("the name begins with a dot; the console skips such entries");
    if (name.contains('/') || name.contains('\\'))
        return QStringLiteral("the name holds a path separator; the console skips such entries");
    for (char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            return QStringLiteral("the name is not plain ASCII, which is all a packed skin holds");
    }
    if (name.size() > kEntryNameMax)
        return QStringLiteral(
                   "the name is longer than %1 characters; the console may not be able to create it")
            .arg(kEntryNameMax);
    return QString();
}

int tcSkinPacker::pack(const QString& folder, const QString& skin_file, const QString& images_folder)
{
    m_entries.clear();
    m_refusals.clear();
    m_error.clear();
    if (!QFileInfo(folder).isDir()) {
        m_error = QStringLiteral("Skin folder \"%1\" does not exist").arg(folder);
        return -1;
    }
    // Name -> file; files of the skin folder win over those of the images folder.
    std::map<QByteArray, Entry> files;
    auto collect = [this, &files](const QString& from, bool from_images) {
        const QByteArray dir_path = QFile::encodeName(QDir(from).absolutePath());
        for (const QByteArray& name : folder_names(dir_path)) {
            const QByteArray path = dir_path + '/' + name;
            struct stat st = {};
            if (::lstat(path.constData(), &st) != 0 || S_ISDIR(st.st_mode))
                continue; // subfolders are not packed
            // Only regular files that lie in the folder: never what a link points to (a file anywhere).
            QString fault;
            if (S_ISLNK(st.st_mode))
                fault =
                    QStringLiteral("it is a symbolic link; a pack holds only regular files of the folder");
            else if (!S_ISREG(st.st_mode))
                fault = QStringLiteral("it is not a regular file");
            else if (!tcSkinUnpacker::is_text_entry_name(name))
                fault = QStringLiteral("the name is not valid text");
            else
                fault = entry_name_fault(name);
            if (!fault.isEmpty())
                m_refusals.push_back(QStringLiteral("\"%1\": %2").arg(shown_path(path), fault));
            else if (!files.count(name))
                files.emplace(name, Entry{name, qint64(st.st_size), QFile::decodeName(path), from_images});
        }
    };
    collect(folder, false);
    if (!images_folder.isEmpty() && QFileInfo(images_folder).isDir())
        collect(images_folder, true);
    if (!m_refusals.empty()) {
        m_error = QStringLiteral("%1 file(s) cannot be packed:").arg(m_refusals.size());
        for (const QString& r : m_refusals)
            m_error += QStringLiteral("\n  ") + r;
        return -1;
    }

    tcWholeFile out(skin_file);
    out.open();
    uint8_t header[kHeaderSize] = {'S', 'K', 'I', 'N'};
    le_put32(header + 4, 1); // format version
    le_put32(header + 8, uint32_t(files.size()));
    out.write(reinterpret_cast<const char*>(header), kHeaderSize);
    for (auto& [name, entry] : files) {
        if (out.failed())
            break;
        QByteArray data;
        QString why;
        // Read without following a link: a file swapped for one since the listing is not packed either.
        if (tcNoFollow::read_regular(entry.path, &data, &why, 0xFFFFFFFFLL) != 0) {
            out.fail(QStringLiteral("Cannot read \"%1\": %2").arg(entry.path, why));
            break;
        }
        entry.size = data.size();
        uint8_t e[kEntryHeaderSize] = {};
        le_put16(e + 2, uint16_t(name.size() + 1));
        le_put32(e + 4, uint32_t(data.size()));
        out.write(reinterpret_cast<const char*>(e), kEntryHeaderSize);
        out.write(name.constData(), name.size() + 1);
        out.write(data);
        m_entries.push_back(entry);
    }
    // A write that failed anywhere (a full disk) makes commit refuse, and the old file then stays.
    if (!out.commit()) {
        m_error = out.error_text();
        m_entries.clear();
        return -1;
    }
    return 0;
}
