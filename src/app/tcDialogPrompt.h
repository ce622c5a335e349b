// tcDialogPrompt: the console's prompt: each message in a message box with the message's icon, title, text
// (as plain text), buttons and default button, parented to the window of the message's anchor, else to the
// main window. One box at a time: a message with only an OK button asked for while another box is open
// (its event loop runs on) follows when that one is closed; a question is asked at once, as its answer is
// awaited.
#pragma once

#include "core/tcPrompt.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class tcDialogPrompt : public tcPrompt
{
public:
    // main_window: the parent of messages without an anchor; may be none.
    explicit tcDialogPrompt(QWidget* main_window = nullptr);

    Button ask(const Message& message) override;

    // Messages go to answerer instead of a box (tests answer without a window); the one-box rule stays.
    // Null: message boxes.
    void set_answerer(tcPrompt* answerer) { m_answerer = answerer; }

    // Runs show (which asks the operator something) with a box counted open, then what waited for the
    // boxes to close, in order.
    void one_box_at_a_time(const std::function<void()>& show);
    bool box_open() const { return m_open > 0; }
    // Runs next when no box is open any more (at once when none is).
    void after_boxes(std::function<void()> next);

private:
    Button show_box(const Message& message) const;

    QPointer<QWidget> m_main;
    tcPrompt* m_answerer = nullptr;
    int m_open = 0;
    std::vector<std::function<void()>> m_after;
};
