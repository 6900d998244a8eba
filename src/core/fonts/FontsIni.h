#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/FileResult.h"

namespace tintora::fontsini {

// fonts.ini: the favorite fonts, one comma-separated value "Fonts_List" in the section
// "Fonts", names in the order of the sorted list, no blanks around the commas. A name
// cannot hold a comma. Keys and conversions live here and nowhere else.

inline constexpr std::string_view kFileName = "fonts.ini";
inline constexpr std::string_view kSection = "Fonts";
inline constexpr std::string_view kKey = "Fonts_List";

std::filesystem::path file(const std::filesystem::path& programFolder);

// The names of a stored value, in order: an empty field (two commas in a row, a comma at
// the start) is an empty name; a comma at the very end adds nothing.
std::vector<std::string> splitList(std::string_view value);
std::string joinList(const std::vector<std::string>& names);

// The stored list, read whole: a list longer than the 255 characters of an ordinary INI
// read must not lose its last names at the next write. A missing file, section or key
// gives an empty list.
std::vector<std::string> readList(const std::filesystem::path& programFolder);
// Fails when the list could not be written (WriteIni).
FileResult writeList(const std::filesystem::path& programFolder,
                     const std::vector<std::string>& names);

// UTF-8 names. Proper case: the first letter of every blank-separated word upper case,
// every other letter lower case (arial -> Arial, MS Sans Serif -> Ms Sans Serif). Letters
// are those of ASCII and Latin-1; other characters stay as they are.
std::string ProperCase(std::string_view name);
std::string upperCase(std::string_view name);
// The main window's match between a style's font and a favorite ignores letter case.
bool sameName(std::string_view a, std::string_view b);
// The order of the sorted lists: letter case ignored, then by bytes.
bool nameLess(std::string_view a, std::string_view b);

}  // namespace tintora::fontsini
