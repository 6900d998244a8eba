#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "core/platform/ProcessRunner.h"

namespace tintora::posix {

// Our environment with the changes applied, as NAME=value entries.
std::vector<std::string> environmentWith(const EnvironmentChanges& changes);

// The first executable file of that name in a folder of the environment's search path
// (PATH, else the system's default path); empty when there is none. Empty entries (the
// working folder) are passed over: a program should not start whatever lies there.
std::string findOnPath(const std::string& name, const std::vector<std::string>& environment);

struct SpawnOptions {
    // -1 leaves ours; standard input is /dev/null unless `keepInput`.
    int output = -1;
    int error = -1;
    bool keepInput = false;
    bool ownGroup = false;    // a process group of its own, to end it with what it starts
    bool ownSession = false;  // outlives us: a signal to our terminal does not reach it
};

// Starts `program` (a path) with `argv` (its name first), a clean signal mask and default
// signal handling. Returns 0 and the process id, or the errno value of the failure.
int spawn(const std::string& program, const std::vector<std::string>& argv,
          const std::vector<std::string>& environment, const SpawnOptions& options, pid_t* pid);

}  // namespace tintora::posix
