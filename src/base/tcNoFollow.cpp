// Link-safe handling of the program's own files and folders: lstat, O_NOFOLLOW and names relative to an
// opened folder, so a planted link never leads a write or a deletion elsewhere.
#include "base/tcNoFollow.h"

#include "base/tcLog.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void set(QString* why, const QString& text)
{
    if (why)
        *why = text;
}

QString link_text()
{
    return QStringLiteral("a symbolic link is in its place");
}
} // namespace

bool tcNoFollow::is_link(const QString& path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool tcNoFollow::remove_link(const QString& path)
{
    if (!is_link(path))
        return false;
    const QByteArray name = QFile::encodeName(path);
    // unlink removes the link itself, whatever it points to.
    if (::unlink(name.constData()) != 0) {
        tc_slog("ERROR: cannot remove the symbolic link %s: %s\n", name.constData(), std::strerror(errno));
        return false;
    }
    tc_slog("Removed the symbolic link %s: links are never followed here; what it pointed to is untouched\n",
            name.constData());
    return true;
}

int tcNoFollow::open_regular(const QString& path, QString* why)
{
    // O_NONBLOCK: a FIFO or a device in the file's place would otherwise hold the open (or the reads) for
    // ever.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        set(why, errno == ELOOP ? link_text() : reason(errno));
        return -1;
    }
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        set(why, QStringLiteral("it is not a regular file"));
        return -1;
    }
    return fd;
}

int tcNoFollow::read_regular(const QString& path, QByteArray* bytes, QString* why, qint64 limit)
{
    const int fd = open_regular(path, why);
    if (fd < 0)
        return -1;
    struct stat st = {};
    int rc = -1;
    if (::fstat(fd, &st) != 0)
        set(why, reason(errno));
    else if (st.st_size > limit)
        set(why, QStringLiteral("it is larger than %1 bytes").arg(limit));
    else {
        QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
        qint64 got = 0;
        int error = 0;
        while (got < st.st_size) {
            const ssize_t n = ::read(fd, data.data() + got, size_t(st.st_size - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                error = errno;
            if (n <= 0)
                break;
            got += n;
        }
        if (got != st.st_size)
            set(why, error ? reason(error) : QStringLiteral("it could not be read completely"));
        else {
            *bytes = data;
            rc = 0;
        }
    }
    ::close(fd);
    return rc;
}

int tcNoFollow::make_folder(const QString& path, QString* why)
{
    remove_link(path);
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0755) == 0)
        return 0;
    const int error = errno;
    struct stat st = {};
    if (error == EEXIST && ::lstat(name.constData(), &st) == 0 && S_ISDIR(st.st_mode))
        return 0;
    set(why,
        error == EEXIST ? QStringLiteral("something other than a folder is in its place") : reason(error));
    return -1;
}

int tcNoFollow::remove_folder(const QString& path, QString* why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0)
        return errno == ENOENT ? 0 : (set(why, reason(errno)), -1);
    if (S_ISLNK(st.st_mode))
        return remove_link(path) ? 0 : (set(why, QStringLiteral("a symbolic link could not be removed")), -1);
    if (!S_ISDIR(st.st_mode)) {
        set(why, QStringLiteral("it is not a folder"));
        return -1;
    }
    // Names relative to the folder opened without following a link: a folder swapped for a link meanwhile is
    // not opened, and unlinkat never descends into a subfolder.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        if (DIR* dir = ::fdopendir(fd)) {
            while (const dirent* e = ::readdir(dir)) {
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    ::unlinkat(::dirfd(dir), e->d_name, 0);
            }
            ::closedir(dir);
        } else {
            ::close(fd);
        }
    }
    if (::rmdir(name.constData()) == 0 || errno == ENOENT)
        return 0;
    set(why, reason(errno));
    return -1;
}
