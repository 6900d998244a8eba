/*
 * Reads a file's size, last write time, volume serial number and file index into a FileIdentity;
 * fileIdentity opens a path only to run the handle-based reading.
 */
#include "core/platform/FileIdentity.h"

#include <windows.h>

namespace tintora {

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file) {
    // No access rights are asked, only attributes are read; full sharing keeps others' opens
    // working, and backup semantics lets folders open too.
    HANDLE h = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return std::nullopt;
    auto id = openFileIdentity(reinterpret_cast<std::intptr_t>(h));
    CloseHandle(h);
    return id;
}

std::optional<FileIdentity> openFileIdentity(std::intptr_t handle) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(reinterpret_cast<HANDLE>(handle), &info))
        return std::nullopt;
    FileIdentity id;
    // Each 64-bit value joins a high and a low 32-bit half: high 1 and low 5 give 4294967301.
    id.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    id.modified = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(info.ftLastWriteTime.dwHighDateTime) << 32) |
        info.ftLastWriteTime.dwLowDateTime);
    // Volume serial number and file index are stored as device and inode.
    id.device = info.dwVolumeSerialNumber;
    id.inode = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    return id;
}

}  // namespace tintora
