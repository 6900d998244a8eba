#include "gui/settings/ShellOpen.h"

#include <QString>
#include <system_error>

#include "core/settings/ShellTarget.h"

namespace tintora {

bool ShellOpen(const PathOpener& open, const std::filesystem::path& path) {
    if (!shellTargetExists(path))
        return false;
    // Absolute, so the desktop can't take a relative path for a web address.
    std::error_code ec;
    std::filesystem::path target = std::filesystem::absolute(path, ec);
    if (ec)
        target = path;
    return open && open(QString::fromStdU16String(target.u16string()));
}

}  // namespace tintora
