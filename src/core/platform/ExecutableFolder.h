#pragma once

#include <filesystem>

namespace tintora {

// The running executable's own folder.
std::filesystem::path executableFolder();

}  // namespace tintora
