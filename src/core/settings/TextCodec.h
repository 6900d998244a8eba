#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Byte-level text conversions for INI files: older Windows versions wrote Windows-1252,
// we write UTF-8, and a file may also be UTF-16LE.
namespace tintora::textcodec {

bool isValidUtf8(std::string_view text);

// Each byte one character; the five bytes Windows-1252 leaves undefined map to the C1
// control of the same number, as Windows itself does.
std::string windows1252ToUtf8(std::string_view text);

// Valid UTF-8 as it is, anything else read as Windows-1252.
std::string toUtf8(std::string_view text);

// Characters of `text`: code points when it is valid UTF-8, bytes otherwise.
std::size_t characterCount(std::string_view text);

// The first `limit` characters (counted as characterCount does); never splits a UTF-8
// sequence.
std::string_view firstCharacters(std::string_view text, std::size_t limit);

// UTF-16LE bytes (no mark) to UTF-8 and back. Unpaired surrogates are carried through as
// three-byte sequences so that a round trip gives back the same bytes; an odd last byte
// is not text and is left to the caller.
std::string utf16LeToUtf8(std::string_view bytes);
std::string utf8ToUtf16Le(std::string_view text);

}  // namespace tintora::textcodec
