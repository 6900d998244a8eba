#include "core/platform/ProcessLauncher.h"

#include <windows.h>

#include <shellapi.h>  // needs <windows.h> first

namespace tintora {

bool startProgram(const std::string& name) {
    if (name.empty())
        return false;
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    if (size <= 0)
        return false;
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), wide.data(), size);
    // The shell finds a bare name through App Paths and the search path.
    HINSTANCE result =
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(result) > 32;
}

}  // namespace tintora
