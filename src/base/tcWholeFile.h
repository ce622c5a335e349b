// tcWholeFile: writes a file as a whole, or not at all. The bytes go to a new temporary file in the target's
// folder; every write is checked, the file is synced and closed (each checked), and only then renamed over
// the target. On any failure the temporary file is removed, the target stays byte-identical (or absent),
// and error_text() names the file and the system's reason ("Cannot write "/x/a.qzl": No space left on
// device"), so every writer reports the same way.
//
// The rename replaces the target's directory entry: a symbolic link standing where the file belongs is
// replaced by the file, never written through. A replaced regular file keeps its permission bits; a new
// one gets the process umask's, or 0600 with kOwnerOnly (files holding secrets, set before the first byte).
#pragma once

#include <QByteArray>
#include <QString>

class tcWholeFile
{
public:
    enum Mode
    {
        kKeepMode, // a replaced file's permissions, else 0666 less the umask
        kOwnerOnly // always 0600
    };

    explicit tcWholeFile(const QString& path, Mode mode = kKeepMode);
    ~tcWholeFile(); // an uncommitted temporary file is removed
    tcWholeFile(const tcWholeFile&) = delete;
    tcWholeFile& operator=(const tcWholeFile&) = delete;

    // Creates the temporary file. False on failure (error_text() says why).
    bool open();
    // Appends bytes; false once anything failed (later calls do nothing and keep the first reason).
    bool write(const char* data, qint64 size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // Syncs, closes and renames over the target. False when this or anything before failed.
    bool commit();
    // Gives up: the temporary file is removed, the target untouched. error_text() keeps reason (if any).
    void cancel();
    // Marks the write failed for a reason of the caller's (an input that could not be read, say): commit
    // then refuses, and error_text() is this text.
    void fail(const QString& text);

    bool failed() const { return !m_error.isEmpty(); }
    const QString& error_text() const { return m_error; }
    const QString& path() const { return m_path; }

    // "Cannot write "PATH": REASON", the text every failed write carries; errno_value as errno gives it.
    static QString failure_text(const QString& path, int errno_value);

private:
    void fail_errno(int errno_value);
    void drop_temporary();

    QString m_path;
    QByteArray m_temp; // encoded name of the temporary file while it exists
    Mode m_mode;
    int m_fd = -1;
    bool m_committed = false;
    QString m_error;
};

// The whole file in one call: 0, or -1 with *error (when given) set to the failure text.
int write_whole_file(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                     tcWholeFile::Mode mode = tcWholeFile::kKeepMode);
