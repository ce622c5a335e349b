// sondrel-tool pkg: list or build a preset package.
#include "tcToolCommands.h"

#include "storage/tcPresetPackage.h"

#include <cstdio>

namespace {
// Help writes this usage text to stdout; bad arguments write it to stderr.
void usage(FILE* out)
{
    std::fprintf(out, "usage: sondrel-tool pkg list FILE.pkg\n"
                      "       sondrel-tool pkg build DIR OUT.pkg\n\n"
                      "list   prints each entry's data length and path\n"
                      "build  packs the *.qzl and sondrel_pset_idx.txt files of DIR and its subfolders\n");
}

// next returns 1 for each entry and 0 at a clean end; any other value counts as damage.
int list(const std::string& path)
{
    tcPackageReader reader;
    if (reader.open(QString::fromLocal8Bit(path.c_str())) != 0) {
        std::fprintf(stderr, "sondrel-tool pkg: %s: %s\n", path.c_str(),
                     reader.error() == tcPackageReader::kCannotOpen ? "cannot read" : "not a preset package");
        return 1;
    }
    QByteArray entry;
    uint32_t length = 0;
    int rc;
    while ((rc = reader.next(&entry, &length)) == 1) {
        std::printf("%u\t%s%s\n", length, printable(entry.toStdString()).c_str(),
                    package_path_is_safe(entry) ? "" : "\t(refused)");
        // copy_data is called with nullptr before the next entry is read, and a non-zero result
        // counts as damage.
        if (reader.copy_data(nullptr) != 0) {
            rc = -1;
            break;
        }
    }
    // Whatever ended the loop other than a clean end is reported as a damaged entry, with exit
    // code 1.
    if (rc != 0) {
        std::fprintf(stderr, "sondrel-tool pkg: %s: damaged entry\n", path.c_str());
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
    if (args.size() == 2 && args[0] == "list")
        return list(args[1]);
    if (args.size() == 3 && args[0] == "build") {
        QString error;
        if (build_package(QString::fromLocal8Bit(args[1].c_str()), QString::fromLocal8Bit(args[2].c_str()),
                          &error) != 0) {
            // The builder's error text is printed with both paths, and the run exits with code 1.
            std::fprintf(stderr, "sondrel-tool pkg: cannot build %s from %s: %s\n", args[2].c_str(),
                         args[1].c_str(), error.toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    // Any other form of arguments prints the usage to stderr and exits with code 2.
    usage(stderr);
    return 2;
}

tcToolCommand reg("pkg", "list or build a preset package (.pkg)", run);
} // namespace
