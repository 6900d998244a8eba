#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/platform/FileResult.h"
#include "core/presets/PresetFile.h"

namespace tintora::presets {

// A preset as one short line of text, to paste into a chat or a forum and back:
//
//   tintora-preset:1|Dark Blue|000080|FFFFFF|Tahoma|10|B|5D3C2E91
//
// The prefix and the version of the form, then the name, the back and pen colors as RRGGBB,
// the font name, the size in points, the effects that are on as the letters B, I, S and U
// in that order ("-" for none), and a check: the CRC-32 of all that comes before it, in
// eight hex digits. In the name and the font name "%", "|" and control characters are
// written as % and two hex digits.
inline constexpr std::string_view kTextPrefix = "tintora-preset:";
inline constexpr int kTextVersion = 1;

struct TextPreset {
    std::string name;
    std::int32_t back = 0;
    std::int32_t pen = 0;
    std::string fontName;
    std::string sizeText;           // as the preset file stores it
    std::array<bool, 4> effects{};  // bold, italic, strikethru, underline
    bool operator==(const TextPreset&) const = default;
};

// A preset, or the reason in words why there is none.
struct TextRead {
    std::optional<TextPreset> preset;
    std::string why;
};

std::string presetLine(const TextPreset& preset);

// A color value (0x00BBGGRR) as RRGGBB, and back from exactly six hex digits.
std::string rrggbbText(std::int32_t color);
std::optional<std::int32_t> rrggbbColor(std::string_view text);
// Text with '%', '|' and control characters as %XX, so that it fits in one field of a
// line; back, or nothing when a '%' is not followed by two hex digits.
std::string escapedText(std::string_view text);
std::optional<std::string> unescapedText(std::string_view text);

// The preset a text holds. The line may stand among other text (a quote in a forum post):
// it begins at the prefix and ends with its line. Anything that is not a whole, unchanged
// line of a version this program reads, with a name the presets folder can take, is refused
// and the reason names what is wrong.
TextRead parsePresetLine(std::string_view text);

// The preset file `file`, listed as `name`, as a line can hold it: every value present and
// the colors plain ones (not the system's).
TextRead textPreset(const std::filesystem::path& file, std::string_view name);

// Writes a preset that came as text to `file`, as a save writes one.
FileResult writeTextPreset(const std::filesystem::path& file, const TextPreset& preset);

}  // namespace tintora::presets
