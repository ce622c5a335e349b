// sondrel-tool restore: writes the presets of a backup folder back into their slots through the console
// core's store into slots (the paste's own rules), after showing what would be overwritten. Locked
// destination slots refuse the whole restore; it stops at the first store the unit does not confirm.
#include "tcBackupFolder.h"
#include "tcToolCommands.h"
#include "tcToolLink.h"
#include "tcToolPrompt.h"

#include "base/tcNoFollow.h"
#include "core/tcSlotStore.h"
#include "storage/tcPresetFile.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {
// run also returns the link's own Result unchanged when the connection is not ready.
enum
{
    kExitDone = 0,
    kExitUsage = 1,
    kExitNoConnection = 2,
    kExitRejected = 3,
    kExitRefused = 4 // locked destinations, or the operator said no
};

const char kUsage[] =
    "usage: sondrel-tool restore DIR ADDR[:PORT] [--yes] [--password TEXT]\n"
    "\n"
    "Reads the backup folder DIR (written by `sondrel-tool backup`), logs in to the unit at ADDR (port\n"
    "55901 unless given) and lists the used slots that would be overwritten. A locked destination slot\n"
    "refuses the whole restore, as the console refuses it. Otherwise it asks before overwriting (--yes:\n"
    "without asking) and stores each preset in its slot with its name and lock state; lock state 3, the\n"
    "unit's own, is stored as 0. Progress is shown on a terminal.\n"
    "Every entry must be a regular file (not a link) holding a whole preset; otherwise each bad entry is\n"
    "listed and nothing is restored.\n"
    "Exit code: 0 done, 1 usage, unreadable DIR or a bad entry, 2 no connection or a preset not stored, 3 "
    "login\n"
    "rejected, 4 refused (locked slots) or not confirmed.\n";

// Far more than any preset file: the console writes about 700 bytes.
constexpr qint64 kEntryLimit = 1024 * 1024;

// The unique_ptr gives each preset a SETTINGS of its own from construction. The store request
// keeps pointers into each element, so the vector must not grow or shrink after the targets are
// appended.
struct Preset
{
    tcBackupEntry entry;
    tcPresetSummary summary;
    std::unique_ptr<SETTINGS> set = std::make_unique<SETTINGS>();
};

// An entry is a regular file of the folder (never a link, and a FIFO or device in its place never blocks)
// holding a whole preset: a preset cut short would be stored with default values for what is missing.
int read_entry(const QString& path, Preset& p, QString& why)
{
    QByteArray bytes;
    // On failure read_regular leaves its reason in why. kEntryLimit is the largest size passed to
    // it.
    if (tcNoFollow::read_regular(path, &bytes, &why, kEntryLimit) != 0)
        return -1;
    bool complete = false;
    const int rc = read_preset_bytes(bytes, p.summary, *p.set, &complete);
    if (rc != kPresetSuccess)
        why = preset_result_text(rc);
    else if (!complete)
        why = "not a whole preset file (cut short?)";
    // A success code alone is not enough: the complete flag must also be set, so a truncated file
    // is refused even when it parses.
    return rc == kPresetSuccess && complete ? 0 : -1;
}

