#include "window/StartWindow.h"

#include <dlfcn.h>

#include <string>

#include "core/app/CommandLine.h"
#include "core/platform/ExecutableFolder.h"
#include "core/platform/UserConsole.h"
#include "core/registry/DefaultRegistry.h"

namespace tintora {

// The window's code and Qt are a library of their own, loaded only here, so that a command
// starts without loading them: beside the program (a build, a portable folder), else where
// an installed program keeps it. The library has its own copy of core; the store made here
// goes to it as a RegistryStore only, so the store's code that runs is always this copy's.
int startWindow(int argc, char** argv) {
    auto registry = makeDefaultRegistryStore();
    registry->readAhead();
    const std::filesystem::path folder = executableFolder();
    std::string error = "the program's folder is unknown";
    for (const std::filesystem::path& file :
         {folder / "tintora-window.so", (folder / TINTORA_WINDOW_FROM_BINDIR).lexically_normal()}) {
        if (folder.empty())
            break;
        void* library = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (!library) {
            error = dlerror();
            continue;
        }
        using Run = int (*)(int, char**, RegistryStore*);
        if (const auto run = reinterpret_cast<Run>(dlsym(library, "tintora_run_window")))
            return run(argc, argv, registry.release());
        error = dlerror();
    }
    writeToUser(ConsoleStream::Error, "Tintora: the window could not be loaded: " + error + "\n",
                WithoutConsole::ShowBox);
    return exitstatus::kFailed;
}

}  // namespace tintora
