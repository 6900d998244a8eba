#include "core/platform/HeldFile.h"

#include <windows.h>

#include "core/platform/win32/WideText.h"

namespace tintora {

FileOutcome<HeldFile> HeldFile::open(const std::filesystem::path& file, Content content) {
    // Shares delete access so that a writer may rename a new version over the file while
    // it is being read; closed at once, since a rename over an open file fails. Not mapped
    // either: Windows refuses to replace a mapped file.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        return FileResult::failure(code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND
                                       ? FileResult::Kind::Missing
                                       : FileResult::Kind::Io,
                                   systemMessage(code));
    }
    HeldFile held;
    const auto id = openFileIdentity(reinterpret_cast<std::intptr_t>(h));
    bool ok = id.has_value();
    if (ok && content == Content::Whole) {
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(id->size));
        char buffer[65536];
        DWORD got = 0;
        while ((ok = ReadFile(h, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0)
            bytes.append(buffer, got);
        held.read_ = std::move(bytes);
        held.hasContent_ = ok;
    }
    const DWORD code = GetLastError();
    CloseHandle(h);
    if (!ok)
        return FileResult::failure(FileResult::Kind::Io, systemMessage(code));
    held.identity_ = *id;
    return held;
}

bool HeldFile::keepsIdentity() {
    return false;
}

void HeldFile::release() {}

}  // namespace tintora
