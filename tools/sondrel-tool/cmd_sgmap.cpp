// sondrel-tool sgmap: encipher, decipher and show parameter map files.
#include "tcToolCommands.h"

#include "base/tcKeys.h"
#include "base/tcLog.h"
#include "base/tcRc4.h"
#include "base/tcWholeFile.h"
#include "model/tcParamDesc.h"
#include "storage/tcSgMaps.h"

#include <QFile>

#include <cstdio>
#include <string>

namespace {
// Printed to stdout for --help and to stderr, with exit code 2, for any other command line.
void usage(FILE* out)
{
    std::fprintf(out,
                 "usage: sondrel-tool sgmap encode IN.xml OUT.bin\n"
                 "       sondrel-tool sgmap decode IN.bin      (the XML text to standard output)\n"
                 "       sondrel-tool sgmap show FILE.bin      (the tables as the console loads them)\n\n"
                 "The map file is one RC4 stream under the map key; RC4 only makes it opaque.\n");
}

// The loader's log, shown only when the load fails.
std::string g_log;

// Formats one message into a 2048-byte buffer, so vsnprintf cuts anything longer, and adds it to
// g_log.
void append_log(const char* fmt, va_list args)
{
    char buf[2048];
    std::vsnprintf(buf, sizeof buf, fmt, args);
    g_log += buf;
}
// Has the signature of the loader's main log sink; the int and pointer arguments are ignored.
void log_main(int, void*, const char* fmt, va_list args)
{
    append_log(fmt, args);
}
// Unlike the main sink, this one adds a line break after each message.
void log_short(const char* fmt, va_list args)
{
    append_log(fmt, args);
    g_log += '\n';
}

// Reads the whole file and applies the RC4 keystream under the map key. RC4 combines by XOR, so
// the same call both enciphers and deciphers. *ok is false only when the file cannot be opened.
QByteArray transform(const std::string& in_path, bool* ok)
{
    QFile in(QString::fromLocal8Bit(in_path.c_str()));
    *ok = in.open(QIODevice::ReadOnly);
    if (!*ok)
        return {};
    QByteArray bytes = in.readAll();
    tcRc4 rc4(kSgMapKey, sizeof(kSgMapKey) - 1);
    rc4.apply(bytes.data(), static_cast<size_t>(bytes.size()));
    return bytes;
}

int show(const std::string& path)
{
    // The sinks are set only around read() and reset to null afterwards, so g_log gathers just
    // this load's messages.
    tc_set_log_sinks(log_main, log_short);
    tcSgMaps maps(path.c_str());
    int rc = maps.read();
    tc_set_log_sinks(nullptr, nullptr);
    if (rc != 0) {
        // The gathered log comes first, then the line saying the file did not load.
        std::fprintf(stderr, "%ssondrel-tool sgmap: %s did not load\n", g_log.c_str(), path.c_str());
        return 1;
    }
    std::printf("product\t%s\nmapver\t%u\nsgmapver\t%s\n", maps.product().c_str(), maps.map_version(),
                maps.file_version_text().c_str());
    // One block per table, numbered from 1. Each adjust line holds the id, the parameter name (or
    // "(unknown)" when find_param has none), the type, and kPositions values joined by commas.
    for (int n = 0; n < tcSgMaps::kTables; ++n) {
        const tcSgMapTable* t = maps.get_table(n);
        std::printf("table %d\t%s\toffset %d\n", n + 1, t->name.c_str(), t->offset);
        for (const tcSgAdjust& a : t->adjusts) {
            const tcParamDesc* d = find_param(a.param_id);
            const char* type = a.type == tcSgAdjust::kRelative   ? "relative"
                               : a.type == tcSgAdjust::kAbsolute ? "absolute"
                                                                 : "none";
            std::printf("  0x%04X\t%s\t%s\t", a.param_id, d ? d->name : "(unknown)", type);
            for (int k = 0; k < tcSgAdjust::kPositions; ++k)
                std::printf("%s%g", k ? "," : "", static_cast<double>(a.values[k]));
            std::printf("\n");
        }
    }
    return 0;
}

int run(const std::vector<std::string>& args)
{
    if (tool_wants_help(args)) {
        usage(stdout);
        return 0;
    }
    if (args.size() == 3 && args[0] == "encode") {
        bool ok;
        QByteArray bytes = transform(args[1], &ok);
        if (!ok) {
            std::fprintf(stderr, "sondrel-tool sgmap: cannot read %s\n", args[1].c_str());
            return 1;
        }
        QString error;
        if (write_whole_file(QString::fromLocal8Bit(args[2].c_str()), bytes, &error) != 0) {
            std::fprintf(stderr, "sondrel-tool sgmap: %s\n", error.toLocal8Bit().constData());
            return 1;
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "decode") {
        bool ok;
        QByteArray bytes = transform(args[1], &ok);
        if (!ok) {
            std::fprintf(stderr, "sondrel-tool sgmap: cannot read %s\n", args[1].c_str());
            return 1;
        }
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "show")
        return show(args[1]);
    usage(stderr);
    return 2;
}

tcToolCommand reg("sgmap", "encipher, decipher or show a parameter map file", run);
} // namespace
