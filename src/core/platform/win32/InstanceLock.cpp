#include "core/platform/InstanceLock.h"

#include <windows.h>

namespace tintora {
namespace {

constexpr const wchar_t* kLockFile = L".tintora.lock";

// No sharing: a second open fails while we hold the handle; Windows closes it when the
// process ends, however it ends.
HANDLE openLock(const std::filesystem::path& file) {
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED)
        h = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    return h;
}

}  // namespace

std::filesystem::path InstanceLock::runtimeFolder() {
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec);
}

InstanceLock::InstanceLock(const std::filesystem::path& programFolder,
                           const std::filesystem::path& runtimeFolder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(programFolder, ec))
        return;
    HANDLE h = openLock(programFolder / kLockFile);
    // Only a sharing violation means another instance; a folder we may not write to
    // must not keep the program from starting, nor leave it unguarded.
    if (h == INVALID_HANDLE_VALUE && GetLastError() != ERROR_SHARING_VIOLATION &&
        !runtimeFolder.empty())
        h = openLock(runtimeFolder / ("tintora-" + folderKey(programFolder) + ".lock"));
    if (h == INVALID_HANDLE_VALUE) {
        taken_ = GetLastError() == ERROR_SHARING_VIOLATION;
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(h);
    held_ = true;
}

InstanceLock::~InstanceLock() {
    if (held_)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

}  // namespace tintora
