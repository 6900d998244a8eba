#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// UTF-8 <-> UTF-16 for registry names and texts. Bytes that are not valid UTF-8 and
// unpaired surrogates become U+FFFD, so a conversion never fails.
std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);

// Decodes the character at `pos` and moves past it (one byte for an invalid sequence).
char32_t decodeUtf8(std::string_view utf8, std::size_t& pos);
void appendUtf16(std::u16string& out, char32_t c);

// The building blocks of the above, for conversions that must keep what is not text.
// Length of the UTF-8 sequence at `pos`, 0 when none starts there; its character goes to
// `c`. With `allowSurrogates`, the three-byte forms of U+D800-U+DFFF count as sequences.
std::size_t utf8SequenceAt(std::string_view utf8, std::size_t pos, char32_t& c,
                           bool allowSurrogates = false);
// Decodes the character at `pos` and moves past it; an unpaired surrogate comes back as
// it is.
char32_t decodeUtf16(std::u16string_view utf16, std::size_t& pos);
// Any code point up to U+10FFFF, surrogates included.
void appendUtf8(std::string& out, char32_t c);

// Registry string data is UTF-16LE bytes.
std::vector<std::uint8_t> utf16ToBytes(std::u16string_view text);
std::u16string bytesToUtf16(const std::vector<std::uint8_t>& bytes);  // drops an odd last byte

}  // namespace tintora
