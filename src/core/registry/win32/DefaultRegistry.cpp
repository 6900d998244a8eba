/*
 * On Windows, the default store is a Win32RegistryStore built with its default base key.
 */
#include "core/registry/DefaultRegistry.h"

#include "core/registry/win32/Win32RegistryStore.h"

namespace tintora {

std::unique_ptr<RegistryStore> makeDefaultRegistryStore() {
    return std::make_unique<Win32RegistryStore>();
}

}  // namespace tintora
