/*
 * Builds the runtime-folder lock name from a hash of the program folder's path; the one-argument
 * constructor uses the platform's runtime folder.
 */
#include "core/platform/InstanceLock.h"

#include <cstdio>

namespace tintora {

InstanceLock::InstanceLock(const std::filesystem::path& programFolder)
    : InstanceLock(programFolder, runtimeFolder()) {}

std::string InstanceLock::folderKey(const std::filesystem::path& programFolder) {
    std::error_code ec;
    // Resolves the path first so that different spellings of one folder give one key; if that
    // fails, the absolute path is used.
    std::filesystem::path folder = std::filesystem::weakly_canonical(programFolder, ec);
    if (ec)
        folder = std::filesystem::absolute(programFolder, ec);
    const std::string text = folder.generic_string();
    std::uint64_t hash = 14695981039346656037ULL;  // FNV-1a
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    char key[24];
    // Sixteen hex digits, the whole 64-bit hash.
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(hash));
    return key;
}

}  // namespace tintora
