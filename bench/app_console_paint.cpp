// The console exactly as the executable starts it, writing "paint MS" on standard output for every paint
// of its main window (milliseconds since the program started), for the frame figures of the storm.
#include "app/tcConsoleMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <cstdio>

namespace {
class tcPaintLog : public QObject
{
public:
    tcPaintLog() { m_clock.start(); }
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->inherits("KX9Widget")) {
            std::printf("paint %.3f\n", double(m_clock.nsecsElapsed()) / 1e6);
            std::fflush(stdout);
        }
        return false;
    }

private:
    QElapsedTimer m_clock;
};
} // namespace

int main(int argc, char** argv)
{
    tcPaintLog log;
    return run_console(argc, argv, [&](QApplication& app) { app.installEventFilter(&log); });
}
