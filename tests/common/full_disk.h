// A real full file system for a test: a small tmpfs mounted on a fresh folder (root only, as on CI), which
// fill() fills to the last byte, so every later write on it fails with ENOSPC exactly as on a full disk.
// It may also be mounted over an existing folder (hiding what it held until the end of the test), so a
// folder some code under test already knows becomes the full one. Where the machine does not allow the
// mount, ok() is false and skip_reason() says why:
//
//     tcTmpfsMount disk;
//     if (!disk.ok())
//         GTEST_SKIP() << disk.skip_reason();
//     ... prepare files under disk.path() ..., then disk.fill(), then the write under test.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

class tcTmpfsMount
{
public:
    explicit tcTmpfsMount(int kilobytes = 1024, const QString& over = QString())
    {
        if (::geteuid() != 0) {
            m_reason =
                "a tmpfs can be mounted by root only; run as root (as CI does) for the full-disk tests";
            return;
        }
        if (over.isEmpty()) {
            char dir[] = "/tmp/sondrel-full-XXXXXX";
            if (!::mkdtemp(dir)) {
                m_reason = std::string("cannot make a mount point: ") + std::strerror(errno);
                return;
            }
            m_dir = dir;
            m_made_dir = true;
        } else {
            m_dir = QDir(over).absolutePath().toStdString();
        }
        const std::string options = "size=" + std::to_string(kilobytes) + "k,mode=0755";
        if (::mount("tmpfs", m_dir.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            m_reason = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~tcTmpfsMount()
    {
        if (m_mounted)
            ::umount2(m_dir.c_str(), MNT_DETACH);
        if (m_made_dir)
            ::rmdir(m_dir.c_str());
    }
    tcTmpfsMount(const tcTmpfsMount&) = delete;
    tcTmpfsMount& operator=(const tcTmpfsMount&) = delete;

    bool ok() const { return m_mounted; }
    const std::string& skip_reason() const { return m_reason; }
    QString path() const { return QString::fromStdString(m_dir); }
    QString path(const QString& rel) const { return QDir(path()).filePath(rel); }

    // Takes every free byte with a hidden filler file: big writes first, then ever smaller ones, down to
    // single bytes. True when the file system is full afterwards.
    bool fill()
    {
        const std::string filler = m_dir + "/.filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        static char zeros[65536];
        for (size_t chunk = sizeof zeros; chunk > 0; chunk /= 2)
            while (::write(fd, zeros, chunk) == static_cast<ssize_t>(chunk)) {
            }
        const bool full = ::write(fd, zeros, 1) < 0 && errno == ENOSPC;
        ::close(fd);
        return full;
    }
    // Frees the filler's space again.
    void unfill() { ::unlink((m_dir + "/.filler").c_str()); }

private:
    std::string m_dir;
    std::string m_reason;
    bool m_mounted = false;
    bool m_made_dir = false;
};
