// tcNoFollow: files and folders the program keeps inside its data folder, touched without ever following a
// symbolic link. A link planted where such a file or folder belongs is removed (the link itself, never what
// it points to) or refused, and a removal is logged.
#pragma once

#include <QByteArray>
#include <QString>

namespace tcNoFollow {
inline constexpr qint64 kReadLimit = 64 * 1024 * 1024;

// True when path itself is a symbolic link.
bool is_link(const QString& path);
// Removes the symbolic link at path (never its target) and logs it. True when a link was there.
bool remove_link(const QString& path);

// Opens path for reading without following a link and without blocking on a FIFO or a device: the
// descriptor of a regular file, or -1 with why set.
int open_regular(const QString& path, QString* why);
// Reads a whole regular file opened as open_regular opens it: 0, or -1 with why set (a link, not a regular
// file, a read error, fewer bytes than the file holds, or more than limit bytes).
int read_regular(const QString& path, QByteArray* bytes, QString* why, qint64 limit = kReadLimit);

// A real folder at path, made when missing; a link in its place is removed first. 0, or -1 with why set
// (something other than a folder in its place, or the folder could not be made).
int make_folder(const QString& path, QString* why = nullptr);
// Deletes what the folder at path holds, by name through the folder opened without following a link and
// never recursively (a subfolder stays), then the folder; a link in the folder's place is removed as a link.
// 0 when nothing is left at path, -1 with why set otherwise.
int remove_folder(const QString& path, QString* why = nullptr);
} // namespace tcNoFollow
