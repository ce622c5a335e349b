// Reports the first paint of a watched window on standard output ("painted", once the paint is done, as
// the console's "--quit-after-first-paint" does) and ends the program, or, with the argument "--stay",
// keeps it running (resident memory and CPU are read meanwhile).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>

class tcFirstPaint : public QObject
{
public:
    // Watches paints of top-level widgets whose class inherits class_name.
    tcFirstPaint(const char* class_name, bool stay) : m_class(class_name), m_stay(stay) {}

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (!m_done && event->type() == QEvent::Paint && object->inherits(m_class)) {
            m_done = true;
            QTimer::singleShot(0, this, [this] {
                std::printf("painted\n");
                std::fflush(stdout);
                if (!m_stay)
                    QCoreApplication::quit();
            });
        }
        return false;
    }

    static bool stay(int argc, char** argv)
    {
        for (int i = 1; i < argc; ++i)
            if (!std::strcmp(argv[i], "--stay"))
                return true;
        return false;
    }

private:
    const char* m_class;
    bool m_stay;
    bool m_done = false;
};
