// A Windows program that writes down a key of HKEY_CURRENT_USER with everything below it,
// as the registry it runs on holds it: run under Wine, it shows what Wine made of a
// user.reg, for the tests that hold our reading of the file against Wine's.
//
//   registry_walk.exe KEY OUTPUT_FILE
//
// Each key is a line "[path]" (relative to KEY, "[]" for KEY itself), followed by its
// values, one a line: "name" type data, with the data as hex bytes. Keys and values come
// in the registry's enumeration order, a key before its subkeys. In names, the characters
// outside printable ASCII, the backslash, the quote and the brackets are written \xNNNN.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string shown(const wchar_t* name, DWORD length) {
    std::string out;
    char escape[8];
    for (DWORD i = 0; i < length; ++i) {
        const unsigned unit = static_cast<unsigned short>(name[i]);
        if (unit < 0x20 || unit > 0x7E || unit == '\\' || unit == '"' || unit == '[' ||
            unit == ']') {
            std::snprintf(escape, sizeof escape, "\\x%04x", unit);
            out += escape;
        } else {
            out += static_cast<char>(unit);
        }
    }
    return out;
}

bool walk(HKEY key, const std::string& path, std::FILE* out) {
    std::fprintf(out, "[%s]\n", path.c_str());
    DWORD longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, &longestData, nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    std::vector<wchar_t> name(32768);
    std::vector<BYTE> data(longestData + 1);
    for (DWORD i = 0;; ++i) {
        DWORD length = static_cast<DWORD>(name.size());
        DWORD size = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LONG rc =
            RegEnumValueW(key, i, name.data(), &length, nullptr, &type, data.data(), &size);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc != ERROR_SUCCESS) {
            std::fprintf(stderr, "value %lu of [%s]: error %ld\n", i, path.c_str(), rc);
            return false;
        }
        std::fprintf(out, "\"%s\" %lu ", shown(name.data(), length).c_str(), type);
        for (DWORD b = 0; b < size; ++b)
            std::fprintf(out, "%02x", data[b]);
        std::fputc('\n', out);
    }
    for (DWORD i = 0;; ++i) {
        DWORD length = static_cast<DWORD>(name.size());
        const LONG rc =
            RegEnumKeyExW(key, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr);
        if (rc == ERROR_NO_MORE_ITEMS)
            break;
        if (rc != ERROR_SUCCESS) {
            std::fprintf(stderr, "subkey %lu of [%s]: error %ld\n", i, path.c_str(), rc);
            return false;
        }
        const std::wstring subName(name.data(), length);
        const std::string subPath = path + "\\" + shown(name.data(), length);
        HKEY sub;
        if (RegOpenKeyExW(key, subName.c_str(), 0, KEY_READ, &sub) != ERROR_SUCCESS) {
            std::fprintf(stderr, "[%s] does not open\n", subPath.c_str());
            return false;
        }
        const bool ok = walk(sub, subPath, out);
        RegCloseKey(sub);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: registry_walk KEY OUTPUT_FILE\n");
        return 2;
    }
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, argv[1], 0, KEY_READ, &key) != ERROR_SUCCESS) {
        std::fprintf(stderr, "no such key\n");
        return 1;
    }
    std::FILE* out = _wfopen(argv[2], L"wb");
    if (!out) {
        std::fprintf(stderr, "cannot write the output file\n");
        return 1;
    }
    const bool ok = walk(key, "", out);
    RegCloseKey(key);
    return std::fclose(out) == 0 && ok ? 0 : 1;
}
