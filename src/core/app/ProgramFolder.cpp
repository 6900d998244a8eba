#include "core/app/ProgramFolder.h"

#include "core/platform/Environment.h"
#include "core/platform/ExecutableFolder.h"

namespace tintora {

std::filesystem::path programFolder() {
    if (auto home = pathFromEnvironment("TINTORA_HOME")) {
        // Absolute, so that a later change of the working folder can't move it.
        std::error_code ec;
        auto absolute = std::filesystem::absolute(*home, ec);
        return ec ? *home : absolute;
    }
    return executableFolder();
}

}  // namespace tintora
