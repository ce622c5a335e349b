// Build-time tool: enciphers the parameter map XML into "Sondrel_sgmap.bin" (one RC4 stream under the map
// key).
#include "base/tcKeys.h"
#include "base/tcRc4.h"

#include <cstdio>
#include <vector>

// Returns 2 for wrong usage and 1 for a read or write failure, in which case any partly written
// output is removed.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sgmap_encipher IN.xml OUT.bin\n");
        return 2;
    }
    std::FILE* in = std::fopen(argv[1], "rb");
    if (!in) {
        std::perror(argv[1]);
        return 1;
    }
    std::vector<char> bytes;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    // ferror tells a read error apart from the end of file, since both stop the loop.
    bool read_ok = !std::ferror(in);
    std::fclose(in);
    if (!read_ok) {
        std::fprintf(stderr, "sgmap_encipher: error reading %s\n", argv[1]);
        return 1;
    }
    // RC4 is symmetric, so applying the same key stream to the output gives back the XML; the map
    // benchmark enciphers its copy the same way.
    tcRc4 rc4(kSgMapKey, sizeof(kSgMapKey) - 1);
    rc4.apply(bytes.data(), bytes.size());
    std::FILE* out = std::fopen(argv[2], "wb");
    // fclose is checked as well, because buffered bytes may only fail to write when the file is
    // closed.
    if (!out || std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size() || std::fclose(out) != 0) {
        std::fprintf(stderr, "sgmap_encipher: error writing %s\n", argv[2]);
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
