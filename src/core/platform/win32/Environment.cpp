/*
 * Reads an environment variable as a path, or nothing when it is unset, empty or cannot be read
 * whole.
 */
#include "core/platform/Environment.h"

#include <windows.h>

#include <vector>

namespace tintora {

std::optional<std::filesystem::path> pathFromEnvironment(const std::string& name) {
    const std::wstring wideName(name.begin(), name.end());  // our names are ASCII
    DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    // With no buffer the call returns the size needed, terminating null included; zero means the
    // variable is not there.
    if (size == 0)
        return std::nullopt;
    std::vector<wchar_t> buffer(size);
    DWORD length = GetEnvironmentVariableW(wideName.c_str(), buffer.data(), size);
    // Zero is an empty value; a length at or above the buffer size means the value grew since the
    // size was asked.
    if (length == 0 || length >= size)
        return std::nullopt;
    return std::filesystem::path(std::wstring(buffer.data(), length));
}

}  // namespace tintora
