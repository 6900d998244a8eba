#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

class Registry;

// ICQ's registry layout: owners, their names, the last owner, and the style keys per ICQ
// version and target window.
namespace icq {

inline constexpr std::string_view kOwnersPath = "Software\\Mirabilis\\ICQ\\Owners\\";
inline constexpr std::int16_t kIcq99 = 1;
inline constexpr std::int16_t kIcq2000 = 2;

// Whether the user has said which ICQ is installed; any other number means not yet.
bool versionChosen(std::int16_t icqVersion);
// Whether a save of the target window has a key to go to: the Chat Box always does, the
// Message Box only once the version is chosen.
bool styleKeyKnown(std::int16_t icqVersion, bool chat);
// What a save that has no key to go to tells the user, in the window and on the command line.
inline constexpr std::string_view kVersionNotChosen =
    "The ICQ version is not chosen yet, so nothing can be saved.";

struct Owner {
    std::string displayName;  // "Name", "(N/A)" when empty, the UIN when absent
    std::int32_t uin = 0;
};

struct OwnerList {
    std::vector<Owner> owners;
    StoreResult result;
};
// The owners in the registry's order. Subkeys whose name is not a 32-bit decimal number
// in the form ownerKey() writes (no sign, no leading zero) are skipped: no UIN addresses
// them. None when the registry could not be read or is not one ICQ would see; the result
// then says which and why (no ICQ at all is no failure).
OwnerList readOwners(Registry& registry);
std::int32_t readLastOwner(Registry& registry);
// Writes "LastOwner"; the result says why it failed, for a user-started change.
StoreResult writeLastOwner(Registry& registry, std::int32_t uin);

// "User 12345 does not exist on local machine."
std::string ownerMissingText(std::string_view uin);

// "Software\Mirabilis\ICQ\Owners\<uin>", or empty while no owner is selected.
std::string ownerKey(std::int32_t uin);

// The key a load reads, nullopt when the version has no Message Box key.
std::optional<std::string> styleLoadKey(std::string_view ownerKey, std::int16_t icqVersion,
                                        bool chat);
// The keys a save writes, in order (three for the ICQ2000 Message Box, none for an
// unknown version).
std::vector<std::string> styleSaveKeys(std::string_view ownerKey, std::int16_t icqVersion,
                                       bool chat);

}  // namespace icq
}  // namespace tintora
