/*
 * Builds a file's identity from stat data, by path or by open descriptor, so two looks can compare
 * size, modification time, device and inode.
 */
#include "core/platform/FileIdentity.h"

#include <sys/stat.h>

namespace tintora {
namespace {

FileIdentity identityOf(const struct stat& st) {
    FileIdentity id;
    id.size = static_cast<std::uint64_t>(st.st_size);
    // Seconds and nanoseconds fold into one count: 2 s and 5 ns give 2000000005.
    id.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    id.device = static_cast<std::uint64_t>(st.st_dev);
    id.inode = static_cast<std::uint64_t>(st.st_ino);
    return id;
}

}  // namespace

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

std::optional<FileIdentity> openFileIdentity(std::intptr_t handle) {
    struct stat st {};
    if (::fstat(static_cast<int>(handle), &st) != 0)
        return std::nullopt;
    return identityOf(st);
}

}  // namespace tintora
