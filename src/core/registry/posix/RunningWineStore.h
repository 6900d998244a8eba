#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/registry/RegeditFile.h"
#include "core/registry/RegistryStore.h"

namespace tintora {

// The registry of a Wine prefix whose wineserver runs. The server holds the registry in
// memory and writes it over user.reg when it exits: the file is stale meanwhile and a
// write to it would be lost. So this store goes through Wine itself: it reads one subtree
// (ICQ's) with `wine reg export` and applies the writes of a save as one `wine regedit /S`
// import, which a running ICQ sees at once. Paths outside the subtree read as absent.
class RunningWineStore : public RegistryStore {
  public:
    // An export is reused for `maxAge` (the reads of one load come in a burst); writes
    // always read back what Wine made of them.
    RunningWineStore(std::filesystem::path prefixFolder, std::string subtree,
                     std::chrono::milliseconds maxAge = std::chrono::seconds(2));

    // Whether the key lies in the subtree this store reads.
    bool covers(std::string_view keyPath) const;

    std::optional<RegValue> queryValue(std::string_view keyPath,
                                       std::string_view valueName) override;
    std::optional<std::vector<std::string>> subKeys(std::string_view keyPath) override;
    StoreResult setValue(std::string_view keyPath, std::string_view valueName,
                         const RegValue& value) override;
    void beginBatch() override;
    StoreResult commitBatch() override;
    StoreResult lastResult() const override { return last_; }

  private:
    struct Write {
        std::vector<std::u16string> path;
        std::u16string name;
        RegValue value;
    };

    const std::vector<RegeditKey>& snapshot(bool fresh = false);
    const RegeditKey* findKey(const std::vector<std::u16string>& path);
    StoreResult apply(const std::vector<Write>& writes);
    int runWine(const std::vector<std::string>& args) const;

    std::filesystem::path prefix_;
    std::vector<std::u16string> subtree_;
    std::chrono::milliseconds maxAge_;
    std::vector<RegeditKey> keys_;
    std::chrono::steady_clock::time_point exported_;
    bool haveExport_ = false;
    bool inBatch_ = false;
    std::vector<Write> batch_;
    StoreResult batchFailure_;
    StoreResult last_;
};

}  // namespace tintora
