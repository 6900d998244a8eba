/*
 * Watches the file's folder with inotify and counts four kinds of event: the file opened, a temp
 * file created, a temp file closed after writing, and a file moved in under the file's name. learn
 * runs one whole save and derives, from the first time of each kind, how long reading, writing and
 * renaming take; kill waits for an anchor event, sleeps a random part of the learned span, sends
 * SIGKILL, and judges from the events where the run actually stopped.
 */
#include "support/posix/SaveKiller.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace tintora::test {

namespace {

// A run that takes this long has hung.
constexpr auto kLimit = std::chrono::seconds(120);

}  // namespace

SaveKiller::SaveKiller(const std::filesystem::path& file, std::uint32_t seed)
    : folder_(file.parent_path()), name_(file.filename().string()), random_(seed) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0)
        watch_ = inotify_add_watch(fd_, folder_.c_str(),
                                   IN_OPEN | IN_CREATE | IN_CLOSE_WRITE | IN_MOVED_TO);
    EXPECT_GE(watch_, 0) << "cannot watch " << folder_;
}

SaveKiller::~SaveKiller() {
    if (fd_ >= 0)
        ::close(fd_);
}

bool SaveKiller::isTemp(const std::string& name) const {
    // Example: for user.reg, .user.reg.ab12.tmp matches, while user.reg itself does not.
    return name.starts_with("." + name_ + ".") && name.ends_with(".tmp");
}

// Reads the events that are there (and, with `block`, waits a little for one), counting
// them and noting when each kind was first seen.
void SaveKiller::drain(bool block) {
    if (block) {
        pollfd p{fd_, POLLIN, 0};
        ::poll(&p, 1, 5);
    }
    alignas(inotify_event) char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            return;
        const auto now = Clock::now();
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            const std::string name = e->len ? e->name : "";
            int kind = -1;
            if ((e->mask & IN_OPEN) && name == name_)
                kind = Opened;
            else if ((e->mask & IN_CREATE) && isTemp(name))
                kind = Created;
            else if ((e->mask & IN_CLOSE_WRITE) && isTemp(name))
                kind = Written;
            else if ((e->mask & IN_MOVED_TO) && name == name_)
                kind = MovedIn;
            if (kind < 0)
                continue;
            // Only the first event of a kind sets its time, so first_ holds the timings of the
            // run's first save.
            if (counts_[kind]++ == 0)
                first_[kind] = now;
        }
    }
}

bool SaveKiller::await(Process& process, Kind kind, int n) {
    const auto until = Clock::now() + kLimit;
    for (;;) {
        drain(false);
        if (counts_[kind] >= n)
            return true;
        // After the process ends, one last drain takes in the events it left, and the answer rests
        // on those.
        if (!process.running()) {
            drain(false);
            return counts_[kind] >= n;
        }
        if (Clock::now() > until) {
            ADD_FAILURE() << "no end nor event after " << kLimit.count() << " s";
            return false;
        }
        drain(true);
        if (counts_[kind] >= n)
            return true;
    }
}

int SaveKiller::learn(const Start& start) {
    drain(false);
    std::fill(std::begin(counts_), std::end(counts_), 0);
    const std::unique_ptr<Process> process = start();
    // No run makes INT32_MAX renames, so this returns only when the process ends or the limit
    // passes, and every event of the run is counted.
    await(*process, MovedIn, INT32_MAX);
    const int status = process->wait();
    drain(false);
    std::copy(std::begin(counts_), std::end(counts_), std::begin(runCounts_));
    EXPECT_GT(runCounts_[MovedIn], 0) << "the run saved nothing";
    if (runCounts_[MovedIn] > 0) {
        // Reading spans open to temp created, writing spans created to closed, and renaming spans
        // closed to moved in.
        read_ = first_[Created] - first_[Opened];
        write_ = first_[Written] - first_[Created];
        rename_ = first_[MovedIn] - first_[Written];
    }
    return status;
}

std::optional<SaveKiller::Phase> SaveKiller::kill(const Start& start, Phase phase, int* status) {
    drain(false);
    std::fill(std::begin(counts_), std::end(counts_), 0);
    auto pick = [&](int count) {
        // Picks which save to anchor on, from 1 to the learned count; max keeps the range valid
        // when that count was zero.
        return std::uniform_int_distribution<int>(1, std::max(1, count))(random_);
    };
    auto within = [&](Clock::duration span) {
        const long long us = std::chrono::duration_cast<std::chrono::microseconds>(span).count();
        return std::chrono::microseconds(
            std::uniform_int_distribution<long long>(0, std::max(0LL, us))(random_));
    };
    Kind anchor = Opened;
    int n = 1;
    std::chrono::microseconds delay{};
    switch (phase) {
        case Phase::Read:
            // The run reads the file when it first opens it.
            delay = within(read_);
            break;
        case Phase::Write:
            anchor = Created;
            n = pick(runCounts_[Created]);
            delay = within(write_);
            break;
        case Phase::Rename:
            // From the temp file's close to as long again after the rename.
            anchor = Written;
            n = pick(runCounts_[Written]);
            // Example: a learned rename of 300 µs gives a delay from 0 to 800 µs.
            delay = within(2 * rename_ + std::chrono::microseconds(200));
            break;
    }
    const std::unique_ptr<Process> process = start();
    int completeAtKill = 0;
    // If the anchor never comes, no kill is sent and the run's end decides the result.
    if (await(*process, anchor, n)) {
        std::this_thread::sleep_for(delay);
        drain(false);
        completeAtKill = counts_[Written];
        process->kill();
    }
    const int end = process->wait();
    if (status)
        *status = end;
    // 137 is 128 plus SIGKILL's 9; any other end means the run was not stopped by a SIGKILL.
    if (end != 128 + 9)
        return std::nullopt;
    // The events up to its end; a dead process makes or renames nothing more (its temp
    // file's close comes from the kill itself, hence the count taken before it).
    drain(false);
    const int save = phase == Phase::Read ? 1 : n;
    // Example: with n = 2, two complete temp files or two renames put the kill past writing
    // (Rename), two creates only put it in Write, and fewer put it in Read.
    if (completeAtKill >= save || counts_[MovedIn] >= save)
        return Phase::Rename;
    return counts_[Created] >= save ? Phase::Write : Phase::Read;
}

int SaveKiller::tempFiles() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_))
        count += isTemp(entry.path().filename().string());
    return count;
}

}  // namespace tintora::test
