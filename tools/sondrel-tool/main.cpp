// sondrel-tool: command-line companion of the Sondrel console; dispatches to the registered commands.
#include "tcToolCommands.h"

#include "base/tcBuildInfo.h"

#include <cstdio>
#include <cstring>

namespace {
void print_usage(FILE* out)
{
    std::fprintf(out, "usage: sondrel-tool COMMAND [ARGS...]\n\ncommands:\n");
    for (const tcToolCommand* c : tool_commands())
        std::fprintf(out, "  %-10s %s\n", c->name, c->summary);
    std::fprintf(out, "\nsondrel-tool COMMAND --help tells more about one command; sondrel-tool --version\n"
                      "prints the version.\n");
}
} // namespace

// --version is checked first and only in argv[1]. No command at all prints usage to stderr with 2,
// while --help or -h prints it to stdout with 0.
int main(int argc, char** argv)
{
    if (argc >= 2 && !std::strcmp(argv[1], "--version")) {
        std::printf("sondrel-tool %s\n", kVersionText);
        return 0;
    }
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        print_usage(argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    // Command names must match argv[1] exactly. The command receives the remaining words as
    // strings, without the program and command names.
    for (const tcToolCommand* c : tool_commands()) {
        if (!std::strcmp(argv[1], c->name))
            return c->run(std::vector<std::string>(argv + 2, argv + argc));
    }
    std::fprintf(stderr, "sondrel-tool: unknown command \"%s\"\n", argv[1]);
    print_usage(stderr);
    return 2;
}
