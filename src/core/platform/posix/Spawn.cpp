/*
 * Starts programs with posix_spawn. environmentWith copies this process's environment and applies
 * changes, findOnPath looks a bare name up on that environment's PATH, and spawn starts the
 * program with the chosen group, session, signal and stream settings. Strings reach posix_spawn as
 * null-terminated pointer arrays that borrow from vectors that outlive the call.
 */
#include "core/platform/posix/Spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

extern char** environ;

namespace tintora::posix {
namespace {

bool isExecutableFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The PATH entry of the given environment wins; without one, confstr supplies the system default
// path.
std::string searchPath(const std::vector<std::string>& environment) {
    for (const std::string& entry : environment) {
        if (entry.starts_with("PATH="))
            return entry.substr(5);
    }
    // The first call asks for the size, NUL included; a result of 0 leaves the string empty and
    // nothing is copied.
    std::string fallback(::confstr(_CS_PATH, nullptr, 0), '\0');
    if (!fallback.empty()) {
        ::confstr(_CS_PATH, fallback.data(), fallback.size());
        fallback.pop_back();  // confstr counts the NUL
    }
    return fallback;
}

// The pointers stay valid only while `strings` is alive and unchanged.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings)
        out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

}  // namespace

std::vector<std::string> environmentWith(const EnvironmentChanges& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const auto& [name, value] : changes) {
        // The binding goes in by name: clang 14, which builds the sanitizer tree, can't
        // capture structured bindings.
        std::erase_if(env, [&key = name](const std::string& entry) {
            // Matches NAME= exactly, so a change to PATH leaves PATHX=... alone; a change with no
            // value only removes the variable.
            return entry.size() > key.size() && entry[key.size()] == '=' &&
                   entry.compare(0, key.size(), key) == 0;
        });
        if (value)
            env.push_back(name + "=" + *value);
    }
    return env;
}

std::string findOnPath(const std::string& name, const std::vector<std::string>& environment) {
    const std::string path = searchPath(environment);
    std::string_view rest = path;
    for (;;) {
        const auto colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // Empty PATH parts are skipped rather than read as the working folder; "/usr/bin:/bin"
        // with "ls" tries /usr/bin/ls, then /bin/ls.
        if (!folder.empty()) {
            std::string candidate(folder);
            if (candidate.back() != '/')
                candidate += '/';
            candidate += name;
            if (isExecutableFile(candidate))
                return candidate;
        }
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    return {};
}

int spawn(const std::string& program, const std::vector<std::string>& argv,
          const std::vector<std::string>& environment, const SpawnOptions& options, pid_t* pid) {
    posix_spawnattr_t attr;
    if (int rc = posix_spawnattr_init(&attr); rc != 0)
        return rc;
    posix_spawn_file_actions_t actions;
    if (int rc = posix_spawn_file_actions_init(&actions); rc != 0) {
        posix_spawnattr_destroy(&attr);
        return rc;
    }
    // The child starts with no blocked signals and with SIGPIPE at its default action, whatever
    // this process set.
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (options.ownGroup) {
        flags |= POSIX_SPAWN_SETPGROUP;
        // Group 0 puts the child in a new process group whose id is the child's own pid.
        posix_spawnattr_setpgroup(&attr, 0);
    }
#ifdef POSIX_SPAWN_SETSID
    if (options.ownSession)
        flags |= POSIX_SPAWN_SETSID;
#endif
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setflags(&attr, flags);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    // Standard input becomes /dev/null unless keepInput is set; output and error are redirected
    // only for descriptors of 0 or more.
    if (!options.keepInput)
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (options.output >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.output, 1);
    if (options.error >= 0)
        posix_spawn_file_actions_adddup2(&actions, options.error, 2);

    const std::vector<char*> args = pointers(argv);
    const std::vector<char*> env = pointers(environment);
    // Returns posix_spawn's error number, 0 on success, after the attribute and action objects are
    // destroyed.
    const int rc = posix_spawn(pid, program.c_str(), &actions, &attr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    return rc;
}

}  // namespace tintora::posix
