#pragma once

#include <string>

namespace tintora::test {

// Bytes that are not UTF-8, as a hand-edited file may hold them.
inline const std::string kLoneByte = "\xE9";           // a Latin-1 letter
inline const std::string kSurrogate = "\xED\xA0\x80";  // U+D800 encoded
inline const std::string kOverlongNul = "\xC0\x80";
inline const std::string kCutShort = "\xF0\x9F\x98";         // three bytes of a four-byte character
inline const std::string kOverlong = "\xE0\x80\x80";         // NUL in three bytes
inline const std::string kPastUnicode = "\xF4\x90\x80\x80";  // U+110000

}  // namespace tintora::test
