// sondrel-tool preset: show a preset file, write a default preset, or compare two presets (files or
// unit slots) with the comparison of the console's difference dialog.
#include "tcToolCommands.h"
#include "tcToolLink.h"

#include "model/tcParamDesc.h"
#include "model/tcPresetCompare.h"
#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <memory>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// Printed to stdout for --help and to stderr for a command line that fits no form; in that second
// case the caller returns 2.
void usage(FILE* out)
{
    std::fprintf(out,
                 "usage: sondrel-tool preset show FILE.qzl\n"
                 "       sondrel-tool preset new NAME OUT.qzl [--sg-flag N]\n"
                 "       sondrel-tool preset diff A B [--unit ADDR[:PORT] [--password TEXT]] [--secret]\n\n"
                 "show  prints the summary (name, sg_flag and its type, checksums) and every\n"
                 "      parameter's text; any of the three preset file formats is read\n"
                 "new   writes a preset of default values (sg_flag -1, factory, unless given)\n"
                 "diff  prints the rows in which presets A and B differ (\"setting<TAB>A<TAB>B\"), as the\n"
                 "      console's difference dialog marks them; A and B are preset files, or @N for slot N\n"
                 "      (1 to 80) of the unit given with --unit. --secret includes secret parameters, as\n"
                 "      factory mode does. Exit code 0 when they agree, 1 when they differ, 2 on trouble.\n");
}

// The path must be a regular file before read_preset sees it, so a folder or a missing path gets
// the same "cannot read" message. Either failure returns 1, and printing everything returns 0.
int show(const std::string& path)
{
    if (!QFileInfo(QString::fromLocal8Bit(path.c_str())).isFile()) {
        std::fprintf(stderr, "sondrel-tool preset: cannot read %s\n", path.c_str());
        return 1;
    }
    tcPresetSummary summary;
    SETTINGS set;
    int rc = read_preset(summary, set, QString::fromLocal8Bit(path.c_str()));
    if (rc != kPresetSuccess) {
        std::fprintf(stderr, "sondrel-tool preset: %s: %s\n", path.c_str(), preset_result_text(rc));
        return 1;
    }
    std::printf("name\t%s\n", summary.name_text().c_str());
    std::printf("sg_flag\t%d\t%s\n", summary.sg_flag, tcPresetSummary::sg_type_text(summary.sg_flag).c_str());
    // Each checksum line gives the CRC as eight upper-case hex digits followed by its count, for
    // example "crc_main\t0000ABCD\t12".
    std::printf("crc_main\t%08X\t%u\n", summary.crc_main, summary.num_main);
    std::printf("crc_follow_io\t%08X\t%u\n", summary.crc_follow_io, summary.num_follow_io);
    std::printf("crc_secret\t%08X\t%u\n", summary.crc_secret, summary.num_secret);
    // Walks the parameters in first_param/next_param order until kParamEnd, printing one line per
    // id as four hex digits, name and current text.
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        std::printf("0x%04X\t%s\t%s\n", id, set.name_text(id).c_str(), set.current_text(id).c_str());
    return 0;
}

