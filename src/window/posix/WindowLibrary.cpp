// The entry of the window's library, which the program loads when no command is given.
#include "gui/app/WindowMain.h"

extern "C" __attribute__((visibility("default"))) int tintora_run_window(int argc, char** argv) {
    return tintora::runWindow(argc, argv);
}
