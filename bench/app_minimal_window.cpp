// The reference of the start-up benchmark: a minimal Qt 6 window, shown and painted; "--size WxH" gives
// its size (the console's window), 300 x 150 (the no-skin size) without it.
#include "app_first_paint.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tcFirstPaint watch("QWidget", tcFirstPaint::stay(argc, argv));
    app.installEventFilter(&watch);
    int w = 300, h = 150;
    for (int i = 1; i + 1 < argc; ++i)
        if (!std::strcmp(argv[i], "--size"))
            std::sscanf(argv[i + 1], "%dx%d", &w, &h);
    QWidget window;
    window.resize(w, h);
    window.show();
    return QApplication::exec();
}
