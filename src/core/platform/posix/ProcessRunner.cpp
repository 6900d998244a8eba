#include "core/platform/ProcessRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "core/platform/posix/Spawn.h"

namespace tintora {
namespace {

constexpr std::size_t kMaxCapture = 4 << 20;
constexpr int kSliceMs = 40;

struct Pipe {
    int read = -1;
    int write = -1;
    Pipe() {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    bool ok() const { return read >= 0; }
    void closeRead() {
        if (read >= 0)
            ::close(read);
        read = -1;
    }
    void closeWrite() {
        if (write >= 0)
            ::close(write);
        write = -1;
    }
};

// Reads what is there; false at the end of the stream or on an error.
bool drain(int fd, std::string& into) {
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            if (into.size() < kMaxCapture)
                into.append(buffer, std::min<std::size_t>(n, kMaxCapture - into.size()));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return n < 0 && errno == EAGAIN;
    }
}

}  // namespace

ProcessResult runProgram(const ProcessRequest& request) {
    ProcessResult result;
    const std::vector<std::string> environment = posix::environmentWith(request.environment);
    std::string program = request.program;
    if (program.find('/') == std::string::npos)
        program = posix::findOnPath(program, environment);
    if (program.empty()) {
        result.status = ProcessResult::Status::NotFound;
        return result;
    }

    Pipe out;
    Pipe err;
    Pipe ended;  // the waiting thread writes a byte when the program has ended
    if (!out.ok() || !err.ok() || !ended.ok()) {
        result.why = std::strerror(errno);
        return result;
    }
    std::vector<std::string> argv = {request.program};
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    posix::SpawnOptions options;
    options.output = out.write;
    options.error = err.write;
    options.ownGroup = true;
    pid_t pid = -1;
    if (const int rc = posix::spawn(program, argv, environment, options, &pid); rc != 0) {
        if (rc == ENOENT)
            result.status = ProcessResult::Status::NotFound;
        else
            result.why = std::strerror(rc);
        return result;
    }
    out.closeWrite();
    err.closeWrite();
    ::fcntl(out.read, F_SETFL, O_NONBLOCK);
    ::fcntl(err.read, F_SETFL, O_NONBLOCK);

    // waitpid has no timeout: a thread waits, and the pipe lets poll() see the end.
    int status = 0;
    std::thread waiter([pid, &status, signal = ended.write] {
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        const char byte = 1;
        while (::write(signal, &byte, 1) < 0 && errno == EINTR) {
        }
    });

    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + request.timeout;
    bool timedOut = false;
    std::string lost;
    bool outOpen = true;
    bool errOpen = true;
    for (;;) {
        pollfd fds[3] = {{ended.read, POLLIN, 0},
                         {outOpen ? out.read : -1, POLLIN, 0},
                         {errOpen ? err.read : -1, POLLIN, 0}};
        int wait = request.whileWaiting ? kSliceMs : -1;
        if (request.timeout.count() > 0 && !timedOut) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            const int leftMs = static_cast<int>(std::max<long long>(left.count(), 0));
            wait = wait < 0 ? leftMs : std::min(wait, leftMs);
        }
        const int n = ::poll(fds, 3, wait);
        if (n < 0 && errno != EINTR) {
            lost = std::strerror(errno);  // no way left to watch it: end it
            ::kill(-pid, SIGKILL);
            break;
        }
        if (n > 0) {
            if (fds[1].revents)
                outOpen = drain(out.read, result.out);
            if (fds[2].revents)
                errOpen = drain(err.read, result.err);
            if (fds[0].revents)
                break;
        }
        if (request.timeout.count() > 0 && !timedOut && Clock::now() >= deadline) {
            // The whole group: `wine` is a script that starts the loader, which may start
            // helpers; a server it started has left the group and keeps running.
            ::kill(-pid, SIGKILL);
            timedOut = true;
        }
        if (request.whileWaiting)
            request.whileWaiting();
    }
    waiter.join();
    // What is left in the pipes; a program left in the background may hold them open,
    // so this takes what is there and does not wait for their end.
    if (outOpen)
        drain(out.read, result.out);
    if (errOpen)
        drain(err.read, result.err);

    if (!lost.empty()) {
        result.status = ProcessResult::Status::Crashed;
        result.why = lost;
    } else if (timedOut) {
        result.status = ProcessResult::Status::TimedOut;
    } else if (WIFEXITED(status)) {
        result.status = ProcessResult::Status::Exited;
        result.exitCode = WEXITSTATUS(status);
    } else {
        result.status = ProcessResult::Status::Crashed;
        result.why = WIFSIGNALED(status) ? strsignal(WTERMSIG(status)) : "it ended abnormally";
    }
    return result;
}

}  // namespace tintora
