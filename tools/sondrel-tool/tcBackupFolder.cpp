// The unit backup folder's list of slots.
#include "tcBackupFolder.h"

#include "base/tcNoFollow.h"
#include "base/tcWholeFile.h"
#include "storage/tcPresetIndex.h"
#include "storage/tcSafeFileName.h"

#include <QDir>
#include <QFile>

#include <bitset>

// The slot is zero-based, but file names are three-digit and one-based. For example, slot 4 with
// base "Warm" gives "005 Warm.qzl", and an empty safe base gives "005.qzl".
QString tcBackupFolder::file_name_for(int slot, const QString& preset_name)
{
    QString base = safe_preset_file_base(preset_name);
    return QString::asprintf("%03d", slot + 1) + (base.isEmpty() ? QString() : " " + base) + ".qzl";
}

// Writes one line per entry, "slot<TAB>lock<TAB>file" with a one-based slot, the format read_list
// parses back.
int tcBackupFolder::write_list(const QString& folder, const QList<tcBackupEntry>& entries, QString* error)
{
    QByteArray text;
    for (const tcBackupEntry& e : entries)
        text += QString("%1\t%2\t%3\n").arg(e.slot + 1).arg(e.lock).arg(e.file).toLocal8Bit();
    return write_whole_file(QDir(folder).filePath(kListName), text, error);
}

int tcBackupFolder::read_list(const QString& folder, QList<tcBackupEntry>& entries, QString& error)
{
    entries.clear();
    QByteArray bytes;
    QString why;
    if (tcNoFollow::read_regular(QDir(folder).filePath(kListName), &bytes, &why) != 0) {
        error = QString("%1 in %2: %3").arg(kListName, folder, why);
        return -1;
    }
    // Marks each slot already listed, so a second line for the same slot fails the read.
    std::bitset<80> seen;
    const QList<QByteArray> lines = bytes.split('\n');
    // Line numbers start at 1 for the error text. Trailing CRs are removed so CRLF files read the
    // same, and blank lines are skipped.
    for (int number = 1; number <= lines.size(); ++number) {
        QString line = QString::fromLocal8Bit(lines[number - 1]);
        while (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QStringList f = line.split('\t');
        bool slot_ok = false, lock_ok = false;
        tcBackupEntry e;
        if (f.size() == 3) {
            e.slot = f[0].toInt(&slot_ok) - 1;
            e.lock = f[1].toInt(&lock_ok);
            e.file = f[2];
        }
        // Refused: a line without exactly three fields, a slot or lock that is not a number, a
        // slot outside 1 to 80 or already seen, a lock outside 0 to 3, or a file name that is not
        // plain or lacks ".qzl". The first bad line returns -1, leaving earlier lines in entries.
        if (!slot_ok || !lock_ok || e.slot < 0 || e.slot >= 80 || seen[e.slot] || e.lock < 0 || e.lock > 3 ||
            !tcPresetIndex::is_plain_name(e.file) || !e.file.endsWith(".qzl")) {
            error = QString("%1 line %2 is not \"slot<TAB>lock<TAB>file.qzl\" with a new slot 1 to 80")
                        .arg(kListName)
                        .arg(number);
            return -1;
        }
        seen[e.slot] = true;
        entries << e;
    }
    return 0;
}
