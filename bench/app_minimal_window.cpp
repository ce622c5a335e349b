// The reference of the start-up benchmark: a minimal Qt 6 window of the no-skin size, shown and painted.
#include "app_first_paint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tcFirstPaint watch("QWidget", tcFirstPaint::stay(argc, argv));
    app.installEventFilter(&watch);
    QWidget window;
    window.resize(300, 150);
    window.show();
    return QApplication::exec();
}
