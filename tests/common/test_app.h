// The one QApplication of a GUI test program, created on first use (offscreen platform set by CTest).
#pragma once

#include <QApplication>

inline QApplication& test_app()
{
    static int argc = 1;
    static char name[] = "sondrel_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
