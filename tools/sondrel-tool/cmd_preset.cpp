// sondrel-tool preset: show a preset file, or write a default preset.
#include "tcToolCommands.h"

#include "model/tcParamDesc.h"
#include "model/tcSettings.h"
#include "storage/tcPresetFile.h"

#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
void usage(FILE* out)
{
    std::fprintf(out, "usage: sondrel-tool preset show FILE.qzl\n"
                      "       sondrel-tool preset new NAME OUT.qzl [--sg-flag N]\n\n"
                      "show  prints the summary (name, sg_flag and its type, checksums) and every\n"
                      "      parameter's text; any of the three preset file formats is read\n"
                      "new   writes a preset of default values (sg_flag -1, factory, unless given)\n");
}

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
    std::printf("crc_main\t%08X\t%u\n", summary.crc_main, summary.num_main);
    std::printf("crc_follow_io\t%08X\t%u\n", summary.crc_follow_io, summary.num_follow_io);
    std::printf("crc_secret\t%08X\t%u\n", summary.crc_secret, summary.num_secret);
    for (uint16_t id = first_param(); id != kParamEnd; id = next_param(id))
        std::printf("0x%04X\t%s\t%s\n", id, set.name_text(id).c_str(), set.current_text(id).c_str());
    return 0;
}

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
    summary.set_checksums(set);
    if (write_preset(summary, set, QString::fromLocal8Bit(path.c_str())) != 0) {
        std::fprintf(stderr, "sondrel-tool preset: cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        usage(stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "show")
        return show(args[1]);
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

tcToolCommand reg("preset", "show a preset file, or write a default one", run);
} // namespace
