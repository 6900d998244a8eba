/*
 * Starts a child through posix::spawn with the given argv and environment changes, optionally
 * sending standard output and error to one truncated file, and keeps its exit status once reaped.
 * pid_ stays -1 when opening the file or spawning fails, which turns every other method into a
 * no-op; status_ stays -1 until waitpid reports the end, so the destructor reaps a child nobody
 * waited for and kill never signals one already reaped.
 */
#include "support/TestSupport.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/platform/posix/Spawn.h"

namespace tintora::test {

Process::Process(const std::vector<std::string>& argv, const Options& options) {
    posix::SpawnOptions spawn;
    spawn.keepInput = true;
    int output = -1;
    if (!options.output.empty()) {
        output = ::open(options.output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (output < 0)
            return;
        spawn.output = spawn.error = output;
    }
    pid_t pid = -1;
    if (argv.empty() ||
        posix::spawn(argv[0], argv, posix::environmentWith(options.environment), spawn, &pid) != 0)
        pid = -1;
    pid_ = pid;
    if (output >= 0)
        ::close(output);
}

Process::~Process() {
    if (pid_ > 0 && status_ < 0)
        wait();
}

bool Process::running() {
    if (pid_ <= 0 || status_ >= 0)
        return false;
    int st = 0;
    const pid_t r = waitpid(static_cast<pid_t>(pid_), &st, WNOHANG);
    if (r == 0)
        return true;
    if (r == pid_)
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    return false;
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
