// tcPromptAnswers: answers the console's messages in a test, without a window: every message is recorded
// (kind, title, text, buttons, default button) and answered from the table of answers by title, else by
// the fallback button, else by the message's default button.
#pragma once

#include "core/tcPrompt.h"

#include <QMap>
#include <QStringList>

#include <functional>
#include <vector>

class tcPromptAnswers : public tcPrompt
{
public:
    struct Asked
    {
        Kind kind;
        QString title;
        QString text;
        int buttons;
        Button default_button; // as the message was asked, before the answer
    };

    tcPromptAnswers() = default;
    // Every message is answered with button where it offers it, else OK, else its default.
    explicit tcPromptAnswers(Button button) : fallback(button) {}

    // The answer to messages titled title (where they offer it).
    void answer(const QString& title, Button button) { m_table[title] = button; }

    // kNoButton: a message not in the table gets its default button.
    Button fallback = kNoButton;
    // Runs while a message is asked, before it is answered (a test acts "while the box is open").
    std::function<void(const Message&)> while_open;
    std::vector<Asked> asked;

    Button ask(const Message& message) override
    {
        asked.push_back({message.kind, message.title, message.text, message.buttons, message.default_button});
        if (while_open)
            while_open(message);
        const Button wanted = m_table.value(message.title, fallback);
        if (wanted != kNoButton && (message.buttons & wanted))
            return wanted;
        if (wanted != kNoButton && (message.buttons & kOk))
            return kOk;
        return prompt_default_answer(message);
    }

    // "title / text" of every message, joined by " | ".
    QString texts() const
    {
        QStringList all;
        for (const Asked& a : asked)
            all << a.title + " / " + a.text;
        return all.join(" | ");
    }
    // How many messages had this title.
    int count(const QString& title) const
    {
        int n = 0;
        for (const Asked& a : asked)
            n += a.title == title ? 1 : 0;
        return n;
    }

private:
    QMap<QString, Button> m_table;
};