int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        std::printf("%s", kUsage);
        return 0;
    }
    std::vector<std::string> operands;
    std::string password;
    bool yes = false;
    // A false return means the arguments did not parse; --yes is the only extra switch allowed,
    // and it sets yes.
    const bool bad = !parse_unit_command(args, operands, password, {{"--yes", &yes}});
    std::string host;
    uint16_t port = 0;
    if (bad || operands.size() != 2 || parse_unit_address(operands[1], host, port) != 0) {
        std::fprintf(stderr, "%s", kUsage);
        return kExitUsage;
    }

    // Everything is read before the unit is touched: a damaged backup sends nothing.
    const QString folder = QString::fromLocal8Bit(operands[0].c_str());
    QList<tcBackupEntry> entries;
    QString error;
    if (tcBackupFolder::read_list(folder, entries, error) != 0) {
        std::fprintf(stderr, "sondrel-tool restore: %s\n", error.toLocal8Bit().constData());
        return kExitUsage;
    }
    // Every entry is read and every failure is listed before returning, so one run reports all bad
    // files at once.
    std::vector<Preset> presets(entries.size());
    int bad_entries = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        Preset& p = presets[i];
        p.entry = entries[i];
        const QString path = QDir(folder).filePath(p.entry.file);
        QString why;
        if (read_entry(path, p, why) != 0) {
            std::fprintf(stderr, "sondrel-tool restore: %s: %s\n",
                         printable(path.toLocal8Bit().toStdString()).c_str(), why.toLocal8Bit().constData());
            ++bad_entries;
        }
        // The lock comes from the list line, which read_list has limited to 0 to 3, not from the
        // preset file.
        p.summary.lock = static_cast<uint8_t>(p.entry.lock); // the store decides what is kept
    }
    if (bad_entries) {
        std::fprintf(stderr, "sondrel-tool restore: %d bad entr%s; nothing restored\n", bad_entries,
                     bad_entries == 1 ? "y" : "ies");
        return kExitUsage;
    }

    // The application object is created before the link and lives as long as it does, with a fixed
    // argv that keeps the command's words away from Qt.
    int argc = 1;
    char name[] = "sondrel-tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    tcToolLink unit;
    const tcToolLink::Result opened =
        unit.open_or_report("restore", host, port, password, "no connection to the unit");
    if (opened != tcToolLink::kReady)
        return opened;

    // There is one target per preset in list order, each pointing into presets. presets stays
    // alive and unmoved until store_into_slots returns.
    tcSlotStoreRequest request;
    request.op = tcUnitOp::kRestore;
    for (const Preset& p : presets)
        request.targets.append({p.entry.slot, &p.summary, p.set.get()});
    request.overwrite_title = "Restore";
    // With 1 overwrite the question reads "Overwrite 1 preset in the unit?", and with 3 it reads
    // "Overwrite 3 presets in the unit?".
    request.overwrite_question = [](const QList<tcOverwrite>& overwrites) {
        const qsizetype n = overwrites.size();
        return QString("Overwrite %1 preset%2 in the unit?").arg(n).arg(n == 1 ? "" : "s");
    };
    // Each line shows the one-based slot, the old name, a lock mark and the new name. Names are
    // converted to Latin-1 and passed through printable.
    request.on_overwrites = [](const QList<tcOverwrite>& overwrites) {
        for (const tcOverwrite& o : overwrites)
            std::printf("slot %2d \"%s\"%s -> \"%s\"\n", o.slot + 1,
                        printable(o.old_name.toLatin1().toStdString()).c_str(), o.locked() ? " (locked)" : "",
                        printable(o.new_name.toLatin1().toStdString()).c_str());
        // Flushed so the whole list is on screen before the prompt waits for an answer.
        std::fflush(stdout);
    };
    // With --yes the prompt answers on its own, without asking.
    tcToolPrompt prompt("restore", yes);
    tcUnitPort target = unit.port();
    const int n = static_cast<int>(presets.size());
    tcUnitOpResult result;
    {
        tcToolProgress progress;
        // Progress is reported per preset, with its index, the total and the preset's name. The
        // progress object's scope ends before any result line is printed.
        result = store_into_slots(target, request, prompt, [&](int i, int count, const QString& name) {
            progress.show(i, count, name);
        });
        // After a finished or a stopped run, the bar is drawn once more at n of n so the terminal
        // line ends complete.
        if (result.status == tcUnitOpResult::Status::kDone ||
            result.status == tcUnitOpResult::Status::kStopped)
            progress.show(n, n, "done");
    }
    unit.close();
    switch (result.status) {
    case tcUnitOpResult::Status::kNotOnline:
        std::fprintf(stderr, "sondrel-tool restore: no connection to the unit\n");
        return kExitNoConnection;
    case tcUnitOpResult::Status::kRefused: {
        // Refused means destination slots are locked. Their count comes from the result, and
        // nothing was sent.
        const int locked = result.locked_overwrites();
        std::fprintf(stderr, "sondrel-tool restore: %d destination preset%s locked; nothing restored\n",
                     locked, locked == 1 ? " is" : "s are");
        return kExitRefused;
    }
    // Cancelled means the operator said no; it shares exit code 4 with locked slots.
    case tcUnitOpResult::Status::kCancelled:
        std::fprintf(stderr, "sondrel-tool restore: nothing restored\n");
        return kExitRefused;
    // The store halted at a slot the unit did not confirm. That slot is named with the cause, then
    // the presets after it are counted as not sent.
    case tcUnitOpResult::Status::kStopped:
        for (const tcSlotOutcome& s : result.outcomes)
            if (s.state == tcSlotOutcome::State::kNotConfirmed)
                std::fprintf(stderr,
                             "sondrel-tool restore: slot %d \"%s\" was not confirmed by the unit (%s)\n",
                             s.slot + 1, printable(s.name.toLatin1().toStdString()).c_str(),
                             result.failure == tcTransferWait::Failure::kNoAnswer ? "no answer in time"
                                                                                  : "the link was lost");
        if (const int left = result.count(tcSlotOutcome::State::kNotTried))
            std::fprintf(stderr, "sondrel-tool restore: %d later preset%s not sent\n", left,
                         left == 1 ? " was" : "s were");
        break;
    case tcUnitOpResult::Status::kDone:
        break;
    }
    // Counts only slots in the kDone state; for example, a stop at the sixth of eight presets
    // would typically print "5 of 8".
    std::printf("%d of %d presets restored\n", result.count(tcSlotOutcome::State::kDone), n);
    // Refused and cancelled runs have already returned, so any other result short of done() exits
    // 2, the code for a preset not stored.
    return result.done() ? kExitDone : kExitNoConnection;
}

tcToolCommand reg("restore", "write a backup folder back into a unit's slots", run);
} // namespace
