#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

// The only root the program uses. Not named HKEY_CURRENT_USER: <windows.h> owns that name.
enum class RootKey { CurrentUser };

// The five routines through which the program reads and writes ICQ's settings. They never
// report a failure: reads fall back to the caller's default, failed writes are lost. A
// caller that must tell the user asks store().lastResult() or groups its writes in a
// RegistryBatch.
class Registry {
  public:
    explicit Registry(RegistryStore& store) : store_(store) {}

    std::int32_t GetDWORDValue(RootKey root, std::string_view keyPath, std::string_view valueName,
                               std::int32_t defaultValue = 0);
    std::string GetStringValue(RootKey root, std::string_view keyPath, std::string_view valueName,
                               std::string_view defaultValue = {});
    void SaveDWORDValue(RootKey root, std::string_view keyPath, std::string_view valueName,
                        std::int32_t value);
    void SaveStringValue(RootKey root, std::string_view keyPath, std::string_view valueName,
                         std::string_view text);
    std::vector<std::string> EnumSubKeys(RootKey root, std::string_view keyPath);

    RegistryStore& store() { return store_; }

  private:
    RegistryStore& store_;
};

}  // namespace tintora
