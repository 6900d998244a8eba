#pragma once

#include <string_view>

namespace tintora {

// Registry names (keys and values) match regardless of letter case and are kept sorted as
// Windows and Wine keep them: UTF-16 code units lower-cased one by one and compared by
// value; a name that is a prefix of another comes first.
char16_t registryLower(char16_t unit);
int compareRegistryNames(std::u16string_view a, std::u16string_view b);
inline bool sameRegistryName(std::u16string_view a, std::u16string_view b) {
    return compareRegistryNames(a, b) == 0;
}

}  // namespace tintora
