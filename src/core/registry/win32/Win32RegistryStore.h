#pragma once

#include <string>

#include "core/registry/RegistryStore.h"

namespace tintora {

// HKEY_CURRENT_USER through advapi32's wide-character calls. Batches write through: the
// registry has no file to write once, and each value is set atomically by Windows.
class Win32RegistryStore : public RegistryStore {
  public:
    // `baseKey` is a key below HKEY_CURRENT_USER that stands in for the root (tests keep
    // their writes in a scratch key); empty for HKEY_CURRENT_USER itself.
    explicit Win32RegistryStore(std::string baseKey = {});

    std::optional<RegValue> queryValue(std::string_view keyPath,
                                       std::string_view valueName) override;
    std::optional<std::vector<std::string>> subKeys(std::string_view keyPath) override;
    StoreResult setValue(std::string_view keyPath, std::string_view valueName,
                         const RegValue& value) override;
    void beginBatch() override;
    StoreResult commitBatch() override;
    StoreResult lastResult() const override { return last_; }
    // HKEY_CURRENT_USER is always there to read.
    StoreResult lastReadResult() const override { return {}; }

  private:
    // The path below HKEY_CURRENT_USER, or nullopt when `keyPath` names no key.
    std::optional<std::wstring> fullPath(std::string_view keyPath) const;

    std::wstring base_;
    bool inBatch_ = false;
    StoreResult batchResult_;
    StoreResult last_;
};

}  // namespace tintora
