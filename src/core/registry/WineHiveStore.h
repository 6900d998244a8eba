#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/platform/FileIdentity.h"
#include "core/registry/RegistryStore.h"
#include "core/registry/WineHive.h"

namespace tintora {

// HKEY_CURRENT_USER kept in a Wine prefix's user.reg. Reads reuse one parse while the
// file stays the same; writes lock the file, re-read it, change only the keys they set,
// and replace it atomically. A file Wine would not load is never written, nor is any
// file while a wineserver of the prefix runs (it would overwrite the change).
class WineHiveStore : public RegistryStore {
  public:
    using Clock = std::function<std::uint64_t()>;  // the time of a change, as a FILETIME

    // `lockWait`: how long a write waits for another writer of ours to finish.
    explicit WineHiveStore(std::filesystem::path hiveFile, Clock clock = {},
                           std::chrono::milliseconds lockWait = std::chrono::seconds(10));

    std::optional<RegValue> queryValue(std::string_view keyPath,
                                       std::string_view valueName) override;
    std::optional<std::vector<std::string>> subKeys(std::string_view keyPath) override;
    StoreResult setValue(std::string_view keyPath, std::string_view valueName,
                         const RegValue& value) override;
    void beginBatch() override;
    StoreResult commitBatch() override;
    StoreResult lastResult() const override { return last_; }

    const std::filesystem::path& file() const { return file_; }

    static std::uint64_t systemNow();

  private:
    struct Write {
        std::vector<std::u16string> path;
        std::u16string name;
        RegValue value;
    };

    const WineHive& current();
    const WineKey* findKey(std::string_view keyPath);  // null for a bad path or no key
    std::filesystem::path prefixFolder() const;
    StoreResult refusal();  // why no write may happen now, checked before queueing
    StoreResult write(const std::vector<Write>& writes);
    StoreResult fail(StoreError code, const std::string& why) const;
    void cache(WineHive hive);

    std::filesystem::path file_;
    Clock clock_;
    std::chrono::milliseconds lockWait_;
    WineHive hive_;
    std::optional<FileIdentity> identity_;
    bool cached_ = false;
    bool inBatch_ = false;
    std::vector<Write> batch_;
    StoreResult batchFailure_;
    StoreResult last_;
};

}  // namespace tintora
