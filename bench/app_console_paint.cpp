// The console exactly as the executable starts it, reporting when the main window first paints.
#include "app_first_paint.h"

#include "app/tcConsoleMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    tcFirstPaint watch("KX9Widget", tcFirstPaint::stay(argc, argv));
    return run_console(argc, argv, [&](QApplication& app) { app.installEventFilter(&watch); });
}
