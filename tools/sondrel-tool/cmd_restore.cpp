// sondrel-tool restore: writes the presets of a backup folder back into their slots through the console's
// link and preset pusher, after showing what would be overwritten. Locked destination slots are refused
// as the console refuses them: nothing is sent.
#include "tcBackupFolder.h"
#include "tcToolCommands.h"
#include "tcToolLink.h"

#include "base/tcNoFollow.h"
#include "storage/tcPresetFile.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <memory>

namespace {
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
    if (tcNoFollow::read_regular(path, &bytes, &why, kEntryLimit) != 0)
        return -1;
    bool complete = false;
    const int rc = read_preset_bytes(bytes, p.summary, *p.set, &complete);
    if (rc != kPresetSuccess)
        why = preset_result_text(rc);
    else if (!complete)
        why = "not a whole preset file (cut short?)";
    return rc == kPresetSuccess && complete ? 0 : -1;
}

bool confirmed(const char* question)
{
    std::fprintf(stderr, "%s [y/N] ", question);
    std::fflush(stderr);
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return false;
    return answer[0] == 'y' || answer[0] == 'Y';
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
        p.summary.lock = static_cast<uint8_t>(p.entry.lock == kLockFourth ? kLockNone : p.entry.lock);
    }
    if (bad_entries) {
        std::fprintf(stderr, "sondrel-tool restore: %d bad entr%s; nothing restored\n", bad_entries,
                     bad_entries == 1 ? "y" : "ies");
        return kExitUsage;
    }

    int argc = 1;
    char name[] = "sondrel-tool";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    tcToolLink unit;
    const tcToolLink::Result opened =
        unit.open_or_report("restore", host, port, password, "no connection to the unit");
    if (opened != tcToolLink::kReady)
        return opened;

    const tcPresetDirectory& directory = unit.tables().directory;
    int locked = 0, overwritten = 0;
    for (const Preset& p : presets) {
        const tcPresetSummary& row = *directory.row(p.entry.slot);
        if (!row.used)
            continue;
        const bool is_locked = row.lock != kLockNone;
        locked += is_locked ? 1 : 0;
        ++overwritten;
        std::printf("slot %2d \"%s\"%s -> \"%s\"\n", p.entry.slot + 1,
                    printable(row.name_text().c_str()).c_str(), is_locked ? " (locked)" : "",
                    printable(p.summary.name_text().c_str()).c_str());
    }
    if (locked) {
        std::fprintf(stderr, "sondrel-tool restore: %d destination preset%s locked; nothing restored\n",
                     locked, locked == 1 ? " is" : "s are");
        return kExitRefused;
    }
    if (overwritten && !yes) {
        const QByteArray question = QString("Overwrite %1 preset%2 in the unit?")
                                        .arg(overwritten)
                                        .arg(overwritten == 1 ? "" : "s")
                                        .toLocal8Bit();
        if (!confirmed(question.constData())) {
            std::fprintf(stderr, "sondrel-tool restore: nothing restored\n");
            return kExitRefused;
        }
    }

    int failed = 0;
    {
        tcToolProgress progress;
        for (size_t i = 0; i < presets.size(); ++i) {
            const Preset& p = presets[i];
            progress.show(static_cast<int>(i), static_cast<int>(presets.size()), p.summary.name_qstring());
            if (unit.tables().pusher.push_preset(static_cast<uint8_t>(p.entry.slot), *p.set, p.summary) !=
                0) {
                std::fprintf(stderr, "\nsondrel-tool restore: slot %d \"%s\" was not confirmed by the unit\n",
                             p.entry.slot + 1, printable(p.summary.name_text().c_str()).c_str());
                ++failed;
            }
        }
        progress.show(static_cast<int>(presets.size()), static_cast<int>(presets.size()), "done");
    }
    unit.close();
    std::printf("%d of %d presets restored\n", static_cast<int>(presets.size()) - failed,
                static_cast<int>(presets.size()));
    return failed ? kExitNoConnection : kExitDone;
}

tcToolCommand reg("restore", "write a backup folder back into a unit's slots", run);
} // namespace
