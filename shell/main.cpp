#include "shell/app/start_up.h"

// Passes the arguments after the program's name to Shell_WinMain.
int main(int argc, char** argv) {
    return Shell_WinMain({argv + 1, argv + argc});
}
