#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "support/TestSupport.h"

namespace tintora::test {

// Kills a process at a random moment of its work on one file, as a crash or a SIGKILL from
// outside would: while it reads the file, while it writes the temp file that replaces it,
// or around the rename. The moments are taken from the folder's events as they happen
// (inotify), so a kill lands in the phase it was meant for on a slow machine as on a fast
// one.
class SaveKiller {
  public:
    enum class Phase { Read, Write, Rename };
    using Start = std::function<std::unique_ptr<Process>()>;

    SaveKiller(const std::filesystem::path& file, std::uint32_t seed);
    ~SaveKiller();
    SaveKiller(const SaveKiller&) = delete;
    SaveKiller& operator=(const SaveKiller&) = delete;

    // Runs a process that saves the file to its end, to learn how long each phase lasts
    // and how many saves a run makes. Returns its exit status.
    int learn(const Start& start);
    // Starts a process and kills it in that phase of one of its saves, picked at random.
    // Returns the phase the kill landed in, by the save's events: before its temp file was
    // made, while the temp file was being written, or once it was complete (renamed or not).
    // nullopt when the process ended first (`status` then says how).
    std::optional<Phase> kill(const Start& start, Phase phase, int* status = nullptr);

    // The temp files of the file's safe replaces that are in the folder now.
    int tempFiles() const;

  private:
    enum Kind { Opened, Created, Written, MovedIn, kKinds };
    using Clock = std::chrono::steady_clock;

    // Waits until `counts[kind]` reaches `n`, or the process ends.
    bool await(Process& process, Kind kind, int n);
    void drain(bool block);
    bool isTemp(const std::string& name) const;

    std::filesystem::path folder_;
    std::string name_;
    int fd_ = -1;
    int watch_ = -1;
    std::mt19937 random_;
    int counts_[kKinds] = {};
    Clock::time_point first_[kKinds];
    // Learned: events of a run, and the span of each phase of its first save.
    int runCounts_[kKinds] = {};
    Clock::duration read_{}, write_{}, rename_{};
};

}  // namespace tintora::test
