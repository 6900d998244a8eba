#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/platform/ProcessRunner.h"

namespace tintora::test {

// The sanitizer build, where each start of a program costs several times as much: tests
// that start many processes start fewer there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

// A fresh folder under the system temp folder, removed with its content at scope end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::filesystem::path dataPath(const std::string& relative);  // below tests/data
std::filesystem::path toolPath(const std::string& name);      // a program built from tests/tools

std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, const std::string& bytes);
// The names of a folder's entries, sorted.
std::vector<std::string> folderContents(const std::filesystem::path& folder);

// A child process started from an argument list (no shell), with our environment and
// output unless told otherwise.
class Process {
  public:
    struct Options {
        EnvironmentChanges environment;
        std::filesystem::path output;  // standard output and error go to this file
    };
    explicit Process(const std::vector<std::string>& argv, const Options& options = {});
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    bool started() const { return pid_ > 0; }
    bool running();
    int wait();  // exit code; 128 + signal number when killed by a signal
    // Ends it at once, with no chance to clean up (SIGKILL, TerminateProcess).
    void kill();
    std::uint64_t id() const;  // the process id

  private:
    long long pid_ = -1;
    int status_ = -1;
};

int runProcess(const std::vector<std::string>& argv);

// Waits until `condition` holds, for something another process or the system does; the
// limit only keeps a broken run from hanging.
template <typename Condition>
bool eventually(Condition condition) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace tintora::test
