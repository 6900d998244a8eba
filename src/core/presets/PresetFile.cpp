/*
 * Reads, converts and writes the single [Preset] section of a preset file, and derives from a read
 * Preset the values the main window applies and the look the editor's preview shows. readPreset
 * turns each stored key into an optional value, and applied and previewed fill the empty ones with
 * their own defaults. writePreset writes New Settings back in a fixed key order. presetRefusal is
 * the check made before a file is used as a preset.
 */
#include "core/presets/PresetFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <system_error>

#include "core/settings/IniCache.h"
#include "core/settings/IniFile.h"
#include "core/settings/Misc.h"
#include "core/settings/TintIni.h"

namespace tintora::presets {

namespace {

// The floor for previewed sizes, so a stored size of 1 or less never previews at 0 or below.
constexpr double kSmallestPreview = 1;  // points

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// Lengths must be equal; each pair of bytes is compared with bit 0x20 set, so ASCII letters match
// in either case, e.g. "TRUE" equals "true".
bool equalsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(),
                      [](char a, char b) { return (a | 0x20) == (b | 0x20); });
}

// "True", "False" (any letter case) or a number, non-zero meaning on.
std::optional<bool> toFlag(std::string_view text) {
    text = trimmed(text);
    if (equalsIgnoringCase(text, "true"))
        return true;
    if (equalsIgnoringCase(text, "false"))
        return false;
    // A numeric value counts as on when it is not zero, so the written "-1" reads back as true and
    // "0" as false.
    if (const auto number = tintini::parseNumber(text))
        return *number != 0;
    return std::nullopt;
}

// Passes empty text as the default for a key that has no value.
std::string read(const std::filesystem::path& file, std::string_view key) {
    return ReadIni(file, kSection, key, std::string_view{});
}

// SP: one key of the preset being written, in its text form.
void SP(IniValues& preset, std::string_view key, std::string_view text) {
    preset.emplace_back(std::string(key), std::string(text));
}
void SP(IniValues& preset, std::string_view key, std::int32_t color) {
    SP(preset, key, colorText(color));
}
void SP(IniValues& preset, std::string_view key, bool flag) {
    SP(preset, key, flagText(flag));
}

}  // namespace

std::string flagText(bool on) {
    return on ? "-1" : "0";
}

std::string colorText(std::int32_t color) {
    return std::to_string(color);
}

std::optional<std::string> presetRefusal(const std::filesystem::path& file,
                                         std::string_view shown) {
    // A file that can't be read would look like one without the section.
    if (!std::ifstream(file, std::ios::binary))
        return std::string(shown) + " can't be read.";
    if (!IniCache::load(file)->hasSection(kSection))
        return std::string(shown) + " is not a preset: it has no [" + std::string(kSection) +
               "] section.";
    return std::nullopt;
}

Preset readPreset(const std::filesystem::path& file) {
    Preset p;
    p.back = tintini::roundedWhole<std::int32_t>(tintini::parseNumber(read(file, kBackColor)));
    p.pen = tintini::roundedWhole<std::int32_t>(tintini::parseNumber(read(file, kPenColor)));
    if (std::string name = read(file, kFontName); !trimmed(name).empty())
        p.fontName = std::move(name);
    // A size must also fit the box as a whole number.
    if (const auto size = tintini::parseNumber(read(file, kFontSize));
        size && tintini::roundedWhole<std::int32_t>(size))
        p.fontSize = *size;
    // Effect i reads key kEffectKeys[i], so effects keep the toggles' index order.
    for (std::size_t i = 0; i < kEffectKeys.size(); ++i)
        p.effects[i] = toFlag(read(file, kEffectKeys[i]));
    return p;
}

Applied applied(const Preset& preset, const WindowStyle& newSettings,
                const std::array<bool, 4>& toggles) {
    Applied a;
    a.back = preset.back.value_or(0);
    a.pen = preset.pen.value_or(0);
    a.fontName = preset.fontName.value_or(newSettings.fontName);
    // A preset without a size falls back to one below the New Settings size, e.g. size 10 gives
    // the box text "9".
    const double size = preset.fontSize.value_or(newSettings.size - 1);
    // value_or(0) covers a fallback size that does not round into 32 bits.
    a.sizeText = std::to_string(tintini::roundedWhole<std::int32_t>(size).value_or(0));
    for (std::size_t i = 0; i < a.effects.size(); ++i)
        a.effects[i] = preset.effects[i].value_or(toggles[i]);
    return a;
}

Look previewed(const Preset& preset, const Look& current) {
    Look look;
    look.back = preset.back.value_or(0);
    look.pen = preset.pen.value_or(0);
    look.fontName = preset.fontName.value_or(current.fontName);
    const double stored = preset.fontSize.value_or(current.points);
    // nearbyint rounds in the current rounding mode, halves to even by default: stored 10.5 gives
    // 10, previewed at 9; stored 1.2 gives 1 - 1 = 0, raised to 1.
    look.points = std::max(kSmallestPreview, std::nearbyint(stored) - 1);
    for (std::size_t i = 0; i < look.effects.size(); ++i)
        look.effects[i] = preset.effects[i].value_or(false);
    return look;
}

FileResult writePreset(const std::filesystem::path& file, std::string_view name,
                       const WindowStyle& newSettings, std::string_view sizeText) {
    std::error_code ec;
    // symlink_status does not follow a link, so a link to a plain file is still refused; a missing
    // file has a status that does not exist and is written fresh.
    const auto status = std::filesystem::symlink_status(file, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        return FileResult::failure(FileResult::Kind::Refused, std::filesystem::is_symlink(status)
                                                                  ? "its file is a link"
                                                                  : "its file is not a plain file");
    }
    IniValues preset;
    // The order of these calls is the order the keys are written in.
    SP(preset, kPresetName, name);
    SP(preset, kBackColor, newSettings.back);
    SP(preset, kPenColor, newSettings.pen);
    SP(preset, kFontName, newSettings.fontName);
    SP(preset, kFontSize, sizeText);
    SP(preset, kEffectKeys[0], newSettings.bold);
    SP(preset, kEffectKeys[1], newSettings.italic);
    SP(preset, kEffectKeys[2], newSettings.strikethru);
    SP(preset, kEffectKeys[3], newSettings.underline);
    return WriteIni(file, kSection, preset);
}

}  // namespace tintora::presets
