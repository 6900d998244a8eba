#pragma once

#include <cstdint>

namespace tintora {

// This process's id as other processes see it.
std::uint64_t currentProcessId();

// Whether a process with this id is still there. When the system won't say (another
// user's process), the answer is yes: callers only clean up after processes that are gone.
bool processIsRunning(std::uint64_t pid);

}  // namespace tintora
