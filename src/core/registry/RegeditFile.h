#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

// One key of a regedit file ("Windows Registry Editor Version 5.00"), the format that
// `reg export` writes and `regedit /S` imports, on Windows and in Wine alike.
struct RegeditKey {
    std::u16string path;  // below HKEY_CURRENT_USER, components joined by '\'
    std::vector<std::pair<std::u16string, RegValue>> values;  // "" is the default value
    bool operator==(const RegeditKey&) const = default;
};

// The keys of HKEY_CURRENT_USER in the file, in the file's order (an export lists a key
// before its subkeys, and subkeys in the registry's enumeration order). Reads UTF-16LE
// with its byte-order mark, as exports are, or else UTF-8. Deletions and keys of other
// roots are skipped, as are lines it cannot read.
std::vector<RegeditKey> parseRegeditFile(std::string_view bytes);

// The file that creates these keys and sets these values, UTF-16LE with a byte-order
// mark. A REG_SZ with exactly one NUL, at its end, is written as text; other data as hex.
std::string makeRegeditFile(const std::vector<RegeditKey>& keys);

}  // namespace tintora
