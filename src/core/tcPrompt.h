// tcPrompt: the one way the console, its operations and sondrel-tool ask and tell the operator something.
// The console shows a message box, tests answer from a table, the tool writes to standard error and takes
// "--yes". Operations never show a window themselves: they call the prompt they are given.
#pragma once

#include <QString>

class QObject;

class tcPrompt
{
public:
    enum class Kind
    {
        Information,
        Warning,
        Critical,
        Question,
        Plain // no icon
    };

    // Buttons, as flags; the values are those of the message box's standard buttons, so the console maps
    // them one to one.
    enum Button : int
    {
        kNoButton = 0,
        kOk = 0x00000400,
        kSave = 0x00000800,
        kYes = 0x00004000,
        kYesToAll = 0x00008000,
        kNo = 0x00010000,
        kNoToAll = 0x00020000,
        kAbort = 0x00040000,
        kRetry = 0x00080000,
        kIgnore = 0x00100000,
        kClose = 0x00200000,
        kCancel = 0x00400000,
        kDiscard = 0x00800000
    };

    struct Message
    {
        Kind kind = Kind::Information;
        QString title;
        QString text; // shown as it stands: a "<", "&" or "%" in an inserted name is not markup
        int buttons = kOk;
        // The answer Enter gives; kNoButton: the first of the buttons.
        Button default_button = kNoButton;
        // The window the message belongs to (a dialog of the console), or none: the console's main window.
        QObject* anchor = nullptr;
    };

    virtual ~tcPrompt() = default;

    // Shows the message and answers the button chosen (one of message.buttons; kCancel or kNo when the
    // message was closed without a choice, whichever it offers, else its default).
    virtual Button ask(const Message& message) = 0;

    // One OK button.
    void inform(const QString& title, const QString& text, QObject* anchor = nullptr);
    void warn(const QString& title, const QString& text, QObject* anchor = nullptr);
    void critical(const QString& title, const QString& text, QObject* anchor = nullptr);
    // A Yes/No question: true for Yes. default_yes picks the button Enter gives.
    bool confirm(const QString& title, const QString& text, bool default_yes = true,
                 QObject* anchor = nullptr);
};

// What answers when nobody is there to ask (a context built without a front): every message goes to the
// log, and a question gets its default button.
class tcUnattendedPrompt : public tcPrompt
{
public:
    Button ask(const Message& message) override;
};

// The button a message falls back to when it is closed without a choice.
tcPrompt::Button prompt_close_answer(const tcPrompt::Message& message);
// The button Enter gives.
tcPrompt::Button prompt_default_answer(const tcPrompt::Message& message);
