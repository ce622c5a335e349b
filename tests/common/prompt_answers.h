// tcPromptAnswers: a test's answer table for the one prompt interface. Every message is recorded; a
// question is answered from the table by its title (the default button when the table has no row for it).
// Nothing waits and nothing polls: the code under test gets its answer at once.
#pragma once

#include "core/tcPrompt.h"

#include <QMap>
#include <QStringList>

#include <vector>

class tcPromptAnswers : public tcPrompt
{
public:
    // Questions titled `title` are answered with `button`.
    tcPromptAnswers& answer(const QString& title, Button button)
    {
        m_table[title] = button;
        return *this;
    }

    Button ask(const Message& message) override
    {
        asked.push_back(message);
        const auto row = m_table.find(message.title);
        if (row != m_table.end() && (message.buttons & *row))
            return *row;
        return prompt_default_answer(message);
    }

    // "title / text" of every message, joined by " | ".
    QString texts() const
    {
        QStringList all;
        for (const Message& m : asked)
            all << m.title + " / " + m.text;
        return all.join(" | ");
    }
    void clear() { asked.clear(); }

    std::vector<Message> asked;

private:
    QMap<QString, Button> m_table;
};
