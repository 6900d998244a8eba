#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

// The components of a registry key path. Empty ones are skipped, as Wine skips them, so
// "a\\\\b\\" is the key a\b.
std::vector<std::u16string> splitRegistryPath(std::u16string_view path);

// The components of a key path below a store's root; nullopt for a path that names no key
// (it begins with "\").
std::optional<std::vector<std::u16string>> keyPathComponents(std::string_view keyPath);

// The failure of a write to a path that names no key.
StoreResult badKeyPath(std::string_view keyPath);

// The longest names Wine's registry keeps, in UTF-16 units. Its loader drops a key whose
// name (one component of its path) is longer, with its values and subkeys, and a value
// whose name is longer.
inline constexpr std::size_t kMaxKeyNameUnits = 256;
inline constexpr std::size_t kMaxValueNameUnits = 16383;

// The failure of a write to a key or value whose name Wine would drop; nothing when the
// names fit.
std::optional<StoreResult> unstorableName(const std::vector<std::u16string>& path,
                                          std::u16string_view valueName);

}  // namespace tintora
