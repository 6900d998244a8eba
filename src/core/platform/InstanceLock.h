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

    bool anotherInstanceRunning() const { return !held_; }

  private:
    std::intptr_t handle_ = -1;
    bool held_ = false;
};

}  // namespace tintora
