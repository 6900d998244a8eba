#include "core/platform/ExecutableFolder.h"

namespace tintora {

std::filesystem::path executableFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && exe.has_parent_path())
        return exe.parent_path();
    // No /proc: the working folder is the best guess left.
    return std::filesystem::current_path(ec);
}

}  // namespace tintora
