#include "window/StartWindow.h"

#include "gui/app/WindowMain.h"

namespace tintora {

// Qt is linked in statically here: the window's code costs a command nothing to load.
int startWindow(int argc, char** argv) {
    return runWindow(argc, argv);
}

}  // namespace tintora
