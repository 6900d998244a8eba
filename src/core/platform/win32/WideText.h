#pragma once

#include <string>
#include <string_view>

namespace tintora {

// UTF-8 <-> UTF-16 for the wide-character Windows calls. Malformed input becomes U+FFFD
// rather than failing: the text is a name to look up, not data to keep.
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

// The system's text for a Windows error code, without the trailing period and line end.
std::string systemMessage(unsigned long code);

}  // namespace tintora
