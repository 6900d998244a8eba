/*
 * Converts between UTF-8 text and the wide strings Windows calls take, and turns a Windows error
 * code into UTF-8 message text.
 */
#include "core/platform/win32/WideText.h"

#include <windows.h>

#include "core/platform/Utf16.h"

namespace tintora {

std::wstring toWide(std::string_view utf8) {
    const std::u16string units = utf8ToUtf16(utf8);
    return std::wstring(units.begin(), units.end());
}

std::string toUtf8(std::wstring_view utf16) {
    return utf16ToUtf8(std::u16string(utf16.begin(), utf16.end()));
}

std::string systemMessage(unsigned long code) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, which
    // is why it is freed with LocalFree; n is 0 when no text is found.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n ? std::wstring(buffer, n) : std::wstring();
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.'))
        text.pop_back();
    if (text.empty())
        return "Windows error " + std::to_string(code);
    return toUtf8(text);
}

}  // namespace tintora
