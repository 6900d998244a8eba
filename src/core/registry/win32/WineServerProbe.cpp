#include "core/registry/WineServerProbe.h"

namespace tintora {

// On Windows the registry is the system's own; no file of ours competes with a server.
bool wineServerRunning(const std::filesystem::path&) {
    return false;
}

}  // namespace tintora
