// sondrel-tool's prompt on standard error and input.
#include "tcToolPrompt.h"

#include <cstdio>

tcPrompt::Button tcToolPrompt::ask(const Message& message)
{
    const QByteArray text = message.text.toLocal8Bit();
    // Notices, and questions with no Yes button, are printed as one line and answered with the
    // message's default.
    if (message.kind != Kind::Question || !(message.buttons & kYes)) {
        std::fprintf(stderr, "sondrel-tool %s: %s\n", m_command.c_str(), text.constData());
        return prompt_default_answer(message);
    }
    if (m_yes)
        return kYes;
    std::fprintf(stderr, "%s [y/N] ", text.constData());
    std::fflush(stderr);
    char answer[16] = {};
    if (!std::fgets(answer, sizeof answer, stdin))
        return kNo;
    // End of input gives No, and only the first character counts, so "yes" is Yes and an empty
    // line is No.
    return answer[0] == 'y' || answer[0] == 'Y' ? kYes : kNo;
}
