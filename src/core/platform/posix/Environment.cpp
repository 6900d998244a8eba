/*
 * Reads an environment variable as a path, treating an unset and an empty variable alike as
 * absent.
 */
#include "core/platform/Environment.h"

#include <cstdlib>

namespace tintora {

std::optional<std::filesystem::path> pathFromEnvironment(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (!value || !*value)
        return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace tintora
