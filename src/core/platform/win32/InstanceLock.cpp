#include "core/platform/InstanceLock.h"

#include <windows.h>

namespace tintora {
namespace {

constexpr const wchar_t* kLockFile = L".tintora.lock";

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& programFolder) {
    const auto file = programFolder / kLockFile;
    // No sharing: a second open fails while we hold the handle; Windows closes it when
    // the process ends, however it ends.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED) {
        h = CreateFileW(file.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    if (h == INVALID_HANDLE_VALUE) {
        // Only a sharing violation means another instance; a folder we may not write to
        // must not keep the program from starting.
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
