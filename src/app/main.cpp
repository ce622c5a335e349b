// The console's entry: "--help" and "--version" answer on the standard output without a display; anything
// else starts the console.
#include "app/tcConsoleMain.h"
#include "base/tcBuildInfo.h"

#include <cstdio>
#include <cstring>

namespace {
// Printed as it stands by "--help" or "-h".
const char* const kUsageText =
    "Usage: sondrel [-data NAME] [--debug-log]\n"
    "\n"
    "The Sondrel console: controls one Sondrel audio processor unit over TCP port 55901, with live\n"
    "meters on a skinned main screen and the unit's presets, favorite preset files and packages.\n"
    "Everything else is reached through the main screen's context menu (right mouse button).\n"
    "\n"
    "Options:\n"
    "  -data NAME   use the data folder NAME below Documents/Melkar (default \"sondrel\"): the\n"
    "               application store Sondrel_zephan.ini, device files, presets, the diagnostic\n"
    "               log skin.log and the operator's own skins (gl_skins)\n"
    "  --debug-log  also log every message received from the unit in skin.log\n"
    "  --help       print this text and exit\n"
    "  --version    print the version and exit\n"
    "\n"
    "Started from its build folder, the console takes the working directory as its application\n"
    "folder (the parameter map Sondrel_sgmap.bin and gl_skins); installed, it reads them from\n"
    "PREFIX/share/sondrel and writes only in its data folder.\n";
} // namespace

int main(int argc, char** argv)
{
    // Every argument is scanned before the console starts, and the first help or version option
    // found wins: "-data x --version" prints the version and exits with 0.
    for (int i = 1; i < argc; ++i) {
        // "-h" is taken as "--help" too, though the usage text lists only "--help".
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(kUsageText, stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("sondrel %s\n", kVersionText);
            return 0;
        }
    }
    // Without those options every argument, "-data" included, is passed on unchanged.
    return run_console(argc, argv);
}
