#include "core/platform/UserDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "core/platform/Environment.h"

namespace tintora {

namespace {

std::optional<std::filesystem::path> homeFolder() {
    if (auto home = pathFromEnvironment("HOME"); home && home->is_absolute())
        return home;
    // No HOME (a service, a stripped environment): the account's own entry.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir == '/')
        return std::filesystem::path(found->pw_dir);
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> userDataFolder() {
    // A relative value is invalid and ignored, as the base directory rules say.
    if (auto data = pathFromEnvironment("XDG_DATA_HOME"); data && data->is_absolute())
        return data;
    if (auto home = homeFolder())
        return *home / ".local" / "share";
    return std::nullopt;
}

}  // namespace tintora
