// Preset packages (".pkg"): a favorites folder tree packed into one file, and its installation as a new
// protected top-level favorites folder.
#pragma once

#include <QFile>
#include <QString>

#include <cstdint>
#include <functional>

class tcInstalledPackages;
class tcWholeFile;

// An information box for the operator (title, text); the GUI fills it in, the storage layer only asks.
using tcMessageFunc = std::function<void(const QString& title, const QString& text)>;
// Progress of a long operation: (index, count, text).
using tcProgressFunc = std::function<void(int index, int count, const QString& text)>;

namespace tcPackage {
constexpr uint32_t kMagic = 0xAAAABBBB;
constexpr uint16_t kEntryTag = 0xABCD;
constexpr int kHeaderSize = 16;
constexpr int kEntryHeaderSize = 8;
constexpr int kMaxPath = 1023; // an entry path of 1024 bytes or more is refused
constexpr int kChunk = 1024;
} // namespace tcPackage

// Packs the "*.qzl" and index files of source_folder and of its subfolders (hidden and linked folders left
// out), each folder's files in name order before its subfolders. Only regular files inside the folder are
// packed: symbolic links to files, wherever they point, are left out. The package is written as a whole
// file (tcWholeFile): 0, or -1 when a file could not be read, its path inside the package is too long, or
// the package could not be written; *error (when given) says which file and why, and an old package
// file stays byte-identical.
int build_package(const QString& source_folder, const QString& package_path, QString* error = nullptr);

// Unpacks a package into a new folder of favorites_dir named after the package file ("Rock.pkg" gives
// "Rock", or "Rock (2)" to "Rock (9)" when taken as a folder or a listed package) and lists the folder as
// installed. Entry paths that are absolute, over-long, hold "..", a hidden component or a backslash are
// refused, so nothing is written outside the new folder. A file that is no package is refused before any
// folder is made, with the box "This is not an Sondrel preset package." titled "Install Preset".
// Each file is written whole (tcWholeFile); one that cannot be written is reported through message (the
// file and the system's reason). Answers 0, or -1; after a failure inside the entries the folder stays,
// unlisted.
int install_package(const QString& package_path, const QString& favorites_dir, tcInstalledPackages* packages,
                    const tcMessageFunc& message = {}, QString* installed_folder = nullptr);

// True when an entry path may be unpacked below a folder: relative, "/"-separated, every component a plain
// name (not empty, no leading dot, no backslash, no NUL) and shorter than 1024 bytes.
bool package_path_is_safe(const QByteArray& path);

// Streams the entries of a package file.
class tcPackageReader
{
public:
    // Opens the file and checks the header. 0, or -1 (cannot open, short header, wrong magic: see error()).
    int open(const QString& path);
    // Reads the next entry header and path: 1 for an entry, 0 at the end of the file, -1 for a damaged entry.
    int next(QByteArray* path, uint32_t* length);
    // Copies the current entry's data, restored, to out (or skips it when out is null): 0 or -1.
    int copy_data(tcWholeFile* out);

    enum Error
    {
        kNone,
        kCannotOpen,
        kShortHeader,
        kBadMagic
    };
    Error error() const { return m_error; }

private:
    QFile m_file;
    uint32_t m_remaining = 0;
    Error m_error = kNone;
};
