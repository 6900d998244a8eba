#include "core/platform/ProcessId.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace tintora {

std::uint64_t currentProcessId() {
    return static_cast<std::uint64_t>(::getpid());
}

bool processIsRunning(std::uint64_t pid) {
    // 0 and negative numbers would ask about process groups.
    if (pid == 0 || pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()))
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace tintora
