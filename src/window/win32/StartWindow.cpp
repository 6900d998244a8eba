#include "window/StartWindow.h"

#include <utility>

#include "core/registry/DefaultRegistry.h"
#include "gui/app/WindowMain.h"

namespace tintora {

// Qt is linked in statically here: the window's code costs a command nothing to load.
int startWindow(int argc, char** argv) {
    auto registry = makeDefaultRegistryStore();
    registry->readAhead();
    return runWindow(argc, argv, std::move(registry));
}

}  // namespace tintora
