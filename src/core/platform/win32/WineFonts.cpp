#include "core/platform/WineFonts.h"

#include <string>
#include <system_error>

#include "core/platform/Environment.h"

namespace tintora {

std::filesystem::path wineFontFolder() {
    // Wine gives its programs WINEDATADIR as an NT path: \??\Z:\usr\share\wine.
    const auto data = pathFromEnvironment("WINEDATADIR");
    if (!data)
        return {};
    std::wstring text = data->wstring();
    if (text.rfind(L"\\??\\", 0) == 0)
        text.erase(0, 4);
    const std::filesystem::path folder = std::filesystem::path(text) / L"fonts";
    std::error_code ec;
    return std::filesystem::is_directory(folder, ec) ? folder : std::filesystem::path();
}

}  // namespace tintora
