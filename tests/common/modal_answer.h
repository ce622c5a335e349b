// Answers the modal dialogs a GUI test's code opens that are not messages (file dialogs, name dialogs, the
// password dialog): while the test runs the code that opens them, a timer finds each one as it appears and
// hands it to the test's function. Messages never come here: they go through the console's prompt, which a
// test answers from its table (common/prompt_answers.h); a message box found here is a fault, reported and
// closed. A dialog is not handed over again while its answer runs (an answer may wait in an event loop of
// its own); one shown again later is answered again.
#pragma once

#include "common/test_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

class tcModalAnswer
{
public:
    // answer: called for every modal dialog; it must close it.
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

    // Any modal widget: true when the function dealt with it (closed it); false leaves it open and it is
    // offered again (the transfer progress window is application-modal too).
    std::function<bool(QWidget*)> on_dialog;

    // How many dialogs on_dialog dealt with.
    int dialogs() const { return m_dialogs; }

private:
    void look()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || in_hand(w))
            return;
        m_in_hand.push_back(w);
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            ADD_FAILURE() << "a message box bypassed the prompt: " << box->windowTitle().toStdString()
                          << " / " << box->text().toStdString();
            box->reject();
        } else if (on_dialog && on_dialog(w)) {
            ++m_dialogs;
        }
        m_in_hand.pop_back();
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

// Runs act while answer answers every modal dialog it opens; returns how many dialogs answer was given.
inline int dialogs_answered(std::function<void(QDialog*)> answer, const std::function<void()>& act)
{
    tcModalAnswer modal(std::move(answer));
    act();
    return modal.dialogs();
}
