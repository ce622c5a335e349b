// tcPrompt: the shorthand forms and the unattended answer.
#include "core/tcPrompt.h"

#include "base/tcLog.h"

namespace {

tcPrompt::Button first_of(int buttons)
{
    // Tries each single bit from 1 upward and answers the lowest one set in buttons. For example,
    // kYes | kNo answers kYes, and 0 answers kNoButton.
    for (int bit = 1; bit != 0 && bit <= buttons; bit <<= 1)
        if (buttons & bit)
            return tcPrompt::Button(bit);
    return tcPrompt::kNoButton;
}

} // namespace

void tcPrompt::inform(const QString& title, const QString& text, QObject* anchor)
{
    ask({Kind::Information, title, text, kOk, kOk, anchor});
}

void tcPrompt::warn(const QString& title, const QString& text, QObject* anchor)
{
    ask({Kind::Warning, title, text, kOk, kOk, anchor});
}

void tcPrompt::critical(const QString& title, const QString& text, QObject* anchor)
{
    ask({Kind::Critical, title, text, kOk, kOk, anchor});
}

bool tcPrompt::confirm(const QString& title, const QString& text, bool default_yes, QObject* anchor)
{
    return ask({Kind::Question, title, text, kYes | kNo, default_yes ? kYes : kNo, anchor}) == kYes;
}

tcPrompt::Button prompt_default_answer(const tcPrompt::Message& message)
{
    // A default is used only if it is among the offered buttons. For example, default kCancel with
    // only kOk offered falls through to kOk.
    if (message.default_button != tcPrompt::kNoButton && (message.buttons & message.default_button))
        return message.default_button;
    return first_of(message.buttons);
}

tcPrompt::Button prompt_close_answer(const tcPrompt::Message& message)
{
    // Closing prefers Cancel, then No, then the default, so a Yes/No question closed without a
    // choice answers No.
    if (message.buttons & tcPrompt::kCancel)
        return tcPrompt::kCancel;
    if (message.buttons & tcPrompt::kNo)
        return tcPrompt::kNo;
    return prompt_default_answer(message);
}

tcPrompt::Button tcUnattendedPrompt::ask(const Message& message)
{
    // Nobody is asked: confirm(..., default_yes = false) answers false, and the informing forms
    // simply log.
    tc_log(kLogProgress, nullptr, "%s: %s\n", qPrintable(message.title), qPrintable(message.text));
    return prompt_default_answer(message);
}
