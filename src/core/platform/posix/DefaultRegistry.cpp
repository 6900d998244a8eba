/*
 * Picks the Wine prefix's user.reg as the registry file. The prefix is $WINEPREFIX when set and
 * non-empty, else .wine under $HOME, under the password database's home folder, or under the
 * working folder.
 */
#include "core/platform/DefaultRegistry.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "core/platform/WineHiveStore.h"

namespace tintora {

std::unique_ptr<RegistryStore> makeDefaultRegistryStore() {
    std::filesystem::path prefix;
    if (const char* env = std::getenv("WINEPREFIX"); env && *env) {
        prefix = env;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw && pw->pw_dir ? pw->pw_dir : ".";
        }
        prefix = std::filesystem::path(home) / ".wine";
    }
    return std::make_unique<WineHiveStore>(prefix / "user.reg");
}

}  // namespace tintora
