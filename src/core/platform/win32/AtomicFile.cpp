#include "core/platform/AtomicFile.h"

#include <windows.h>

#include <random>

#include "core/platform/AtomicFileHook.h"
#include "core/platform/win32/WideText.h"

namespace tintora {
namespace {

bool fail(std::string* error, const std::string& what, DWORD code) {
    if (error)
        *error = what + ": " + systemMessage(code);
    return false;
}

bool writeAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : DWORD(bytes.size());
        DWORD written = 0;
        if (!WriteFile(h, bytes.data(), chunk, &written, nullptr))
            return false;
        bytes.remove_prefix(written);
    }
    return true;
}

}  // namespace

bool replaceFileContents(const std::filesystem::path& file, std::string_view bytes,
                         std::string* error) {
    std::filesystem::path target = file;
    std::error_code ec;
    if (std::filesystem::is_symlink(target, ec)) {
        target = std::filesystem::canonical(file, ec);
        if (ec)
            return fail(error, "cannot follow link " + file.string(), ERROR_FILE_NOT_FOUND);
    }

    std::random_device rd;
    wchar_t suffix[40];
    swprintf(suffix, 40, L".%lu.%08x.tmp", GetCurrentProcessId(), rd());
    const std::filesystem::path temp =
        target.parent_path() / (L"." + target.filename().wstring() + suffix);

    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fail(error, "cannot create a file in " + target.parent_path().string(),
                    GetLastError());
    if (!writeAll(h, bytes) || !FlushFileBuffers(h)) {
        const DWORD code = GetLastError();
        CloseHandle(h);
        DeleteFileW(temp.c_str());
        return fail(error, "cannot write " + temp.string(), code);
    }
    if (!CloseHandle(h)) {
        const DWORD code = GetLastError();
        DeleteFileW(temp.c_str());
        return fail(error, "cannot write " + temp.string(), code);
    }
    runBeforeReplaceHook(temp);

    // ReplaceFileW keeps the old file's attributes and security, as the rename on POSIX
    // keeps the mode; it needs an existing file, so a new one is moved into place.
    if (ReplaceFileW(target.c_str(), temp.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                     nullptr, nullptr))
        return true;
    DWORD code = GetLastError();
    // Not there (any more), or the old file went away and the new one kept its temp name.
    if (code == ERROR_FILE_NOT_FOUND || code == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        if (MoveFileExW(temp.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        code = GetLastError();
    }
    DeleteFileW(temp.c_str());
    return fail(error, "cannot replace " + target.string(), code);
}

}  // namespace tintora
