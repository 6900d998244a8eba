#pragma once

#include <cstdint>
#include <filesystem>

namespace tintora {

// Held by the first running instance for a program folder; a second instance finds it
// taken. Released when the process ends, also when it ends abruptly.
class InstanceLock {
  public:
    explicit InstanceLock(const std::filesystem::path& programFolder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // True only when another process holds the lock. A lock file that can't be made
    // (a read-only folder) is no reason to refuse to start: then neither is true.
    bool anotherInstanceRunning() const { return taken_; }
    bool held() const { return held_; }

  private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
    bool taken_ = false;
};

}  // namespace tintora
