#pragma once

#include <filesystem>

#include "core/registry/RegistryStore.h"
#include "core/registry/WineHiveStore.h"
#include "core/registry/posix/RunningWineStore.h"

namespace tintora {

// HKEY_CURRENT_USER of a Wine prefix: its user.reg while no wineserver runs for the
// prefix; ICQ's keys through Wine itself while one does (ICQ may be running under it and
// sees a save at once). Asked anew at every call, since Wine starts and ends at any time.
class WinePrefixStore : public RegistryStore {
  public:
    static constexpr std::string_view kWineSubtree = "Software\\Mirabilis";

    explicit WinePrefixStore(std::filesystem::path prefixFolder, WineCalls calls = {});

    std::optional<RegValue> queryValue(std::string_view keyPath,
                                       std::string_view valueName) override;
    std::optional<std::vector<std::string>> subKeys(std::string_view keyPath) override;
    StoreResult lastReadResult() const override { return lastReader_->lastReadResult(); }
    StoreResult setValue(std::string_view keyPath, std::string_view valueName,
                         const RegValue& value) override;
    void beginBatch() override;
    StoreResult commitBatch() override;
    StoreResult lastResult() const override { return last_; }
    void setWaitHook(std::function<void()> hook) override { wine_.setWaitHook(std::move(hook)); }
    // The file, unless Wine runs: then ICQ's keys are read through Wine.
    void readAhead() override;

  private:
    RegistryStore& current();
    RegistryStore& reader(std::string_view keyPath);

    std::filesystem::path prefix_;
    WineHiveStore file_;
    RunningWineStore wine_;
    RegistryStore* lastReader_ = &file_;
    RegistryStore* batch_ = nullptr;  // the store a batch goes to, chosen when it begins
    StoreResult last_;
};

}  // namespace tintora
