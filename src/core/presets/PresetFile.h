#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/icq/WindowStyle.h"
#include "core/platform/FileResult.h"

namespace tintora::presets {

// A preset file: one INI section, "Preset", with the keys below in the order they are
// written. Keys, text forms, conversions and defaults live here and nowhere else.
inline constexpr std::string_view kSection = "Preset";
inline constexpr std::string_view kPresetName = "Preset_Name";
inline constexpr std::string_view kBackColor = "Back_Color";
inline constexpr std::string_view kPenColor = "Pen_Color";
inline constexpr std::string_view kFontName = "Font_Name";
inline constexpr std::string_view kFontSize = "Font_Size";
// In the index order of the font panel's toggles: bold, italic, strikethru, underline.
inline constexpr std::array<std::string_view, 4> kEffectKeys = {
    "Font_Bold", "Font_Italic", "Font_Strikethru", "Font_Underline"};

// Text forms: a flag is "-1" or "0", a color its signed decimal.
std::string flagText(bool on);
std::string colorText(std::int32_t color);

// The values of a preset file, each converted. A key that is missing, or whose value does
// not convert, is empty here and takes its default where the preset is applied: colors that
// are not 32-bit whole numbers, sizes that are not numbers, effects that are neither "True"
// nor "False" nor a number, and a blank font name.
struct Preset {
    std::optional<std::int32_t> back;
    std::optional<std::int32_t> pen;
    std::optional<std::string> fontName;
    std::optional<double> fontSize;  // as stored; rounded where it is applied
    std::array<std::optional<bool>, 4> effects;
    bool operator==(const Preset&) const = default;
};

// Why `file` can't be applied as a preset, named as `shown`; nothing when it can. A preset
// file is one with a [Preset] section: any other file, a system file or a text that merely
// ends in ".ini", would give black on black.
std::optional<std::string> presetRefusal(const std::filesystem::path& file, std::string_view shown);

// A missing file reads as one without keys.
Preset readPreset(const std::filesystem::path& file);

// What applying a preset gives the main window. Missing values: black for both colors, the
// current font name and effect toggles, and the size the New Settings preview draws now
// (one below the size box), so a missing size lowers the size box by one.
struct Applied {
    std::int32_t back = 0;
    std::int32_t pen = 0;
    std::string fontName;
    std::string sizeText;  // for the size box: a whole number, halves rounded to even
    std::array<bool, 4> effects{};
    bool operator==(const Applied&) const = default;
};
Applied applied(const Preset& preset, const WindowStyle& newSettings,
                const std::array<bool, 4>& toggles);

// The look of the presets editor's preview label. It starts white with black text in the
// dialog's font; a preview draws one point below the stored size, never below 1 point.
// Missing values: black for both colors, no effects, the label's current font name and
// size (so a preset without a size shrinks the label by a point each time it is previewed).
struct Look {
    std::int32_t back = 0x00FFFFFF;
    std::int32_t pen = 0;
    std::string fontName;
    double points = 8.25;
    std::array<bool, 4> effects{};
    bool operator==(const Look&) const = default;
};
Look previewed(const Preset& preset, const Look& current);

// Writes New Settings as the preset `name`: its colors, font name and effects, and the size
// box's text unchanged. One locked, atomic write: the file holds all of it or is left as it
// was. A file that exists but is not a plain file (a folder, a link) is not written.
// Refused when the file is not a plain one.
FileResult writePreset(const std::filesystem::path& file, std::string_view name,
                       const WindowStyle& newSettings, std::string_view sizeText);

}  // namespace tintora::presets
