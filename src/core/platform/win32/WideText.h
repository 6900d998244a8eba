#pragma once

#include <string>
#include <string_view>

namespace tintora {

// UTF-8 <-> UTF-16 for the wide-character Windows calls (wchar_t is a UTF-16 unit there).
std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

// The system's text for a Windows error code, without the trailing period and line end.
std::string systemMessage(unsigned long code);

}  // namespace tintora
