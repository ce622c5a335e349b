// Answers the modal dialogs a GUI test's code opens: while the test runs the code that opens them, a timer
// finds each one as it appears. Message boxes are noted (title, text, icon) and answered; any other modal
// dialog goes to the test's function. A dialog is not handed over again while its answer runs (an answer
// may wait in an event loop of its own); one shown again later is answered again.
#pragma once

#include "common/test_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <vector>

class tcModalAnswer
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton default_button; // as the box was shown, before the answer
    };

    // answer: called for every modal dialog that is not a message box; it must close it.
    explicit tcModalAnswer(std::function<void(QDialog*)> answer = nullptr)
    {
        test_app();
        if (answer)
            on_dialog = [answer](QWidget* w) {
                auto* d = qobject_cast<QDialog*>(w);
                if (d)
                    answer(d);
                return d != nullptr;
            };
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(5);
    }
    // Message boxes are answered with button (see below).
    explicit tcModalAnswer(QMessageBox::StandardButton button) : tcModalAnswer() { this->button = button; }

    // NoButton presses a box's default button, or its first without one; any other button is pressed
    // where the box has it, else OK, else the first. A box without buttons is rejected.
    QMessageBox::StandardButton button = QMessageBox::NoButton;
    // Any other modal widget: true when the function dealt with it (closed it); false leaves it open and
    // it is offered again (the transfer progress window is application-modal too).
    std::function<bool(QWidget*)> on_dialog;
    std::vector<Box> boxes;

    // How many dialogs on_dialog dealt with.
    int dialogs() const { return m_dialogs; }
    // "title / text" of every box, joined by " | ".
    QString texts() const
    {
        QStringList all;
        for (const Box& b : boxes)
            all << b.title + " / " + b.text;
        return all.join(" | ");
    }

private:
    void look()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || in_hand(w))
            return;
        m_in_hand.push_back(w);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            boxes.push_back(
                {box->windowTitle(), box->text(), box->icon(), box->standardButton(box->defaultButton())});
            if (QAbstractButton* b = button_for(box))
                b->click();
            else
                box->reject();
        } else if (on_dialog && on_dialog(w)) {
            ++m_dialogs;
        }
        m_in_hand.pop_back();
    }

    QAbstractButton* button_for(QMessageBox* box) const
    {
        QAbstractButton* b = nullptr;
        if (button == QMessageBox::NoButton) {
            b = box->defaultButton();
        } else {
            b = box->button(button);
            if (!b)
                b = box->button(QMessageBox::Ok);
        }
        return b ? b : box->buttons().value(0);
    }

    bool in_hand(QWidget* w) const
    {
        for (const QPointer<QWidget>& p : m_in_hand)
            if (p == w)
                return true;
        return false;
    }

    QTimer m_timer;
    std::vector<QPointer<QWidget>> m_in_hand; // being answered now (answers may nest)
    int m_dialogs = 0;
};

// Runs act while answer answers every modal dialog it opens (message boxes get their default button);
// returns how many dialogs answer was given.
inline int dialogs_answered(std::function<void(QDialog*)> answer, const std::function<void()>& act)
{
    tcModalAnswer modal(std::move(answer));
    act();
    return modal.dialogs();
}
