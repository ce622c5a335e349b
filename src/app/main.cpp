// The console's entry.
#include "app/tcConsoleMain.h"

int main(int argc, char** argv)
{
    return run_console(argc, argv);
}
