// A unit backup folder as sondrel-tool writes and reads it: one preset file per used slot, the preset
// index "sondrel_pset_idx.txt" in slot order (so the folder also works as a favorites folder), and the
// list "sondrel_backup.txt" that says which slot and lock state each file belongs to.
#pragma once

#include <QList>
#include <QString>

struct tcBackupEntry
{
    int slot = 0; // 0 .. 79 (written as 1 .. 80)
    int lock = 0; // the slot's lock state when it was backed up
    QString file; // a plain file name inside the folder
};

namespace tcBackupFolder {
inline constexpr char kListName[] = "sondrel_backup.txt";

// "NNN name.qzl": the slot number shown to the operator, then the preset name made safe by the name rules
// (a unit's preset name never becomes a path of its own), so equal names in two slots stay apart.
QString file_name_for(int slot, const QString& preset_name);

// Writes the list (one "slot<TAB>lock<TAB>file" line each, slots 1 .. 80) as a whole file: 0, or -1 with
// *error naming the file and the reason.
int write_list(const QString& folder, const QList<tcBackupEntry>& entries, QString* error = nullptr);
// Reads the list: 0, or -1 with the line at fault in error. Every file must be a plain ".qzl" name of the
// folder, every slot 1 .. 80 and used once, every lock state 0 .. 3.
int read_list(const QString& folder, QList<tcBackupEntry>& entries, QString& error);
} // namespace tcBackupFolder
