/*
 * Makes the Win32 registry store the default registry store, a new one on each call.
 */
#include "core/platform/DefaultRegistry.h"

#include "core/platform/win32/Win32RegistryStore.h"

namespace tintora {

std::unique_ptr<RegistryStore> makeDefaultRegistryStore() {
    return std::make_unique<Win32RegistryStore>();
}

}  // namespace tintora
