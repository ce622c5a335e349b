// tcSkinUnpacker and tcSkinPacker: the packed ".skin" file ("SKIN", 12 header bytes, then entries
// of 2 bytes, u16 name length with NUL, u32 data length, name, data), unpacked into a folder and
// written from one.
#pragma once

#include <QString>

class tcSkinUnpacker
{
public:
    // Unpacks every entry into folder, which must exist. 0, or -1 with error_text() set.
    // Entries named empty, ".", "..", with a path separator or a leading dot are read past.
    int unpack(const QString& skin_file, const QString& folder);
    // Deletes every file in the folder last unpacked into, then the folder itself.
    void clean_up();

    const QString& error_text() const { return m_error; }
    const QString& folder() const { return m_folder; }
    // Entries skipped by the last unpack because of their names.
    int refused_entries() const { return m_refused; }

    // True when name may become a file of the unpack folder.
    static bool is_safe_entry_name(const QByteArray& name);

private:
    QString m_error;
    QString m_folder;
    int m_refused = 0;
};

class tcSkinPacker
{
public:
    // Packs the regular files of folder (sorted by name), then those of images_folder (when not
    // empty) whose names the folder does not have, into skin_file, written whole or not at all.
    // 0, or -1 with error_text() set.
    int pack(const QString& folder, const QString& skin_file, const QString& images_folder = QString());
    const QString& error_text() const { return m_error; }
    int entry_count() const { return m_entries; }

private:
    QString m_error;
    int m_entries = 0;
};
