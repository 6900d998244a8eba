#pragma once

#include <memory>

#include "core/registry/RegistryStore.h"

namespace tintora {

// The current user's registry: HKEY_CURRENT_USER on Windows; elsewhere the user.reg of
// the Wine prefix that WINEPREFIX names (~/.wine by default).
std::unique_ptr<RegistryStore> makeDefaultRegistryStore();

}  // namespace tintora
