// Runs one command and prints "SECONDS PEAK_KB": its wall time from start to exit and its
// peak resident memory. With --reported, SECONDS is what the command itself printed.
//   measure [--reported] COMMAND [ARGS...]
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    int first = 1;
    bool reported = false;
    // --reported is recognised only as the first argument.
    if (argc > 1 && std::strcmp(argv[1], "--reported") == 0) {
        reported = true;
        ++first;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: measure [--reported] COMMAND [ARGS...]\n");
        return 64;
    }
    int out[2];
    // The pipe carries the child's standard output, so the parent can read what it printed.
    if (::pipe(out) != 0)
        return 1;
    // The clock starts before fork, so the time includes making the process and exec.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    // The child sends standard output into the pipe and closes both original ends. perror and
    // status 127 run only if execvp fails.
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execvp(argv[first], argv + first);
        std::perror(argv[first]);
        std::_Exit(127);
    }
    ::close(out[1]);
    std::string printed;
    char buf[4096];
    // The whole output is read before waiting, so a child that prints much never blocks on a full
    // pipe.
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;)
        printed.append(buf, static_cast<std::size_t>(n));
    int status = 0;
    struct rusage usage {};
    // wait4 returns the child's resource use; ru_maxrss is its peak resident size.
    if (::wait4(pid, &status, 0, &usage) != pid)
        return 1;
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "measure: %s failed (status %d)\n", argv[first], status);
        return 1;
    }
    // strtod reads the leading number of the output, and gives 0 when there is none.
    const double seconds = reported ? std::strtod(printed.c_str(), nullptr) : wall;
    std::printf("%.9f %ld\n", seconds, usage.ru_maxrss);
    return 0;
}
