#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tintora {

// What tells one version of a file from another without reading it: a safe replace
// makes a new file (new inode), an edit in place changes the size or the time.
struct FileIdentity {
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // platform time units, compared only
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// nullopt when the file does not exist or can't be examined.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file);
// The same for a file open as `handle` (a descriptor, or a HANDLE on Windows).
std::optional<FileIdentity> openFileIdentity(std::intptr_t handle);

}  // namespace tintora
