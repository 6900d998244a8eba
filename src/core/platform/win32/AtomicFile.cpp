#include "core/platform/AtomicFile.h"

#include <windows.h>

#include "core/platform/AtomicFileHook.h"
#include "core/platform/win32/WideText.h"

namespace tintora {
namespace {

FileResult fail(const std::string& what, DWORD code) {
    return FileResult::failure(FileResult::Kind::Io, what + ": " + systemMessage(code));
}

bool missing(DWORD code) {
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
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

FileOutcome<FileIdentity> replaceFileContents(const std::filesystem::path& file,
                                              const std::vector<std::string_view>& pieces) {
    const std::optional<std::filesystem::path> resolved = replaceTarget(file);
    if (!resolved)
        return fail("cannot follow link " + file.string(), ERROR_FILE_NOT_FOUND);
    const std::filesystem::path& target = *resolved;

    removeStaleTempFiles(target);
    const std::filesystem::path temp = tempFileFor(target);
    HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fail("cannot create a file in " + target.parent_path().string(), GetLastError());
    TempFileGuard guard(temp);
    if (!writeAll(h, pieces) || !FlushFileBuffers(h)) {
        const DWORD code = GetLastError();
        CloseHandle(h);
        return fail("cannot write " + temp.string(), code);
    }
    // A rename keeps the identity.
    const auto id = openFileIdentity(reinterpret_cast<std::intptr_t>(h));
    if (!id) {
        const DWORD code = GetLastError();
        CloseHandle(h);
        return fail("cannot examine " + temp.string(), code);
    }
    if (!CloseHandle(h))
        return fail("cannot write " + temp.string(), GetLastError());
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
            return *id;
        }
        // A reader that opened the file without FILE_SHARE_DELETE keeps Windows from
        // renaming over it; readers hold a file briefly, so wait for them a while.
        const DWORD code = GetLastError();
        if ((code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED) || attempt == 1000 ||
            (attributes != INVALID_FILE_ATTRIBUTES &&
             (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))))
            return fail("cannot replace " + target.string(), code);
        Sleep(5);
    }
}

FileOutcome<std::string> readFileContents(const std::filesystem::path& file) {
    // Shares delete access so that a writer may rename a new version over the file while
    // it is being read.
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const DWORD attributes = GetFileAttributesW(file.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return FileResult::failure(FileResult::Kind::Io, "it is a folder");
        return FileResult::failure(missing(code) ? FileResult::Kind::Missing : FileResult::Kind::Io,
                                   systemMessage(code));
    }
    std::string content;
    char buffer[65536];
    DWORD got = 0;
    bool ok = true;
    while ((ok = ReadFile(h, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0)
        content.append(buffer, got);
    const DWORD code = GetLastError();
    CloseHandle(h);
    if (!ok)
        return FileResult::failure(FileResult::Kind::Io, systemMessage(code));
    return content;
}

}  // namespace tintora
