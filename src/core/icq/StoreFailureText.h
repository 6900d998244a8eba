#pragma once

#include <string>
#include <string_view>

#include "core/registry/RegistryStore.h"

namespace tintora {

// The message for a registry write the user asked for and that failed: `what` failed
// (one sentence), then why, and what to do when Wine holds the hive.
std::string storeFailureText(std::string_view what, const StoreResult& result);

// The message for a read that found the registry unreadable: `what` could not be read,
// then which file or which call into Wine failed, and why.
std::string storeReadFailureText(std::string_view what, const StoreResult& result);

}  // namespace tintora
