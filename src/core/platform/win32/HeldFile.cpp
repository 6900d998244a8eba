#include "core/platform/HeldFile.h"

#include <windows.h>

#include "core/platform/win32/WideText.h"

namespace tintora {

std::optional<HeldFile> HeldFile::open(const std::filesystem::path& file, std::string* content,
                                       std::size_t spare, std::string* error) {
    // Shares delete access so that a writer may rename a new version over the file while
    // it is being read; closed at once, since a rename over an open file fails.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        if (error)
            *error = systemMessage(GetLastError());
        return std::nullopt;
    }
    const auto id = openFileIdentity(reinterpret_cast<std::intptr_t>(h));
    bool ok = id.has_value();
    if (ok && content) {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(id->size) + spare);
        char buffer[65536];
        DWORD got = 0;
        while ((ok = ReadFile(h, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0)
            bytes.append(buffer, got);
        if (ok)
            *content = std::move(bytes);
    }
    const DWORD code = GetLastError();
    CloseHandle(h);
    if (!ok) {
        if (error)
            *error = systemMessage(code);
        return std::nullopt;
    }
    return HeldFile(-1, *id);
}

bool HeldFile::keepsIdentity() {
    return false;
}

void HeldFile::close() {}

}  // namespace tintora
