#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tintora {

// Changes to the inherited environment, in order: a value sets the variable, nullopt
// removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

struct ProcessRequest {
    // A bare name is looked up on the search path of the environment the program gets.
    std::string program;
    std::vector<std::string> arguments;
    EnvironmentChanges environment;
    // How long the program may run before it is ended; zero for no limit.
    std::chrono::milliseconds timeout{0};
    // Called on the caller's thread every few tens of milliseconds while the program
    // runs, so that a window can keep painting during the wait.
    std::function<void()> whileWaiting;
};

struct ProcessResult {
    enum class Status {
        Exited,      // it ran to its end; exitCode says how
        NotFound,    // no such program on the search path
        NotStarted,  // found but could not be started; `why` says why
        TimedOut,    // ended by us when the timeout passed
        Crashed,     // ended by a signal or an exception it did not handle
    };
    Status status = Status::NotStarted;
    int exitCode = -1;
    std::string out;  // what it wrote to standard output and error, up to a few MB each
    std::string err;
    std::string why;  // for NotStarted and Crashed: the system's reason

    bool succeeded() const { return status == Status::Exited && exitCode == 0; }
};

// Runs a program with standard input empty and its output captured, and waits for it to
// end or for the timeout; at the timeout the program and whatever it started alongside
// itself are ended. Returns without waiting for programs it left running in the
// background (a server it started keeps running).
ProcessResult runProgram(const ProcessRequest& request);

// "30 s", "1.5 s": a timeout as the user reads it.
std::string secondsText(std::chrono::milliseconds duration);

}  // namespace tintora
