#include "core/registry/WineHive.h"

namespace tintora {

WineHive::WineHive() : root_(std::make_unique<WineKey>(std::u16string(), nullptr)) {}
WineHive::WineHive(WineHive&&) noexcept = default;
WineHive& WineHive::operator=(WineHive&&) noexcept = default;
WineHive::~WineHive() = default;

const WineKey* WineHive::findKey(const std::vector<std::u16string>& path) const {
    const WineKey* key = root_.get();
    for (const auto& part : path) {
        key = key->findSubkey(part);
        if (!key)
            return nullptr;
    }
    return key;
}

bool WineHive::setValue(const std::vector<std::u16string>& path, std::u16string_view name,
                        const RegValue& value) {
    WineKey* key = root_.get();
    bool created = false;
    for (const auto& part : path) {
        bool made = false;
        WineKey& sub = key->subkey(part, &made);
        if (made) {
            // Creating a subkey changes the parent's time, as in Wine.
            key->markDirty();
            sub.markDirty();
            created = true;
        }
        key = &sub;
    }
    if (key->putValue(name, value)) {
        key->markDirty();
        changed_ = true;
        return true;
    }
    changed_ = changed_ || created;
    return created;
}

std::uint64_t WineHive::filetimeFromUnixTicks(std::int64_t ticks) {
    return static_cast<std::uint64_t>(ticks + 116444736000000000LL);
}

}  // namespace tintora
