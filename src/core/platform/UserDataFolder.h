#pragma once

#include <filesystem>
#include <optional>

namespace tintora {

// The folder where programs keep each user's own data: $XDG_DATA_HOME, else
// ~/.local/share; on Windows the roaming application data. nullopt when the user has none.
std::optional<std::filesystem::path> userDataFolder();

}  // namespace tintora
