// sondrel-tool backup: reads every used preset of a unit, through the console core's read out of slots (the
// library's copy), into preset files, the preset index (slot order) and the backup list of slots and lock
// states.
#include "tcBackupFolder.h"
#include "tcToolCommands.h"
#include "tcToolLink.h"

#include "core/tcSlotReads.h"
#include "storage/tcPresetFile.h"
#include "storage/tcPresetIndex.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {
const char kUsage[] =
    "usage: sondrel-tool backup ADDR[:PORT] DIR [--password TEXT]\n"
    "\n"
    "Logs in to the unit at ADDR (port 55901 unless given) with the password's checksum and reads every\n"
    "used preset slot into DIR (created; it must be empty): one preset file per slot named \"NNN "
    "NAME.qzl\",\n"
    "the preset index sondrel_pset_idx.txt in slot order and sondrel_backup.txt (slot, lock state, file)\n"
    "for `sondrel-tool restore`. Progress is shown on a terminal.\n"
    "Exit code: 0 done, 1 usage or DIR unusable, 2 no connection or a preset not read, 3 login rejected.\n";

// Checks the arguments and the folder before opening the link, then writes each preset file as its
// slot arrives. After all slots are read it writes the index and the backup list. The exit code is
// 1 for usage or folder problems, the code open_or_report gave when the link did not open, and
// kNoConnection when any slot was not read or written.
int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        std::printf("%s", kUsage);
        return 0;
    }
    std::vector<std::string> operands;
    std::string password;
    const bool bad = !parse_unit_command(args, operands, password);
    std::string host;
    uint16_t port = 0;
    // There must be exactly two operands, the unit address and the folder; an address that does
    // not parse also gives the usage text and exit 1.
    if (bad || operands.size() != 2 || parse_unit_address(operands[0], host, port) != 0) {
        std::fprintf(stderr, "%s", kUsage);
        return 1;
    }
    const QString folder = QDir(QString::fromLocal8Bit(operands[1].c_str())).absolutePath();
    // QDir::Hidden makes hidden files count too, so a backup is never mixed into a folder that
    // already holds anything.
    if (!QDir().mkpath(folder) ||
        !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        std::fprintf(stderr, "sondrel-tool backup: %s cannot be made or is not empty\n", operands[1].c_str());
        return 1;
    }

    // The application object is built only after the argument checks. argc and argv are locals
    // that outlive it, as QCoreApplication needs.
    int argc = 1;
    char name[] = "sondrel-tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    tcToolLink unit;
    const tcToolLink::Result opened =
        unit.open_or_report("backup", host, port, password, "no connection to the unit at " + operands[0]);
    // Any result but kReady is returned as the exit code; the report has already been printed by
    // open_or_report.
    if (opened != tcToolLink::kReady)
        return opened;

    // Every slot number from 0 to kSlots - 1 is passed to read_slots.
    QList<int> all;
    for (int slot = 0; slot < tcPresetDirectory::kSlots; ++slot)
        all << slot;
    QList<tcBackupEntry> entries;
    QStringList index;
    int failed = 0;
    tcUnitPort target = unit.port();
    tcUnitOpResult read;
    {
        // The progress display lives only inside this block; its last show gives the total for
        // both counts and marks the run done.
        tcToolProgress progress;
        // The row as the unit listed it; a read does not change the directory.
        auto write = [&](int slot, const tcSettings& set, const tcPresetSummary& stored) {
            tcPresetSummary summary = stored;
            const std::string unit_name = summary.name_text().c_str();
            // The changed name goes into the file, while unit_name keeps the name as read, for the
            // messages. Slots are printed counting from 1.
            if (preset_name_needs_change(summary)) {
                summary.set_name(storable_preset_name(QByteArray(unit_name.c_str())).constData());
                std::fprintf(stderr,
                             "\nsondrel-tool backup: slot %d: the name \"%s\" holds a line break or \":\", "
                             "which a preset file cannot hold; stored as \"%s\"\n",
                             slot + 1, printable(unit_name).c_str(),
                             printable(summary.name_text().c_str()).c_str());
            }
            tcBackupEntry e{slot, summary.lock, tcBackupFolder::file_name_for(slot, summary.name_qstring())};
            QString error; // a failed write names the file and the reason
            if (write_preset(summary, set, QDir(folder).filePath(e.file), &error) != 0) {
                std::fprintf(stderr, "\nsondrel-tool backup: slot %d \"%s\" could not be written: %s\n",
                             slot + 1, printable(unit_name).c_str(), error.toLocal8Bit().constData());
                ++failed;
                // A preset that fails to write is counted but left out of the list and the index,
                // so neither names a file that is not there.
                return;
            }
            entries << e;
            index << e.file;
        };
        read = read_slots(target, tcUnitOp::kBackup, all, write,
                          [&](int i, int n, const QString& name) { progress.show(i, n, name); });
        progress.show(read.outcomes.size(), read.outcomes.size(), "done");
    }
    // The first slot not read ends the backup (a dropped link at once).
    for (const tcSlotOutcome& s : read.outcomes)
        if (s.state == tcSlotOutcome::State::kNotConfirmed)
            std::fprintf(stderr,
                         "sondrel-tool backup: slot %d \"%s\" could not be read (%s); %d later not read\n",
                         s.slot + 1, printable(s.name.toLatin1().toStdString()).c_str(),
                         read.failure == tcTransferWait::Failure::kNoAnswer ? "no answer in time"
                                                                            : "the link was lost",
                         read.count(tcSlotOutcome::State::kNotTried));
    // For example, 2 write failures, 1 slot not confirmed and 4 not tried give failed = 7.
    failed += read.count(tcSlotOutcome::State::kNotConfirmed) + read.count(tcSlotOutcome::State::kNotTried);
    const qsizetype used = read.outcomes.size();
    // The link is closed before the index and list files are written.
    unit.close();
    QString error;
    // The files are written even after failures, so the folder describes what was read. With ||,
    // the list is not written when the index fails.
    if (tcPresetIndex::write(folder, index, &error) != 0 ||
        tcBackupFolder::write_list(folder, entries, &error) != 0) {
        std::fprintf(stderr, "sondrel-tool backup: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    std::printf("%lld of %lld used presets backed up into %s\n", static_cast<long long>(entries.size()),
                static_cast<long long>(used), operands[1].c_str());
    // A partial backup still keeps its files, but exits with kNoConnection.
    return failed ? tcToolLink::kNoConnection : 0;
}

tcToolCommand reg("backup", "read every used preset of a unit into a folder", run);
} // namespace
