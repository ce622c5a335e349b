// The console's start-up and event loop, shared by the executable and the start-up benchmark.
#pragma once

#include <functional>

class QApplication;

// Application object, style, icon, splash, main widget, initialisation, event loop; answers the loop's exit
// code. before_start runs right after the application object exists (the benchmark watches paints there).
int run_console(int argc, char** argv, const std::function<void(QApplication&)>& before_start = {});
