#include "core/platform/FileLock.h"

#include <windows.h>

#include <cstdint>
#include <thread>

#include "core/platform/win32/WideText.h"

namespace tintora {
namespace {

// The lock is a byte-range lock on a file of its own in the temp folder, named after the
// file it guards, rather than one on the guarded file: Windows refuses to rename a file
// over one that another handle holds open, and a locked range makes readers fail. Like
// flock, it belongs to the handle (not to a thread), a second handle in the same process
// has to wait, and Windows lets go of it when the process ends, however it ends. It is
// never tied to one version of the guarded file, so it follows that file across every
// replace.
std::filesystem::path lockFileFor(const std::filesystem::path& file) {
    std::wstring path;
    HANDLE h = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        std::wstring buffer(32768, L'\0');
        const DWORD n =
            GetFinalPathNameByHandleW(h, buffer.data(), static_cast<DWORD>(buffer.size()), 0);
        if (n > 0 && n < buffer.size())
            path.assign(buffer.data(), n);
        CloseHandle(h);
    }
    if (path.empty()) {
        std::error_code ec;
        path = std::filesystem::absolute(file, ec).wstring();
    }
    CharLowerBuffW(path.data(), static_cast<DWORD>(path.size()));
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (wchar_t c : path) {
        hash ^= static_cast<std::uint16_t>(c);
        hash *= 1099511628211ull;
    }
    wchar_t name[40];
    swprintf(name, 40, L"%016llx.lock", static_cast<unsigned long long>(hash));
    std::error_code ec;
    return std::filesystem::temp_directory_path(ec) / L"tintora-locks" / name;
}

}  // namespace

FileOutcome<FileLock> FileLock::acquire(const std::filesystem::path& file,
                                        std::chrono::milliseconds wait) {
    const auto fail = [](DWORD code) {
        return FileResult::failure(FileResult::Kind::Io, systemMessage(code));
    };
    HANDLE created = CreateFileW(file.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE)
        return fail(GetLastError());
    CloseHandle(created);

    const std::filesystem::path lockFile = lockFileFor(file);
    std::error_code ec;
    std::filesystem::create_directories(lockFile.parent_path(), ec);
    HANDLE h = CreateFileW(lockFile.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return fail(GetLastError());

    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        OVERLAPPED at{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
            return FileLock(reinterpret_cast<std::intptr_t>(h));
        const DWORD code = GetLastError();
        if (code != ERROR_LOCK_VIOLATION && code != ERROR_IO_PENDING) {
            CloseHandle(h);
            return fail(code);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            CloseHandle(h);
            return timedOut();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void FileLock::release() {
    if (handle_ != -1) {
        // Closing would drop the lock too, but only "when resources allow".
        HANDLE h = reinterpret_cast<HANDLE>(handle_);
        OVERLAPPED at{};
        UnlockFileEx(h, 0, 1, 0, &at);
        CloseHandle(h);
        handle_ = -1;
    }
}

}  // namespace tintora
