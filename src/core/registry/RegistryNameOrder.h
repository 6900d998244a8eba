#pragma once

#include <string_view>

namespace tintora {

// Registry names (keys and values) match regardless of letter case and are kept sorted as
// Windows and Wine keep them: UTF-16 code units lower-cased one by one and compared by
// value; a name that is a prefix of another comes first.
char16_t registryLower(char16_t unit);
int compareRegistryNames(std::u16string_view a, std::u16string_view b);
// The same for names of which one or both are ASCII held as bytes.
int compareRegistryNames(std::string_view asciiA, std::u16string_view b);
int compareRegistryNames(std::string_view asciiA, std::string_view asciiB);
inline bool sameRegistryName(std::u16string_view a, std::u16string_view b) {
    return compareRegistryNames(a, b) == 0;
}

}  // namespace tintora
