#include "core/platform/AtomicFile.h"

#include <windows.h>

#include "core/platform/AtomicFileHook.h"
#include "core/platform/win32/WideText.h"

namespace tintora {
namespace {

bool fail(std::string* error, const std::string& what, DWORD code) {
    if (error)
        *error = what + ": " + systemMessage(code);
    return false;
}

bool writeAll(HANDLE h, const std::vector<std::string_view>& pieces) {
    for (std::string_view bytes : pieces) {
        while (!bytes.empty()) {
            const DWORD chunk = bytes.size() > (1u << 30) ? (1u << 30) : DWORD(bytes.size());
            DWORD written = 0;
            if (!WriteFile(h, bytes.data(), chunk, &written, nullptr))
                return false;
            bytes.remove_prefix(written);
        }
    }
    return true;
}

}  // namespace

bool replaceFileContents(const std::filesystem::path& file,
                         const std::vector<std::string_view>& pieces, std::string* error,
                         FileIdentity* written) {
    const std::optional<std::filesystem::path> resolved = replaceTarget(file);
    if (!resolved)
        return fail(error, "cannot follow link " + file.string(), ERROR_FILE_NOT_FOUND);
    const std::filesystem::path& target = *resolved;

    removeStaleTempFiles(target);
    const std::filesystem::path temp = tempFileFor(target);
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fail(error, "cannot create a file in " + target.parent_path().string(),
                    GetLastError());
    TempFileGuard guard(temp);
    if (!writeAll(h, pieces) || !FlushFileBuffers(h)) {
        const DWORD code = GetLastError();
        CloseHandle(h);
        return fail(error, "cannot write " + temp.string(), code);
    }
    // A rename keeps the identity.
    const auto id = written ? openFileIdentity(reinterpret_cast<std::intptr_t>(h)) : std::nullopt;
    if (written && !id) {
        const DWORD code = GetLastError();
        CloseHandle(h);
        return fail(error, "cannot examine " + temp.string(), code);
    }
    if (!CloseHandle(h))
        return fail(error, "cannot write " + temp.string(), GetLastError());
    runBeforeReplaceHook(temp);

    // A rename, as on POSIX. Not ReplaceFileW: Wine's moves the old file away before it
    // moves the new one in, so a reader in between finds no file at all. The old file's
    // attributes (hidden, say) go over to the new one, as the mode does on POSIX.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(temp.c_str(), attributes & ~DWORD(FILE_ATTRIBUTE_READONLY));
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(temp.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            guard.renamed();
            if (written)
                *written = *id;
            return true;
        }
        // A reader that opened the file without FILE_SHARE_DELETE keeps Windows from
        // renaming over it; readers hold a file briefly, so wait for them a while.
        const DWORD code = GetLastError();
        if ((code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED) || attempt == 1000 ||
            (attributes != INVALID_FILE_ATTRIBUTES &&
             (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))))
            return fail(error, "cannot replace " + target.string(), code);
        Sleep(5);
    }
}

bool readFileContents(const std::filesystem::path& file, std::string& bytes, std::string* error) {
    // Shares delete access so that a writer may rename a new version over the file while
    // it is being read.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        if (error) {
            const DWORD attributes = GetFileAttributesW(file.c_str());
            const bool folder =
                attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
            *error = folder ? "it is a folder" : systemMessage(code);
        }
        return false;
    }
    std::string content;
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0)
        content.append(buffer, got);
    const DWORD code = GetLastError();
    CloseHandle(h);
    if (!ok) {
        if (error)
            *error = systemMessage(code);
        return false;
    }
    bytes = std::move(content);
    return true;
}

}  // namespace tintora
