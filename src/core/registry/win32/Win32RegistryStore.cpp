/*
 * Reads and writes values under HKEY_CURRENT_USER through the Win32 registry API, with every key
 * path taken relative to a base key fixed at construction. Reads open a key only for the call and
 * close it through KeyHandle; they grow their buffers and retry when another program changes the
 * data between the size query and the read. Writes create missing keys. A batch only gathers
 * results: each write still takes effect at once, and commitBatch reports the first failure since
 * beginBatch.
 */
#include "core/registry/win32/Win32RegistryStore.h"

#include <windows.h>

#include "core/platform/win32/WideText.h"
#include "core/registry/RegistryPath.h"

namespace tintora {
namespace {

// Closes a key handle at scope end.
struct KeyHandle {
    // Left null when opening fails, so the destructor closes only a handle it really got.
    HKEY key = nullptr;
    ~KeyHandle() {
        if (key)
            RegCloseKey(key);
    }
};

std::string displayPath(std::string_view keyPath) {
    return "HKEY_CURRENT_USER\\" + std::string(keyPath);
}

}  // namespace

Win32RegistryStore::Win32RegistryStore(std::string baseKey) : base_(toWide(baseKey)) {
    // Trailing backslashes are dropped so joining adds exactly one separator.
    while (!base_.empty() && base_.back() == L'\\')
        base_.pop_back();
}

std::optional<std::wstring> Win32RegistryStore::fullPath(std::string_view keyPath) const {
    // A leading backslash is refused rather than joined into a path with an empty component.
    if (!keyPath.empty() && keyPath.front() == '\\')
        return std::nullopt;
    std::wstring path = toWide(keyPath);
    // Windows takes "a\b\" as well, but the base may be empty and "\" alone is no key.
    while (!path.empty() && path.back() == L'\\')
        path.pop_back();
    if (base_.empty())
        return path;
    // E.g. base "Software" and path "X\Y\" give "Software\X\Y"; an empty path names the base
    // itself.
    return path.empty() ? base_ : base_ + L'\\' + path;
}

std::optional<RegValue> Win32RegistryStore::queryValue(std::string_view keyPath,
                                                       std::string_view valueName) {
    const auto path = fullPath(keyPath);
    if (!path)
        return std::nullopt;
    KeyHandle h;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, KEY_QUERY_VALUE, &h.key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring name = toWide(valueName);
    DWORD type = 0;
    DWORD size = 0;
    // The first query only learns the type and the size in bytes.
    if (RegQueryValueExW(h.key, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    RegValue value;
    for (;;) {
        value.data.resize(size);
        DWORD got = size;
        const LSTATUS rc = RegQueryValueExW(h.key, name.c_str(), nullptr, &type,
                                            value.data.empty() ? nullptr : value.data.data(), &got);
        if (rc == ERROR_SUCCESS) {
            value.data.resize(got);
            value.type = type;
            return value;
        }
        if (rc != ERROR_MORE_DATA)  // else another program grew the value meanwhile
            return std::nullopt;
        // Grows to the size Windows reported, or when that is no larger, to double plus 16: a size
        // of 10 becomes 36.
        size = got > size ? got : size * 2 + 16;
    }
}

std::optional<std::vector<std::string>> Win32RegistryStore::subKeys(std::string_view keyPath) {
    const auto path = fullPath(keyPath);
    if (!path)
        return std::nullopt;
    KeyHandle h;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, KEY_ENUMERATE_SUB_KEYS | KEY_QUERY_VALUE,
                      &h.key) != ERROR_SUCCESS)
        return std::nullopt;
    DWORD longest = 0;
    // longest is the longest subkey name in characters without its NUL; when the query fails, 255
    // is used, the registry's limit for a key name.
    if (RegQueryInfoKeyW(h.key, nullptr, nullptr, nullptr, nullptr, &longest, nullptr, nullptr,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        longest = 255;
    // One more unit for the NUL that RegEnumKeyExW writes after the name.
    std::wstring buffer(longest + 1, L'\0');
    std::vector<std::string> names;
    for (DWORD index = 0;;) {
        // Reset every pass because the call overwrites length with the name's length.
        DWORD length = static_cast<DWORD>(buffer.size());
        const LSTATUS rc =
            RegEnumKeyExW(h.key, index, buffer.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_MORE_DATA) {  // a longer name was added since the size was asked
            // The same index is retried with a doubled buffer.
            buffer.resize(buffer.size() * 2);
            continue;
        }
        // ERROR_NO_MORE_ITEMS ends the list; any other error also ends it, returning the names
        // gathered so far.
        if (rc != ERROR_SUCCESS)
            break;
        names.push_back(toUtf8(std::wstring_view(buffer.data(), length)));
        ++index;
    }
    return names;
}

StoreResult Win32RegistryStore::setValue(std::string_view keyPath, std::string_view valueName,
                                         const RegValue& value) {
    StoreResult result;
    if (const auto path = fullPath(keyPath); !path) {
        result = badKeyPath(keyPath);
    } else {
        KeyHandle h;
        LSTATUS rc =
            RegCreateKeyExW(HKEY_CURRENT_USER, path->c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_SET_VALUE, nullptr, &h.key, nullptr);
        if (rc == ERROR_SUCCESS) {
            // Windows adds a NUL to string data that lacks one when the unit after the
            // data is a NUL; a non-NUL unit there keeps the data exactly as given.
            std::vector<std::uint8_t> data = value.data;
            // The two 0xff bytes are the non-NUL unit after the data; the size passed below
            // excludes them, so they are never stored.
            data.insert(data.end(), {0xff, 0xff});
            rc = RegSetValueExW(h.key, toWide(valueName).c_str(), 0, value.type, data.data(),
                                static_cast<DWORD>(value.data.size()));
        }
        if (rc != ERROR_SUCCESS) {
            result = {StoreError::Io, "Cannot write \"" + std::string(valueName) + "\" in " +
                                          displayPath(keyPath) + ": " + systemMessage(rc) + "."};
        }
    }
    // Only the first failure of a batch is kept; later results do not replace it.
    if (inBatch_ && batchResult_.ok())
        batchResult_ = result;
    // Every write also updates last_, inside a batch or not.
    last_ = result;
    return result;
}

void Win32RegistryStore::beginBatch() {
    inBatch_ = true;
    // Starting a batch forgets any failure of the batch before it.
    batchResult_ = {};
}

StoreResult Win32RegistryStore::commitBatch() {
    inBatch_ = false;
    // The batch's result replaces last_, which the writes inside the batch had already set.
    last_ = batchResult_;
    return last_;
}

}  // namespace tintora
