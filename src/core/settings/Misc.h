#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/settings/IniFile.h"

namespace tintora {

// Profile-string style access to one value of an INI file. Texts are UTF-8; a file
// written by an older Windows version (Windows-1252) still reads correctly.
// Missing file, section or key: the default; a value read back is at most 255 characters
// (code points; a UTF-8 sequence is never cut).
std::string ReadIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view defaultValue);
std::string ReadIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, long long defaultValue);

// Writes one value, creating file, section and key as needed; only that one line of the
// file changes, and the same value again writes nothing. Fails when the value could not be
// written, or could not be stored so that it reads back (Refused, IniFile::unstorable);
// most callers ignore that, user-started saves report it.
FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value);
FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, long long value);
FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, double value);
// Any other whole number (an int would otherwise be ambiguous between the two above). Flags
// are converted by the caller, so bool is left out on purpose.
template <std::integral T>
requires(!std::same_as<T, bool> &&
         (std::signed_integral<T> || sizeof(T) < sizeof(long long))) FileResult
    WriteIni(const std::filesystem::path& file, std::string_view section, std::string_view key,
             T value) {
    return WriteIni(file, section, key, static_cast<long long>(value));
}

// Several keys of one section at once, in one locked, atomic write: all of them are stored
// or none is. Refused like the single write.
FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    const IniValues& values);

// The text before the first comma, or the whole text.
std::string FirstListItem(std::string_view text);
// Replaces every occurrence in one left-to-right pass: occurrences don't overlap and an
// inserted replacement is never searched again. An empty search replaces nothing.
std::string ReplaceText(std::string_view text, std::string_view search,
                        std::string_view replacement);
// A whole number from low to high inclusive, the generator seeded from the clock at every
// call; high = low - 1 gives low.
std::int32_t RandomNumber(std::int32_t high, std::int32_t low);

}  // namespace tintora
