/*
 * Finds the folder of the running executable, falling back to the current folder.
 */
#include <windows.h>

#include <vector>

#include "core/platform/ExecutableFolder.h"

namespace tintora {

std::filesystem::path executableFolder() {
    std::vector<wchar_t> buffer(MAX_PATH);
    // A result equal to the buffer size means the name was cut, so the buffer doubles: 260, 520,
    // up to 33280 characters; past 65536 it gives up.
    for (;;) {
        DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            break;
        if (length < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), length)).parent_path();
        buffer.resize(buffer.size() * 2);  // truncated: long path
        if (buffer.size() > 65536)
            break;
    }
    // An empty path when even the current folder cannot be had.
    std::error_code ec;
    return std::filesystem::current_path(ec);
}

}  // namespace tintora
