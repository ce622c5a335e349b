// Driving modal dialogs and message boxes from a test: the action runs once the next modal widget shows.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs act on the next visible modal widget other than current, waiting for it up to 60 s. current is
// watched through a QPointer: a new box may well be built where a deleted one was.
inline void on_next_modal(QWidget* current_widget, std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(60000);
    const QPointer<QWidget> current(current_widget);
    QObject::connect(timer, &QTimer::timeout, [timer, current, act, deadline] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w != current && w->isVisible()) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal dialog showed up";
            if (w)
                w->close(); // do not leave the test blocked
        }
    });
    timer->start(5);
}

// What a message box said, and the answer given to it.
struct BoxSeen
{
    QString title;
    QString text;
};

// Answers the next message box with button, recording what it said.
inline void answer_next_box(QWidget* current, QMessageBox::StandardButton button, BoxSeen* seen)
{
    on_next_modal(current, [button, seen](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box) {
            ADD_FAILURE() << "expected a message box, got " << w->metaObject()->className();
            w->close();
            return;
        }
        seen->title = box->windowTitle();
        seen->text = box->text();
        if (QAbstractButton* b = box->button(button))
            b->click();
        else
            box->reject();
    });
}
