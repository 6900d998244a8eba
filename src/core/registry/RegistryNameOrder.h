#pragma once

#include <string_view>

namespace tintora {

// Unicode's simple lower-case mapping of one UTF-16 code unit (a unit of a surrogate pair
// stays as it is). Preset file names are lower-cased by it, so it must not change.
char16_t simpleLower(char16_t unit);

// Registry names (keys and values) match regardless of letter case and are kept sorted as
// Wine keeps them: UTF-16 code units lower-cased one by one by Wine's own case table and
// compared by value; a name that is a prefix of another comes first. Wine's table is the
// simple lower-case mapping but for ten characters that it leaves as they are (the Kelvin
// sign stays apart from 'k').
char16_t registryFold(char16_t unit);
int compareRegistryNames(std::u16string_view a, std::u16string_view b);
// The same for names of which one or both are ASCII held as bytes.
int compareRegistryNames(std::string_view asciiA, std::u16string_view b);
int compareRegistryNames(std::string_view asciiA, std::string_view asciiB);
inline bool sameRegistryName(std::u16string_view a, std::u16string_view b) {
    return compareRegistryNames(a, b) == 0;
}

}  // namespace tintora
