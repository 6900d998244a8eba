/*
 * Implements a key's name access, its ordering against other names, and its values. Values and
 * options are read from the hive state on first use and cached in content_. The values vector is
 * kept sorted in registry name order, so both lookup and insertion use a binary search.
 */
#include "core/registry/WineKey.h"

#include <algorithm>

#include "core/registry/RegistryNameOrder.h"
#include "core/registry/WineHiveState.h"

namespace tintora {

WineKey::~WineKey() = default;

std::u16string WineKey::name() const {
    // An ASCII name is widened one byte to one unit.
    if (wide_)
        return std::u16string(wideName());
    const std::string_view ascii = asciiName();
    return std::u16string(ascii.begin(), ascii.end());
}

int WineKey::compareName(std::u16string_view other) const {
    return wide_ ? compareRegistryNames(wideName(), other)
                 : compareRegistryNames(asciiName(), other);
}

int WineKey::compareName(std::string_view asciiOther) const {
    // compareRegistryNames takes the ASCII name first, so the result is negated to keep its sign
    // meaning this key against the other.
    return wide_ ? -compareRegistryNames(asciiOther, wideName())
                 : compareRegistryNames(asciiName(), asciiOther);
}

int WineKey::compareName(const WineKey& other) const {
    return other.wide_ ? compareName(other.wideName()) : compareName(other.asciiName());
}

const WineKey::Content& WineKey::content() const {
    // content_ is mutable so that this const accessor can fill the cache on first call.
    if (!content_)
        content_ = state_->readContent(*this);
    return *content_;
}

WineKey* WineKey::findSubkey(std::u16string_view name) const {
    return state_->findSubkey(*this, name);
}

const WineValue* WineKey::findValue(std::u16string_view name) const {
    const auto& values = content().values;
    // lower_bound finds the first name not below the target, and sameRegistryName then confirms a
    // match regardless of case.
    auto it = std::lower_bound(values.begin(), values.end(), name,
                               [](const WineValue& v, std::u16string_view n) {
                                   return compareRegistryNames(v.name, n) < 0;
                               });
    if (it != values.end() && sameRegistryName(it->name, name))
        return &*it;
    return nullptr;
}

bool WineKey::putValue(std::u16string_view name, const RegValue& value) {
    // Loads the content first, so that content_ is non-null before it is changed.
    content();
    auto& values = content_->values;
    auto it = std::lower_bound(values.begin(), values.end(), name,
                               [](const WineValue& v, std::u16string_view n) {
                                   return compareRegistryNames(v.name, n) < 0;
                               });
    if (it != values.end() && sameRegistryName(it->name, name)) {
        // Writing identical data reports no change.
        if (it->value == value)
            return false;
        it->value = value;
        return true;
    }
    // Inserting at the lower_bound position keeps the order, and the new name keeps the spelling
    // it was given.
    values.insert(it, WineValue{std::u16string(name), value});
    return true;
}

}  // namespace tintora
