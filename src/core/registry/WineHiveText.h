#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/platform/HexDigit.h"

namespace tintora {

// The text forms of Wine's registry file: escapes in names and strings, numbers.

// Reads escaped text from `line` at `pos` up to the unescaped `endChar`, which is
// consumed. Raw bytes are read as UTF-8, as Wine reads them: bytes that are not UTF-8 are
// dropped, encoded surrogates kept. Accepts what Wine accepts: \x with 1 to 4 hex digits,
// 1 to 3 octal digits, C escapes, and a backslash before any other character. Returns
// false when the line ends first.
bool parseWineText(std::string_view line, std::size_t& pos, char endChar, std::u16string& out);

// Appends `text` escaped as Wine writes it: backslash, and the two characters of
// `quoted` ("\"\"" for names and strings, "[]" for key names), get a backslash; control
// characters become C or octal escapes; units above 0x7F become \x escapes. A NUL
// as the very last unit is left out. Returns the number of characters appended.
std::size_t appendWineText(std::string& out, std::u16string_view text, const char quoted[2]);

// Like C's strtoul(…, 16) with a 64-bit unsigned long: blanks, a sign and a 0x prefix
// are accepted, overflow saturates. `pos` ends after the digits read (unchanged if none).
std::uint64_t parseWineHex(std::string_view line, std::size_t& pos);

// Inline: the hex data of a hive is read a character at a time.
inline bool isWineSpace(char c) {  // C's isspace in the C locale
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
inline std::size_t skipWineSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isWineSpace(text[pos]))
        ++pos;
    return pos;
}

}  // namespace tintora
