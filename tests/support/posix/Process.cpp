#include "support/TestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/platform/posix/Spawn.h"

namespace tintora::test {

Process::Process(const std::vector<std::string>& argv) {
    posix::SpawnOptions inherit;
    inherit.keepInput = true;
    pid_t pid = -1;
    if (argv.empty() || posix::spawn(argv[0], argv, posix::environmentWith({}), inherit, &pid) != 0)
        pid = -1;
    pid_ = pid;
}

Process::~Process() {
    if (pid_ > 0 && status_ < 0)
        wait();
}

int Process::wait() {
    if (pid_ <= 0)
        return -1;
    if (status_ >= 0)
        return status_;
    int st = 0;
    if (waitpid(static_cast<pid_t>(pid_), &st, 0) < 0)
        return -1;
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return status_;
}

std::uint64_t Process::id() const {
    return pid_ > 0 ? static_cast<std::uint64_t>(pid_) : 0;
}

void Process::kill() {
    if (pid_ > 0 && status_ < 0)
        ::kill(static_cast<pid_t>(pid_), SIGKILL);
}

}  // namespace tintora::test
