// The command table of sondrel-tool: each command file registers itself with a static tcToolCommand.
#pragma once

#include <string>
#include <vector>

// A command's entry point gets the arguments after its name and returns the exit code.
using tcToolMain = int (*)(const std::vector<std::string>& args);

struct tcToolCommand
{
    // Registers the command; define one static instance per command file.
    tcToolCommand(const char* name, const char* summary, tcToolMain run);
    const char* name;
    const char* summary;
    tcToolMain run;
};

const std::vector<const tcToolCommand*>& tool_commands();

// True when args hold "--help" or "-h".
bool tool_wants_help(const std::vector<std::string>& args);
