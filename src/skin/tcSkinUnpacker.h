// tcSkinUnpacker and tcSkinPacker: the packed ".skin" file ("SKIN", 12 header bytes, then entries
// of 2 bytes, u16 name length with NUL, u32 data length, name, data), unpacked into a folder and
// written from one.
#pragma once

#include "skin/tcSkinFiles.h"

#include <QString>

#include <functional>
#include <vector>

class tcSkinUnpacker
{
public:
    // Unpacks every entry into folder, which must exist. 0, or -1 with error_text() set.
    // Entries named empty, ".", "..", with a path separator or a leading dot are read past.
    // An entry that cannot be written (a name that is not valid text or too long to create, a link or
    // anything but a plain file in its place, a full disk) stops the unpack with 0 all the same;
    // fault_text() then names it.
    // A link in the folder is never followed, so nothing is written outside the folder.
    int unpack(const QString& skin_file, const QString& folder);
    // Reads every entry into files instead, with the same refusals and faults; nothing is written.
    int read_into(const QString& skin_file, tcSkinFiles& files);
    // Deletes every file in the folder last unpacked into, then the folder itself. 0 when the folder is
    // gone (or there was none), -1 when something of it stayed.
    int clean_up();

    const QString& error_text() const { return m_error; }
    // Empty, or which entry stopped the last unpack and why.
    const QString& fault_text() const { return m_fault; }
    const QString& folder() const { return m_folder; }
    // Entries skipped by the last unpack because of their names.
    int refused_entries() const { return m_refused; }

    // True when name may become a file of the unpack folder.
    static bool is_safe_entry_name(const QByteArray& name);
    // True when name is valid text, so the file made from it can be found and deleted again by name.
    static bool is_text_entry_name(const QByteArray& name);

private:
    // Hands each entry whose name may become a file to take, in file order, until take answers false
    // or an entry's name is not valid text (fault_text() then says so). 0, or -1 with error_text() set.
    using EntryFunc = std::function<bool(const QByteArray& name, const QByteArray& data)>;
    int read_entries(const QString& skin_file, const EntryFunc& take);
    // Creates or truncates name in the folder without following a link; -1 with m_fault set.
    int open_entry(const QString& folder, const QByteArray& name, const QString& skin_name);

    QString m_error;
    QString m_fault;
    QString m_folder;
    int m_refused = 0;
};

class tcSkinPacker
{
public:
    // Longest entry name packed: short enough to be created below the skins folder on every platform the
    // console runs on.
    static constexpr int kEntryNameMax = 100;

    struct Entry
    {
        QByteArray name;
        qint64 size;
        QString path;     // the file packed
        bool from_images; // taken from the images folder
    };

    // Packs the files of folder (sorted by name), then those of images_folder (when not empty) whose names
    // the folder does not have, into skin_file, written whole or not at all. Only regular files of the
    // folders are packed (subfolders are passed over): a symbolic link, anything else that is not a regular
    // file, a name that is not valid text or one the console would not unpack (see entry_name_fault) fails
    // the pack, each named in refusals(), and nothing is written. 0, or -1 with error_text() set.
    int pack(const QString& folder, const QString& skin_file, const QString& images_folder = QString());
    const QString& error_text() const { return m_error; }
    int entry_count() const { return int(m_entries.size()); }
    // What the last successful pack wrote, in file order.
    const std::vector<Entry>& entries() const { return m_entries; }
    // One line per file refused by the last pack.
    const std::vector<QString>& refusals() const { return m_refusals; }

    // Why a file of this name cannot be an entry (the unpacker would skip it, or might not create it), or
    // empty when it can.
    static QString entry_name_fault(const QByteArray& name);

private:
    QString m_error;
    std::vector<Entry> m_entries;
    std::vector<QString> m_refusals;
};
