// Answers the modal dialogs a GUI test's code opens: while the test runs the code that opens them, a timer
// finds each one as it appears, hands it to the test's function and, for message boxes, notes title and
// text and presses their default button.
#pragma once

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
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
    };

    // answer: called once for every modal dialog that is not a message box; it must close it.
    explicit tcModalAnswer(std::function<void(QDialog*)> answer = nullptr) : m_answer(std::move(answer))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(5);
    }

    const std::vector<Box>& boxes() const { return m_boxes; }
    int dialogs() const { return m_dialogs; }

private:
    void look()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || answered(w))
            return;
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            m_seen.push_back(w);
            m_boxes.push_back({box->windowTitle(), box->text()});
            QAbstractButton* b = box->defaultButton() ? static_cast<QAbstractButton*>(box->defaultButton())
                                                      : box->buttons().value(0);
            if (b)
                b->click();
            else
                box->reject();
            return;
        }
        if (auto* d = qobject_cast<QDialog*>(w); d && m_answer) {
            m_seen.push_back(w);
            ++m_dialogs;
            m_answer(d);
        }
    }

    bool answered(QWidget* w) const
    {
        for (const QPointer<QWidget>& p : m_seen)
            if (p == w)
                return true;
        return false;
    }

    std::function<void(QDialog*)> m_answer;
    QTimer m_timer;
    std::vector<QPointer<QWidget>> m_seen; // answered already: each dialog once
    std::vector<Box> m_boxes;
    int m_dialogs = 0;
};
