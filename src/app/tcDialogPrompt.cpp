// The console's message boxes, one at a time.
#include "app/tcDialogPrompt.h"

#include <QMessageBox>

namespace {

QMessageBox::Icon icon_of(tcPrompt::Kind kind)
{
    switch (kind) {
    case tcPrompt::Kind::Information:
        return QMessageBox::Information;
    case tcPrompt::Kind::Warning:
        return QMessageBox::Warning;
    case tcPrompt::Kind::Critical:
        return QMessageBox::Critical;
    case tcPrompt::Kind::Question:
        return QMessageBox::Question;
    case tcPrompt::Kind::Plain:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window of the nearest widget at or above anchor.
QWidget* window_of(QObject* anchor)
{
    for (QObject* o = anchor; o; o = o->parent())
        if (auto* w = qobject_cast<QWidget*>(o))
            return w->window();
    return nullptr;
}

} // namespace

tcDialogPrompt::tcDialogPrompt(QWidget* main_window) : m_main(main_window)
{}

tcPrompt::Button tcDialogPrompt::ask(const Message& message)
{
    if (m_open > 0 && message.buttons == kOk) {
        // The anchor may be gone by the time the open box is closed: the main window takes the message then.
        QPointer<QObject> anchor = message.anchor;
        m_after.push_back([this, message, anchor] {
            Message later = message;
            later.anchor = anchor.data();
            ask(later);
        });
        return kOk;
    }
    Button answer = kNoButton;
    one_box_at_a_time([&] { answer = m_answerer ? m_answerer->ask(message) : show_box(message); });
    return answer;
}

void tcDialogPrompt::one_box_at_a_time(const std::function<void()>& show)
{
    ++m_open;
    show();
    --m_open;
    while (m_open == 0 && !m_after.empty()) {
        const std::function<void()> next = std::move(m_after.front());
        m_after.erase(m_after.begin());
        next();
    }
}

void tcDialogPrompt::after_boxes(std::function<void()> next)
{
    if (m_open > 0)
        m_after.push_back(std::move(next));
    else
        next();
}

tcPrompt::Button tcDialogPrompt::show_box(const Message& message) const
{
    QWidget* parent = window_of(message.anchor);
    if (!parent)
        parent = m_main;
    QMessageBox box(icon_of(message.kind), message.title, message.text,
                    QMessageBox::StandardButtons(message.buttons), parent);
    box.setTextFormat(Qt::PlainText);
    if (message.default_button != kNoButton)
        box.setDefaultButton(QMessageBox::StandardButton(message.default_button));
    const int chosen = box.exec();
    // Closed without a choice and without a button to escape to: the answer a closed message gets.
    if (chosen != kNoButton && (chosen & message.buttons) == chosen)
        return Button(chosen);
    return prompt_close_answer(message);
}
