// The entry of the window's library, which the program loads when no command is given.
#include "gui/app/WindowMain.h"

// Takes the registry store the program made and began reading.
extern "C" __attribute__((visibility("default"))) int tintora_run_window(
    int argc, char** argv, tintora::RegistryStore* registry) {
    return tintora::runWindow(argc, argv, std::unique_ptr<tintora::RegistryStore>(registry));
}
