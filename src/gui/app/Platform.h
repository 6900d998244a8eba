#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/icq/Registry.h"
#include "core/registry/RegistryStore.h"
#include "gui/platform/Clipboard.h"
#include "gui/platform/Dialogs.h"
#include "gui/settings/ShellOpen.h"

namespace tintora {

class InstanceLock;

// The operating-system services the main window uses, handed to it so that tests can
// build one on a temp program folder and a temp hive without touching the environment.
class Platform {
  public:
    Platform(std::filesystem::path programFolder, std::unique_ptr<RegistryStore> store);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The desktop's services: the program folder (TINTORA_HOME, the executable's folder,
    // or the user's own for an installed program, made ready here), and the current user's
    // registry (makeDefaultRegistryStore).
    static std::unique_ptr<Platform> desktop(std::unique_ptr<RegistryStore> registry);

    const std::filesystem::path& programFolder() const { return programFolder_; }
    RegistryStore& store() { return *store_; }
    Registry& registry() { return registry_; }
    Dialogs& dialogs() { return *dialogs_; }
    Clipboard& clipboard() { return *clipboard_; }

    // The help pages of an installed program; empty when they are in the program folder.
    std::filesystem::path installedHelp;
    // Starts a program by its bare name; false when nothing could be started.
    std::function<bool(const std::string&)> startProgram;
    // Opens a file, folder or URL with the desktop's associated program.
    PathOpener openPath;
    // RandomNumber(high, low).
    std::function<std::int32_t(std::int32_t, std::int32_t)> random;

    // Takes the single-instance lock of the program folder on first use; true when
    // another instance holds it.
    bool anotherInstanceRunning();

  private:
    std::filesystem::path programFolder_;
    std::unique_ptr<RegistryStore> store_;
    Registry registry_;
    std::unique_ptr<Dialogs> dialogs_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<InstanceLock> instanceLock_;
};

}  // namespace tintora
