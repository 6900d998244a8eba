#include "core/platform/ProcessLauncher.h"

#include <sys/wait.h>

#include <cerrno>
#include <thread>

#include "core/platform/posix/Spawn.h"

namespace tintora {

bool startProgram(const std::string& name) {
    if (name.empty() || name.find('/') != std::string::npos)
        return false;  // a bare name only
    const std::vector<std::string> environment = posix::environmentWith({});
    const std::string program = posix::findOnPath(name, environment);
    if (program.empty())
        return false;

    // The program outlives us: its own session, so a signal to our terminal's process
    // group doesn't end it.
    posix::SpawnOptions options;
    options.keepInput = true;
    options.ownSession = true;
    pid_t pid = -1;
    if (posix::spawn(program, {name}, environment, options, &pid) != 0)
        return false;

    // Reap it whenever it ends, so no zombie stays behind while we run.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace tintora
