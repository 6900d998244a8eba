#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tintora {

// Held by the first running instance for a program folder; a second instance finds it
// taken. Released when the process ends, also when it ends abruptly. The lock file lives
// in the program folder; when that folder can't hold it (a read-only install), in the
// user's runtime folder (XDG_RUNTIME_DIR, else the temp folder), named after the program
// folder's path, so that a second instance is still found.
class InstanceLock {
  public:
    explicit InstanceLock(const std::filesystem::path& programFolder);
    // With the folder for the lock when the program folder can't hold it.
    InstanceLock(const std::filesystem::path& programFolder,
                 const std::filesystem::path& runtimeFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True only when another process holds the lock. No lock to be had anywhere (a
    // missing folder) is no reason to refuse to start: then neither is true.
    bool anotherInstanceRunning() const { return taken_; }
    bool held() const { return held_; }

    // The user's runtime folder of the platform.
    static std::filesystem::path runtimeFolder();
    // What names the lock of this program folder in the runtime folder: the same for
    // every spelling of the folder's path.
    static std::string folderKey(const std::filesystem::path& programFolder);

  private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
    bool taken_ = false;
};

}  // namespace tintora
