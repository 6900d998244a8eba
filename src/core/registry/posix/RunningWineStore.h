#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/platform/ProcessRunner.h"
#include "core/registry/BatchingStore.h"
#include "core/registry/RegeditFile.h"

namespace tintora {

// How the store calls Wine. Every call is bounded: Wine's first answer for a prefix can
// take several seconds (it may start its services first); once it has answered, it
// answers at once.
struct WineCalls {
    std::chrono::milliseconds firstTimeout = std::chrono::seconds(30);
    std::chrono::milliseconds timeout = std::chrono::seconds(10);
    // On top of Wine's own environment (tests put a stand-in `wine` on PATH).
    EnvironmentChanges environment;
};

// The registry of a Wine prefix whose wineserver runs. The server holds the registry in
// memory and writes it over user.reg when it exits: the file is stale meanwhile and a
// write to it would be lost. So this store goes through Wine itself: it reads one subtree
// (ICQ's) with `wine reg export` and applies the writes of a save as one `wine regedit /S`
// import, which a running ICQ sees at once. Paths outside the subtree read as absent.
// A call into Wine that fails or does not answer in time is a failure with its reason,
// never an empty registry.
class RunningWineStore : public BatchingStore {
  public:
    // An export is reused for `maxAge` after it ended (the reads of one load come in a
    // burst, and so does a failure); writes always read back what Wine made of them.
    RunningWineStore(std::filesystem::path prefixFolder, std::string subtree, WineCalls calls = {},
                     std::chrono::milliseconds maxAge = std::chrono::seconds(2));

    // Whether the key lies in the subtree this store reads.
    bool covers(std::string_view keyPath) const;

    std::optional<RegValue> queryValue(std::string_view keyPath,
                                       std::string_view valueName) override;
    std::optional<std::vector<std::string>> subKeys(std::string_view keyPath) override;
    StoreResult lastReadResult() const override { return lastRead_; }
    void setWaitHook(std::function<void()> hook) override { waitHook_ = std::move(hook); }

  protected:
    StoreResult refusal(const std::vector<std::u16string>& path) override;
    StoreResult write(const std::vector<Write>& writes) override;

  private:
    struct Snapshot {
        std::vector<RegeditKey> keys;
        StoreResult failure;
    };

    const Snapshot& snapshot(bool fresh = false);
    StoreResult exportSubtree(std::vector<RegeditKey>& keys);
    // Null when the key is absent or the export failed (lastRead_ says which).
    const RegeditKey* findKey(const std::vector<std::u16string>& path);
    ProcessResult runWine(const std::vector<std::string>& args);
    // Why a call into Wine did not do its work, as the end of a sentence.
    std::string because(const ProcessResult& result, const std::string& command) const;
    std::string runningUnderWine() const;

    std::filesystem::path prefix_;
    std::vector<std::u16string> subtree_;
    WineCalls calls_;
    std::chrono::milliseconds maxAge_;
    std::function<void()> waitHook_;
    bool answered_ = false;  // Wine has answered a call: it is up and quick now
    std::chrono::milliseconds lastTimeout_{0};
    Snapshot snapshot_;
    std::chrono::steady_clock::time_point exported_;
    bool haveExport_ = false;
    StoreResult lastRead_;
};

}  // namespace tintora
