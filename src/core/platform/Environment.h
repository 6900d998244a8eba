#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tintora {

// A path held in an environment variable (read as wide text on Windows, so non-ASCII
// folders survive); nullopt when the variable is unset or empty.
std::optional<std::filesystem::path> pathFromEnvironment(const std::string& name);

}  // namespace tintora
