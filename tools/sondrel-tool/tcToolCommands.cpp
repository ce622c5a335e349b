// The registry behind tcToolCommand.
#include "tcToolCommands.h"

#include <algorithm>

namespace {
std::vector<const tcToolCommand*>& registry()
{
    // A function-local static is built on first use, so commands that register from other files'
    // static constructors find the vector ready, whatever order those constructors run in.
    static std::vector<const tcToolCommand*> commands;
    return commands;
}
} // namespace

tcToolCommand::tcToolCommand(const char* name_, const char* summary_, tcToolMain run_)
    : name(name_), summary(summary_), run(run_)
{
    auto& commands = registry();
    commands.push_back(this);
    // Re-sorting after each registration keeps tool_commands() in name order whatever the start-up
    // order; wrapping one side in std::string compares the texts, not the pointers.
    std::sort(commands.begin(), commands.end(),
              [](const tcToolCommand* a, const tcToolCommand* b) { return std::string(a->name) < b->name; });
}

const std::vector<const tcToolCommand*>& tool_commands()
{
    return registry();
}

bool tool_wants_help(const std::vector<std::string>& args)
{
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) { return a == "--help" || a == "-h"; });
}

std::string printable(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u >= 0x7F)
            c = '?';
    }
    return out;
}
