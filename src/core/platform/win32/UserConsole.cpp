#include "core/platform/UserConsole.h"

#include <windows.h>

#include <string>

#include "core/platform/win32/WideText.h"

namespace tintora {

namespace {

// A handle that a shell or script redirected to a file or pipe (or, under Wine, the
// terminal it was started from). A GUI program started from Explorer has none.
HANDLE redirected(ConsoleStream stream) {
    HANDLE handle =
        GetStdHandle(stream == ConsoleStream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
        return nullptr;
    return GetFileType(handle) == FILE_TYPE_UNKNOWN ? nullptr : handle;
}

bool writeBytes(HANDLE handle, std::string_view text) {
    // A console takes UTF-16 whatever its code page; a file or pipe gets UTF-8.
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) {
        const std::wstring wide = toWide(text);
        DWORD written = 0;
        return WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written,
                             nullptr) != 0;
    }
    DWORD written = 0;
    return WriteFile(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) !=
           0;
}

// The console of the command prompt that started the program, attached once.
HANDLE parentConsole() {
    static const HANDLE console = [] {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return HANDLE(nullptr);
        HANDLE out = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
        return out == INVALID_HANDLE_VALUE ? HANDLE(nullptr) : out;
    }();
    return console;
}

}  // namespace

void writeToUser(ConsoleStream stream, std::string_view text, WithoutConsole without) {
    if (HANDLE handle = redirected(stream); handle && writeBytes(handle, text))
        return;
    if (HANDLE console = parentConsole(); console && writeBytes(console, text))
        return;
    if (without == WithoutConsole::Drop)
        return;
    std::string shown(text);
    while (!shown.empty() && shown.back() == '\n')
        shown.pop_back();
    const UINT icon = stream == ConsoleStream::Error ? MB_ICONERROR : MB_ICONINFORMATION;
    MessageBoxW(nullptr, toWide(shown).c_str(), L"Tintora", MB_OK | icon | MB_SETFOREGROUND);
}

}  // namespace tintora
