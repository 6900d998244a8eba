#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tintora {

// An exclusive advisory lock that serialises our writers of one file (the INI files, the
// hive). The lock follows the file across the rename of a safe replace: a waiter that
// wakes on a file that was replaced meanwhile locks the new one. Creates the file (empty)
// when it does not exist, so take it only to write.
class FileLock {
  public:
    // The reason acquire() gives when the wait ran out, as opposed to a refusal of the
    // file system.
    static constexpr std::string_view kTimeoutMessage = "another program kept the file locked";

    // Waits up to `wait` for the lock. On failure returns nullopt and, if `error` is
    // given, a short reason.
    static std::optional<FileLock> acquire(const std::filesystem::path& file,
                                           std::chrono::milliseconds wait,
                                           std::string* error = nullptr);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

  private:
    explicit FileLock(std::intptr_t handle) : handle_(handle) {}
    void release();
    std::intptr_t handle_ = -1;
};

}  // namespace tintora
