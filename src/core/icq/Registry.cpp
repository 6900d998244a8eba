#include "core/icq/Registry.h"

#include "core/platform/Utf16.h"

namespace tintora {
namespace {

// The longest subkey name an enumeration hands out: 255 characters with the NUL.
constexpr std::size_t kMaxKeyNameWithNul = 255;

}  // namespace

std::int32_t Registry::GetDWORDValue(RootKey, std::string_view keyPath, std::string_view valueName,
                                     std::int32_t defaultValue) {
    auto value = store_.queryValue(keyPath, valueName);
    if (!value || value->type != regtype::Dword || value->data.size() != 4)
        return defaultValue;
    const auto& d = value->data;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(d[0]) | (d[1] << 8) | (d[2] << 16) |
                                     (static_cast<std::uint32_t>(d[3]) << 24));
}

std::string Registry::GetStringValue(RootKey, std::string_view keyPath, std::string_view valueName,
                                     std::string_view defaultValue) {
    auto value = store_.queryValue(keyPath, valueName);
    if (!value || value->type != regtype::Sz)
        return std::string(defaultValue);
    std::u16string text = bytesToUtf16(value->data);
    if (auto nul = text.find(u'\0'); nul != std::u16string::npos)
        text.resize(nul);
    return utf16ToUtf8(text);
}

void Registry::SaveDWORDValue(RootKey, std::string_view keyPath, std::string_view valueName,
                              std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    store_.setValue(
        keyPath, valueName,
        RegValue{regtype::Dword,
                 {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                  static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}});
}

void Registry::SaveStringValue(RootKey, std::string_view keyPath, std::string_view valueName,
                               std::string_view text) {
    // Stored with its terminating NUL, as Windows programs expect a REG_SZ; without it,
    // Wine keeps the value in raw form and readers see the text one character short.
    std::vector<std::uint8_t> data = utf16ToBytes(utf8ToUtf16(text));
    data.push_back(0);
    data.push_back(0);
    store_.setValue(keyPath, valueName, RegValue{regtype::Sz, std::move(data)});
}

std::vector<std::string> Registry::EnumSubKeys(RootKey, std::string_view keyPath) {
    std::vector<std::string> names;
    auto subKeys = store_.subKeys(keyPath);
    if (!subKeys)
        return names;
    for (auto& name : *subKeys) {
        std::u16string wide = utf8ToUtf16(name);
        if (auto nul = wide.find(u'\0'); nul != std::u16string::npos)
            wide.resize(nul);
        // Enumeration fails at a name too long for the buffer, which ends the list.
        if (wide.size() + 1 > kMaxKeyNameWithNul)
            break;
        names.push_back(utf16ToUtf8(wide));
    }
    return names;
}

}  // namespace tintora
