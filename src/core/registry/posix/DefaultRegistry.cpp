/*
 * Picks the Wine prefix whose HKEY_CURRENT_USER is the default store: WINEPREFIX when set,
 * otherwise ".wine" under HOME, or under the password database's home when HOME is unset.
 */
#include "core/registry/DefaultRegistry.h"

#include <pwd.h>
#include <unistd.h>

#include "core/platform/Environment.h"
#include "core/registry/posix/WinePrefixStore.h"

namespace tintora {

std::unique_ptr<RegistryStore> makeDefaultRegistryStore() {
    std::filesystem::path prefix;
    if (auto env = pathFromEnvironment("WINEPREFIX")) {
        prefix = *env;
    } else {
        std::filesystem::path home;
        if (auto h = pathFromEnvironment("HOME"))
            home = *h;
        else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
            home = pw->pw_dir;
        // When neither source gives a home, `home` stays empty and the prefix becomes the relative
        // path ".wine", resolved against the working directory.
        prefix = home / ".wine";
    }
    return std::make_unique<WinePrefixStore>(prefix);
}

}  // namespace tintora
