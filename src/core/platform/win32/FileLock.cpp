#include "core/platform/FileLock.h"

#include <windows.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <thread>

#include "core/platform/win32/WideText.h"

namespace tintora {
namespace {

// The lock is a named mutex per file rather than a byte-range lock on the file: Windows
// refuses to rename a file over one that another handle holds open, and a byte-range lock
// makes readers fail. A mutex also frees itself when its owner dies (it comes back as
// abandoned, which still grants it), and it is never tied to one inode, so it follows the
// file across every replace.
std::wstring mutexName(const std::filesystem::path& file) {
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
    wchar_t name[64];
    swprintf(name, 64, L"Local\\tintora-file-lock-%016llx", static_cast<unsigned long long>(hash));
    return name;
}

// A mutex grants itself again to the thread that owns it; a second lock of the same file in
// this process must wait like any other writer, so the process keeps count of what it holds.
std::mutex heldGuard;
std::map<std::intptr_t, std::wstring>& held() {
    static std::map<std::intptr_t, std::wstring> locks;
    return locks;
}

bool heldHere(const std::wstring& name) {
    for (const auto& [handle, heldName] : held()) {
        if (heldName == name)
            return true;
    }
    return false;
}

}  // namespace

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& file,
                                          std::chrono::milliseconds wait, std::string* error) {
    HANDLE created = CreateFileW(file.c_str(), GENERIC_READ,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        if (error)
            *error = systemMessage(GetLastError());
        return std::nullopt;
    }
    CloseHandle(created);

    const std::wstring name = mutexName(file);
    HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
    if (!mutex) {
        if (error)
            *error = systemMessage(GetLastError());
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        const DWORD rc = WaitForSingleObject(mutex, left.count() > 0 ? DWORD(left.count()) : 0);
        if (rc == WAIT_OBJECT_0 || rc == WAIT_ABANDONED) {
            std::lock_guard guard(heldGuard);
            if (!heldHere(name)) {
                held()[reinterpret_cast<std::intptr_t>(mutex)] = name;
                return FileLock(reinterpret_cast<std::intptr_t>(mutex));
            }
            ReleaseMutex(mutex);  // our own recursive grant: this thread already holds it
        } else if (rc != WAIT_TIMEOUT) {
            if (error)
                *error = systemMessage(GetLastError());
            CloseHandle(mutex);
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            if (error)
                *error = "another program kept the file locked";
            CloseHandle(mutex);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

FileLock::FileLock(FileLock&& other) noexcept : handle_(other.handle_) {
    other.handle_ = -1;
}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        handle_ = other.handle_;
        other.handle_ = -1;
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

// A mutex can only be released by the thread that took it: a lock must end on its thread.
void FileLock::release() {
    if (handle_ == -1)
        return;
    HANDLE mutex = reinterpret_cast<HANDLE>(handle_);
    {
        std::lock_guard guard(heldGuard);
        held().erase(handle_);
    }
    ReleaseMutex(mutex);
    CloseHandle(mutex);
    handle_ = -1;
}

}  // namespace tintora
