#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tintora::presets {

// Letter case folded as Windows folds file names (the simple lower-case mappings), for the
// lower-case file names presets are saved under and for matching names regardless of case.
std::string lowerName(std::string_view utf8);
bool sameName(std::string_view a, std::string_view b);

// The name a preset is saved under, from the name as typed: without the blanks at its ends,
// which its file would not give back, so that the list shows the name its file has.
std::string presetName(std::string_view typed);

// A preset name is the name of its file inside the presets folder. Returns the message that
// tells the user why `name` (as presetName() gives it) cannot be one, or nothing when it can.
std::optional<std::string> refusedName(std::string_view name);

// The file name a preset is saved under: its name in lower case, then ".ini".
std::string fileNameFor(std::string_view name);

// A file name as UTF-8 text, and back: file systems that store bytes may hold names that
// are not UTF-8, which read as Windows-1252.
std::string nameText(const std::filesystem::path& fileName);
std::filesystem::path pathFromUtf8(std::string_view utf8);

}  // namespace tintora::presets
