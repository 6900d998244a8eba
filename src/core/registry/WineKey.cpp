#include "core/registry/WineKey.h"

#include <algorithm>

#include "core/registry/RegistryNameOrder.h"

namespace tintora {

WineKey* WineKey::findSubkey(std::u16string_view name) const {
    auto it = std::lower_bound(subkeys_.begin(), subkeys_.end(), name,
                               [](const std::unique_ptr<WineKey>& k, std::u16string_view n) {
                                   return compareRegistryNames(k->name(), n) < 0;
                               });
    if (it != subkeys_.end() && sameRegistryName((*it)->name(), name))
        return it->get();
    return nullptr;
}

const WineValue* WineKey::findValue(std::u16string_view name) const {
    auto it = std::lower_bound(values_.begin(), values_.end(), name,
                               [](const WineValue& v, std::u16string_view n) {
                                   return compareRegistryNames(v.name, n) < 0;
                               });
    if (it != values_.end() && sameRegistryName(it->name, name))
        return &*it;
    return nullptr;
}

WineKey& WineKey::subkey(std::u16string_view name, bool* created) {
    auto it = std::lower_bound(subkeys_.begin(), subkeys_.end(), name,
                               [](const std::unique_ptr<WineKey>& k, std::u16string_view n) {
                                   return compareRegistryNames(k->name(), n) < 0;
                               });
    if (created)
        *created = false;
    if (it != subkeys_.end() && sameRegistryName((*it)->name(), name))
        return **it;
    if (created)
        *created = true;
    it = subkeys_.insert(it, std::make_unique<WineKey>(std::u16string(name), this));
    return **it;
}

bool WineKey::putValue(std::u16string_view name, const RegValue& value) {
    auto it = std::lower_bound(values_.begin(), values_.end(), name,
                               [](const WineValue& v, std::u16string_view n) {
                                   return compareRegistryNames(v.name, n) < 0;
                               });
    if (it != values_.end() && sameRegistryName(it->name, name)) {
        if (it->value == value)
            return false;
        it->value = value;
        return true;
    }
    values_.insert(it, WineValue{std::u16string(name), value});
    return true;
}

}  // namespace tintora
