/*
 * Gives the folder named by APPDATA when that variable is set to an absolute path, otherwise
 * nothing.
 */
#include "core/platform/UserDataFolder.h"

#include "core/platform/Environment.h"

namespace tintora {

std::optional<std::filesystem::path> userDataFolder() {
    if (auto data = pathFromEnvironment("APPDATA"); data && data->is_absolute())
        return data;
    return std::nullopt;
}

}  // namespace tintora
