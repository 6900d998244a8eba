#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

#include "core/platform/FileResult.h"

namespace tintora {

// An exclusive advisory lock that serialises our writers of one file (the INI files, the
// hive). The lock follows the file across the rename of a safe replace: a waiter that
// wakes on a file that was replaced meanwhile locks the new one. Creates the file (empty)
// when it does not exist, so take it only to write.
class FileLock {
  public:
    // Waits up to `wait` for the lock: Locked when the wait ran out, Io when the file
    // system refused.
    static FileOutcome<FileLock> acquire(const std::filesystem::path& file,
                                         std::chrono::milliseconds wait);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    static FileResult timedOut() {
        return FileResult::failure(FileResult::Kind::Locked,
                                   "another program kept the file locked");
    }
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    void release();
    std::intptr_t handle_ = -1;
};

}  // namespace tintora