// Builds a summary from the name and sg_flag and computes its checksums from a SETTINGS left at
// its default values. It returns 2 for a bad name and 1 when writing fails.
int make_new(const std::string& name, const std::string& path, int sg_flag)
{
    // The name goes into the header line between colons: no colon, no line break, at most 40 characters.
    if (name.empty() || name.size() > static_cast<size_t>(kPresetNameLength) ||
        name.find_first_of(":\r\n") != std::string::npos) {
        std::fprintf(stderr, "sondrel-tool preset: a preset name has 1 to 40 characters and no colon\n");
        return 2;
    }
    tcPresetSummary summary;
    summary.set_name(name.c_str());
    summary.sg_flag = static_cast<int16_t>(sg_flag);
    SETTINGS set;
    // The checksums are taken from the settings being written, so they must be computed after the
    // settings are final.
    summary.set_checksums(set);
    QString error;
    if (write_preset(summary, set, QString::fromLocal8Bit(path.c_str()), &error) != 0) {
        std::fprintf(stderr, "sondrel-tool preset: %s\n", error.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}

// One side of a diff. The unique_ptr gives every Operand its own SETTINGS from construction, ready
// to be filled and passed by pointer to grab_preset and compare_presets.
struct Operand
{
    tcPresetSummary summary;
    std::unique_ptr<SETTINGS> set = std::make_unique<SETTINGS>();
};

// Slot number of "@N" (0 .. 79), or -1 when the operand names a file.
int slot_of(const std::string& operand)
{
    if (operand.size() < 2 || operand[0] != '@')
        return -1;
    char* end = nullptr;
    long n = std::strtol(operand.c_str() + 1, &end, 10);
    // "@5" gives 4, while "@0", "@81" and "@5x" give -2, which diff treats as a usage error. A
    // lone "@" is shorter than two characters and so counts as a file name.
    return (*end || n < 1 || n > 80) ? -2 : static_cast<int>(n - 1);
}

int diff(const std::vector<std::string>& args)
{
    enum
    {
        kSame = 0,
        kDiffer = 1,
        kTrouble = 2
    };
    std::vector<std::string> names;
    std::string unit_address, password;
    bool with_secret = false, bad = false;
    // Index 0 is the word "diff" itself. An empty word, any other word starting with '-', or
    // --unit or --password with nothing after it sets bad.
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--unit" && i + 1 < args.size())
            unit_address = args[++i];
        else if (args[i] == "--password" && i + 1 < args.size())
            password = args[++i];
        else if (args[i] == "--secret")
            with_secret = true;
        else if (!args[i].empty() && args[i][0] != '-')
            names.push_back(args[i]);
        else
            bad = true;
    }
    // The unit is contacted only when at least one operand is @N. With two files, --unit and
    // --password are never looked at.
    const bool wants_unit = names.size() == 2 && (slot_of(names[0]) != -1 || slot_of(names[1]) != -1);
    std::string host;
    uint16_t port = 0;
    // Returns 2 after usage for: anything but two operands, a malformed @ operand, or an address
    // that parse_unit_address rejects when a slot is named.
    if (bad || names.size() != 2 || slot_of(names[0]) == -2 || slot_of(names[1]) == -2 ||
        (wants_unit && parse_unit_address(unit_address, host, port) != 0)) {
        usage(stderr);
        return kTrouble;
    }

    // The application object is created before the link and outlives it. It gets a fixed one-word
    // argv so none of the command's words reach Qt.
    int argc = 1;
    char app_name[] = "sondrel-tool";
    char* argv[] = {app_name, nullptr};
    QCoreApplication app(argc, argv);
    tcToolLink unit;
    if (wants_unit && unit.open(host, port, password) != tcToolLink::kReady) {
        std::fprintf(stderr, "sondrel-tool preset: no logged-in connection to the unit at %s\n",
                     unit_address.c_str());
        return kTrouble;
    }
    Operand side[2];
    for (int k = 0; k < 2; ++k) {
        const int slot = slot_of(names[k]);
        if (slot >= 0) {
            // A slot's summary comes from the unit's directory table. An unused slot or a failed
            // grab returns 2 before anything is compared.
            side[k].summary = *unit.tables().directory.row(slot);
            if (!side[k].summary.used ||
                unit.tables().grabber.grab_preset(static_cast<uint8_t>(slot), side[k].set.get()) != 0) {
                std::fprintf(stderr, "sondrel-tool preset: slot %d is empty or could not be read\n",
                             slot + 1);
                return kTrouble;
            }
            continue;
        }
        const QString path = QString::fromLocal8Bit(names[k].c_str());
        // A path that is not a regular file gets -1, which is reported as "cannot read" instead of
        // a read_preset result text.
        const int rc = QFileInfo(path).isFile() ? read_preset(side[k].summary, *side[k].set, path) : -1;
        if (rc != kPresetSuccess) {
            std::fprintf(stderr, "sondrel-tool preset: %s: %s\n", names[k].c_str(),
                         rc < 0 ? "cannot read" : preset_result_text(rc));
            return kTrouble;
        }
    }
    // Both sides are in memory by now, so the comparison below needs no connection.
    unit.close();

    // Only rows marked as differing are printed and counted. Any such row makes the exit code 1,
    // and none makes it 0.
    int differing = 0;
    for (const tcPresetCompareRow& row : compare_presets(
             {side[0].set.get(), &side[0].summary}, {side[1].set.get(), &side[1].summary}, with_secret)) {
        if (!row.differs)
            continue;
        ++differing;
        std::printf("%s\t%s\t%s\n", row.setting.toLocal8Bit().constData(), row.left.toLocal8Bit().constData(),
                    row.right.toLocal8Bit().constData());
    }
    return differing ? kDiffer : kSame;
}

int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        usage(stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "show")
        return show(args[1]);
    if (!args.empty() && args[0] == "diff")
        return diff(args);
    // new takes exactly NAME OUT, optionally followed by --sg-flag N. N must be a whole decimal
    // number within the int16_t range, because make_new stores it in an int16_t; for example
    // "70000" or "3x" is refused with 2.
    if ((args.size() == 3 || (args.size() == 5 && args[3] == "--sg-flag")) && args[0] == "new") {
        int sg_flag = kSgFactory;
        if (args.size() == 5) {
            char* end = nullptr;
            long v = std::strtol(args[4].c_str(), &end, 10);
            if (*end || v < -32768 || v > 32767) {
                std::fprintf(stderr, "sondrel-tool preset: --sg-flag takes a number\n");
                return 2;
            }
            sg_flag = static_cast<int>(v);
        }
        return make_new(args[1], args[2], sg_flag);
    }
    usage(stderr);
    return 2;
}

tcToolCommand reg("preset", "show, write or compare preset files and unit slots", run);
} // namespace
