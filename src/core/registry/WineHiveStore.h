#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/FileIdentity.h"
#include "core/platform/FileResult.h"
#include "core/platform/HeldFile.h"
#include "core/registry/BatchingStore.h"
#include "core/registry/WineHive.h"

namespace tintora {

// HKEY_CURRENT_USER kept in a Wine prefix's user.reg. Reads reuse one index of the file
// while it stays the same (same size, time and inode); writes lock the file, read it again
// only if it changed, change only the keys they set, replace it atomically, and keep what
// they wrote as the file's content. A file Wine would not load is never written, nor is any
// file while a wineserver of the prefix runs (it would overwrite the change). A missing
// file reads as empty; one that exists but can't be read reads as empty too, and one that
// Wine would not load still reads; lastReadResult() then says why not to trust it.
class WineHiveStore : public BatchingStore {
  public:
    using Clock = std::function<std::uint64_t()>;  // the time of a change, as a FILETIME

    // `lockWait`: how long a write waits for another writer of ours to finish.
    explicit WineHiveStore(std::filesystem::path hiveFile, Clock clock = {},
                           std::chrono::milliseconds lockWait = std::chrono::seconds(10));

    std::optional<RegValue> queryValue(std::string_view keyPath,
                                       std::string_view valueName) override;
    std::optional<std::vector<std::string>> subKeys(std::string_view keyPath) override;
    StoreResult lastReadResult() const override { return lastRead_; }
    // The first read then takes the file read ahead if it is still the file's version.
    void readAhead() override;

    const std::filesystem::path& file() const { return file_; }

    static std::uint64_t systemNow();

  protected:
    StoreResult refusal(const std::vector<std::u16string>& path) override;
    StoreResult write(const std::vector<Write>& writes) override;

  private:
    struct ReadAhead {
        FileIdentity identity;
        WineHive hive;
    };

    const WineHive& current();
    // Null for a bad path or no key; sets lastRead_.
    const WineKey* findKey(std::string_view keyPath);
    std::filesystem::path prefixFolder() const;
    StoreResult fail(StoreError code, const std::string& why) const;
    StoreResult fail(const FileResult& failure) const;
    StoreResult notWineFile(const WineHive& hive) const;

    std::filesystem::path file_;
    Clock clock_;
    std::chrono::milliseconds lockWait_;
    WineHive hive_;
    std::optional<FileIdentity> identity_;
    bool cached_ = false;
    StoreResult readFailure_;  // why the file's content can't be read, if it can't
    std::string readError_;    // the same in short, for a write's message
    StoreResult lastRead_;
    std::future<std::optional<ReadAhead>> ahead_;  // joined when the store ends
};

}  // namespace tintora
