// tcToolPrompt: how sondrel-tool asks and tells: messages are lines on standard error ("sondrel-tool
// COMMAND: TEXT"), a question waits for "y" on standard input ("TEXT [y/N] ") unless the command line said
// --yes.
#pragma once

#include "core/tcPrompt.h"

#include <string>

class tcToolPrompt : public tcPrompt
{
public:
    tcToolPrompt(std::string command, bool yes) : m_command(std::move(command)), m_yes(yes) {}
    Button ask(const Message& message) override;

private:
    std::string m_command;
    bool m_yes;
};
