// tcWholeFile: temporary file beside the target, checked writes, fsync, checked close, rename.
#include "tcWholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The temporary name is ".NAME.tmpXXXXXXXX" beside the target: hidden, so no listing of the folder shows
// it, and its base is cut so the whole name stays within the usual 255-byte limit.
constexpr int kTempBaseMax = 200;
constexpr int kTempTries = 64;

QByteArray temporary_name(const QByteArray& target)
{
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray() : target.left(slash + 1);
    const QByteArray base = target.mid(slash + 1).left(kTempBaseMax);
    char tail[16];
    std::snprintf(tail, sizeof tail, ".tmp%08x", QRandomGenerator::global()->generate());
    return folder + '.' + base + tail;
}

// The folder is synced so the rename itself survives a power cut; a folder that cannot be synced (some file
// systems refuse) changes nothing about the file, which is already complete.
void sync_folder_of(const QByteArray& target)
{
    const int slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
} // namespace

tcWholeFile::tcWholeFile(const QString& path, Mode mode) : m_path(path), m_mode(mode)
{}

tcWholeFile::~tcWholeFile()
{
    if (!m_committed)
        drop_temporary();
}

QString tcWholeFile::failure_text(const QString& path, int errno_value)
{
    return QStringLiteral("Cannot write \"%1\": %2").arg(path, qt_error_string(errno_value));
}

void tcWholeFile::fail_errno(int errno_value)
{
    if (m_error.isEmpty())
        m_error = failure_text(m_path, errno_value);
}

void tcWholeFile::fail(const QString& text)
{
    if (m_error.isEmpty())
        m_error = text;
}

void tcWholeFile::drop_temporary()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.isEmpty()) {
        ::unlink(m_temp.constData());
        m_temp.clear();
    }
}

bool tcWholeFile::open()
{
    if (m_fd >= 0 || m_committed || failed())
        return !failed() && m_fd >= 0;
    if (m_path.isEmpty()) {
        fail_errno(ENOENT);
        return false;
    }
    const QByteArray target = QFile::encodeName(m_path);
    // O_EXCL: the temporary name is always a new file, never something planted there (a link included).
    const mode_t create_mode = m_mode == kOwnerOnly ? 0600 : 0666;
    for (int i = 0; i < kTempTries && m_fd < 0; ++i) {
        const QByteArray name = temporary_name(target);
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, create_mode);
        if (m_fd >= 0)
            m_temp = name;
        else if (errno != EEXIST)
            break;
    }
    if (m_fd < 0) {
        fail_errno(errno);
        return false;
    }
    struct stat old = {};
    int mode_rc = 0;
    if (m_mode == kOwnerOnly)
        mode_rc = ::fchmod(m_fd, 0600);
    else if (::lstat(target.constData(), &old) == 0 && S_ISREG(old.st_mode))
        mode_rc = ::fchmod(m_fd, old.st_mode & 07777);
    if (mode_rc != 0) {
        fail_errno(errno);
        drop_temporary();
        return false;
    }
    return true;
}

bool tcWholeFile::write(const char* data, qint64 size)
{
    if (failed())
        return false;
    if (m_fd < 0) {
        fail_errno(EBADF);
        return false;
    }
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing without an error still means no room.
            fail_errno(n < 0 ? errno : ENOSPC);
            return false;
        }
        done += n;
    }
    return true;
}

bool tcWholeFile::commit()
{
    if (m_committed)
        return true;
    if (!failed() && m_fd < 0)
        fail_errno(EBADF);
    if (!failed() && ::fsync(m_fd) != 0)
        fail_errno(errno);
    if (!failed()) {
        const int fd = m_fd;
        m_fd = -1;
        if (::close(fd) != 0)
            fail_errno(errno);
    }
    if (!failed() && ::rename(m_temp.constData(), QFile::encodeName(m_path).constData()) != 0)
        fail_errno(errno);
    if (failed()) {
        drop_temporary();
        return false;
    }
    m_temp.clear();
    m_committed = true;
    sync_folder_of(QFile::encodeName(m_path));
    return true;
}

void tcWholeFile::cancel()
{
    drop_temporary();
}

int write_whole_file(const QString& path, const QByteArray& bytes, QString* error, tcWholeFile::Mode mode)
{
    tcWholeFile file(path, mode);
    if (file.open() && file.write(bytes) && file.commit())
        return 0;
    if (error)
        *error = file.error_text();
    return -1;
}
