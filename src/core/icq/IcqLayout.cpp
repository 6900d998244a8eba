/*
 * Maps ICQ's registry layout onto Registry calls. It lists the owners with their display names,
 * reads and writes the last owner, and builds the style key paths for each ICQ version and target
 * window. readOwners enumerates the owner subkeys, keeps the names that parse as UINs, and reads
 * each one's Name. writeLastOwner puts its single write in a RegistryBatch, so the failure comes
 * back from commit.
 */
#include "core/icq/IcqLayout.h"

#include <charconv>

#include "core/icq/Registry.h"

namespace tintora::icq {
namespace {

constexpr std::string_view kLastOwner = "LastOwner";
constexpr std::string_view kName = "Name";
constexpr std::string_view kNotAvailable = "(N/A)";

// Only names that ownerKey() gives back unchanged: a key "0123" would be read as 123 and
// every later write would go to another key "123".
std::optional<std::int32_t> uinFromKeyName(std::string_view name) {
    // "0" alone is accepted; "0123" is not.
    if (name.empty() || (name.size() > 1 && name[0] == '0'))
        return std::nullopt;
    // The digit check also rejects a sign, which from_chars would accept for a signed type.
    for (char c : name) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    std::int32_t uin = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), uin);
    // A value past the int32 range, such as "2147483648", fails with result_out_of_range.
    if (ec != std::errc() || end != name.data() + name.size())
        return std::nullopt;  // beyond 32 bits
    return uin;
}

}  // namespace

OwnerList readOwners(Registry& registry) {
    OwnerList list;
    const std::vector<std::string> names = registry.EnumSubKeys(RootKey::CurrentUser, kOwnersPath);
    // The enumeration gives an empty list both when there are no owners and when the read fails,
    // so the result is taken here, before the Name reads below go through the same store.
    list.result = registry.store().lastReadResult();
    if (!list.result)
        return list;
    for (const std::string& name : names) {
        // A key that can't carry a UIN can't be selected or written to; leave it out.
        const auto uin = uinFromKeyName(name);
        if (!uin)
            continue;
        std::string keyPath(kOwnersPath);
        keyPath += name;
        Owner owner;
        // The default is the key name itself, so an owner with no Name shows its UIN, while an
        // empty Name shows "(N/A)".
        owner.displayName = registry.GetStringValue(RootKey::CurrentUser, keyPath, kName, name);
        if (owner.displayName.empty())
            owner.displayName = kNotAvailable;
        owner.uin = *uin;
        list.owners.push_back(std::move(owner));
    }
    return list;
}

std::int32_t readLastOwner(Registry& registry) {
    return registry.GetDWORDValue(RootKey::CurrentUser, kOwnersPath, kLastOwner, 0);
}

StoreResult writeLastOwner(Registry& registry, std::int32_t uin) {
    RegistryBatch batch(registry.store());
    registry.SaveDWORDValue(RootKey::CurrentUser, kOwnersPath, kLastOwner, uin);
    return batch.commit();
}

std::string ownerMissingText(std::string_view uin) {
    return "User " + std::string(uin) + " does not exist on local machine.";
}

std::string ownerKey(std::int32_t uin) {
    std::string key(kOwnersPath);
    key += std::to_string(uin);
    return key;
}

bool versionChosen(std::int16_t icqVersion) {
    return icqVersion == kIcq99 || icqVersion == kIcq2000;
}

bool styleKeyKnown(std::int16_t icqVersion, bool chat) {
    return chat || versionChosen(icqVersion);
}

std::optional<std::string> styleLoadKey(std::string_view ownerKey, std::int16_t icqVersion,
                                        bool chat) {
    std::string key(ownerKey);
    // The Chat Box key ignores the version and has no trailing backslash; the Message Box keys end
    // with one.
    if (chat)
        key += "\\ICQ Chat";
    else if (icqVersion == kIcq99)
        key += "\\Windows\\SendMsg\\";
    else if (icqVersion == kIcq2000)
        key += "\\Windows\\Message\\";
    else
        return std::nullopt;
    return key;
}

std::vector<std::string> styleSaveKeys(std::string_view ownerKey, std::int16_t icqVersion,
                                       bool chat) {
    std::string key(ownerKey);
    if (chat)
        return {key + "\\ICQ Chat"};
    if (icqVersion == kIcq99)
        return {key + "\\Windows\\SendMsg\\"};
    // A load for ICQ2000 reads only the Message key, but a save writes all three.
    if (icqVersion == kIcq2000) {
        // ICQ2000 keeps a style per kind of message window; all three get the same one.
        return {key + "\\Windows\\SendMsg\\", key + "\\Windows\\Message\\",
                key + "\\Windows\\ReceiveMsg\\"};
    }
    // For an unknown version nothing is saved; styleKeyKnown tells the caller this in advance.
    return {};
}

}  // namespace tintora::icq
