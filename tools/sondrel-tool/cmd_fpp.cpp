// sondrel-tool fpp: list a factory preset package.
#include "tcToolCommands.h"

#include "storage/tcFactoryPackage.h"

#include <QFileInfo>

#include <cstdio>

namespace {
// Exit codes: 0 after help or a listing, 2 for bad arguments, 1 when the path is not a regular
// file or yields no entries.
int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        std::printf("usage: sondrel-tool fpp list FILE.fpp\n\n"
                    "Prints each entry's target preset number (1 to 80) and name, in file order.\n");
        return 0;
    }
    if (args.size() != 2 || args[0] != "list") {
        std::fprintf(stderr, "usage: sondrel-tool fpp list FILE.fpp\n");
        return 2;
    }
    QString path = QString::fromLocal8Bit(args[1].c_str());
    if (!QFileInfo(path).isFile()) {
        std::fprintf(stderr, "sondrel-tool fpp: cannot read %s\n", args[1].c_str());
        return 1;
    }
    QList<tcFactoryEntryInfo> entries = read_factory_index(path);
    // An empty index covers a file that is not a package, a damaged one and one without entries
    // alike, so all three get this one message.
    if (entries.isEmpty()) {
        std::fprintf(stderr, "sondrel-tool fpp: %s: not a factory preset package, damaged, or empty\n",
                     args[1].c_str());
        return 1;
    }
    // The slot in the index counts from zero, so one is added to print the 1 to 80 numbering of
    // the help text: slot 0 prints as 1.
    for (const tcFactoryEntryInfo& e : entries)
        std::printf("%d\t%s\n", e.slot + 1, printable(e.name.toStdString()).c_str());
    return 0;
}

tcToolCommand reg("fpp", "list a factory preset package (.fpp)", run);
} // namespace
