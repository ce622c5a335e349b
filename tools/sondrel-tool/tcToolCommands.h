// The command table of sondrel-tool: each command file registers itself with a static tcToolCommand.
#pragma once

#include <string>
#include <string_view>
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

// 8-bit text as a terminal may show it: control characters and bytes from 0x7F up become "?", so a name
// from a unit or a file never carries an escape sequence to the terminal.
std::string printable(std::string_view text);
