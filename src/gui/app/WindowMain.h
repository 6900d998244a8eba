#pragma once

#include <memory>

#include "core/registry/RegistryStore.h"

namespace tintora {

// The program with its window on the current user's registry (makeDefaultRegistryStore):
// Qt, the main window, until the window closes. Gives the exit status.
int runWindow(int argc, char** argv, std::unique_ptr<RegistryStore> registry);

}  // namespace tintora
