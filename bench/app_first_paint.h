// Reports the first paint of a watched window on standard output ("painted") and ends the program, or,
// with the argument "--stay", keeps it running (resident memory is read meanwhile).
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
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
            std::printf("painted\n");
            std::fflush(stdout);
            if (!m_stay)
                QMetaObject::invokeMethod(qApp, "quit", Qt::QueuedConnection);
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
