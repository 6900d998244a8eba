#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "core/registry/RegistryStore.h"

namespace tintora::test {

// One style key's values as a hive holds them.
struct StyleValues {
    std::uint32_t back = 0;
    std::uint32_t pen = 0;
    std::string font;
    std::uint32_t height = 160;
    std::uint32_t effects = 0;
    bool operator==(const StyleValues&) const = default;
};

inline void PrintTo(const StyleValues& v, std::ostream* os) {
    *os << "{back " << std::hex << v.back << ", pen " << v.pen << ", " << v.font << ", height "
        << std::dec << v.height << ", effects " << v.effects << "}";
}

// Builds the text of a user.reg in Wine's format, key by key.
class HiveText {
  public:
    HiveText& key(const std::string& path);
    HiveText& dword(const std::string& name, std::uint32_t value);
    HiveText& string(const std::string& name, const std::string& ascii);
    HiveText& owner(std::int32_t uin, const std::optional<std::string>& name);
    HiveText& lastOwner(std::int32_t uin);
    // A style key below an owner, e.g. "Windows\\Message" or "ICQ Chat".
    HiveText& style(std::int32_t uin, const std::string& suffix, const StyleValues& values);
    std::string text() const;

  private:
    std::string body_;
};

std::string ownerPath(std::int32_t uin);

// What a store holds: a DWORD, a string, the five values of an owner's style key.
std::optional<std::uint32_t> storedDword(RegistryStore& store, const std::string& key,
                                         const std::string& name);
std::optional<std::string> storedString(RegistryStore& store, const std::string& key,
                                        const std::string& name);
std::optional<StyleValues> storedStyle(RegistryStore& store, std::int32_t uin,
                                       const std::string& suffix);

}  // namespace tintora::test
