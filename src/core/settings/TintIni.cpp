/*
 * Reads and writes the program's own settings file in the program folder. It holds a General
 * section with paths, the window position and small numbers, and one section per uin with on/off
 * options. Reads go through ReadIni and parseNumber, so a missing or non-numeric value falls back
 * to a per-field default. Writes go key by key through WriteIni, and their FileResult is ignored.
 */
#include "core/settings/TintIni.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/settings/ConfiguredPath.h"
#include "core/settings/Misc.h"

namespace tintora::tintini {

namespace {

constexpr std::string_view kPresetsFolder = "PresetsFolder";
constexpr std::string_view kHelpIndex = "HelpIndex";
constexpr std::string_view kWindowX = "WindowX";
constexpr std::string_view kWindowY = "WindowY";
constexpr std::string_view kIcon = "Icon";
constexpr std::string_view kDebugMode = "DebugMode";
constexpr std::string_view kIcqVer = "ICQVer";

constexpr std::string_view kDefaultPresetsFolder = ":\\Presets\\";
constexpr std::string_view kDefaultHelpIndex = ":\\Help\\";

// Per-owner keys, in the order they are written.
constexpr std::string_view kAutoValues = "AutoValues";
constexpr std::string_view kOnTop = "OnTop";
constexpr std::string_view kLocked = "Locked";
constexpr std::string_view kColorEdit = "ColorEdit";
constexpr std::array<std::string_view, 4> kSaveKeys = {"SaveBackColor", "SavePenColor",
                                                       "SaveFontName", "SaveFontSettings"};

std::optional<double> readNumber(const std::filesystem::path& ini, std::string_view section,
                                 std::string_view key) {
    return parseNumber(ReadIni(ini, section, key, std::string_view{}));
}

bool readFlag(const std::filesystem::path& ini, std::string_view section, std::string_view key,
              bool defaultValue) {
    // Any number other than 0 counts as on, so -1, 1 and 0.5 all read as true.
    const auto number = readNumber(ini, section, key);
    return number ? *number != 0 : defaultValue;
}

int readCheck(const std::filesystem::path& ini, std::string_view section, std::string_view key) {
    const auto number = readNumber(ini, section, key);
    // Like readFlag but gives 0 or 1, and a missing or non-numeric value counts as checked (1).
    return number ? (*number != 0 ? 1 : 0) : 1;
}

void writeGeneralNumber(const std::filesystem::path& ini, std::string_view key, double value) {
    // The position is kept in single precision and written as the shortest decimal that
    // reads back as that number: whole numbers without a fraction, as existing files hold
    // them, and no digits of a double that the value never had.
    const float single = static_cast<float>(value);
    char text[64];
    // Negative zero compares equal to 0, so it is replaced by 0.0f and written as "0", not "-0".
    const auto written = std::to_chars(text, text + sizeof text, single == 0 ? 0.0f : single,
                                       std::chars_format::fixed);
    // A float that is not finite goes to the double overload of WriteIni, which refuses non-finite
    // numbers, so nothing is stored.
    if (std::isfinite(single) && written.ec == std::errc())
        WriteIni(ini, kGeneral, key, std::string_view(text, written.ptr - text));
    else
        WriteIni(ini, kGeneral, key, static_cast<double>(single));
}

}  // namespace

std::optional<double> parseNumber(std::string_view text) {
    // Blanks and tabs are trimmed and one leading '+' is dropped, since from_chars accepts
    // neither; " +12 " parses as 12, but "++1" fails.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12abc" gives nullopt; "inf" and "nan" parse but are
    // rejected as not finite.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::filesystem::path file(const std::filesystem::path& programFolder) {
    return programFolder / std::string(kFileName);
}

General readGeneral(const std::filesystem::path& programFolder, double currentX, double currentY,
                    const std::filesystem::path& installedHelp) {
    const auto ini = file(programFolder);
    General g;
    g.presetsFolder = configuredPath(ReadIni(ini, kGeneral, kPresetsFolder, kDefaultPresetsFolder),
                                     programFolder);
    const std::string helpIndex = ReadIni(ini, kGeneral, kHelpIndex, std::string_view{});
    // A missing or empty HelpIndex uses installedHelp when one is given; only otherwise is the
    // default help folder resolved against the program folder.
    if (helpIndex.empty() && !installedHelp.empty())
        g.helpPath = installedHelp;
    else
        g.helpPath =
            configuredPath(helpIndex.empty() ? kDefaultHelpIndex : helpIndex, programFolder);
    // Missing or unparsable positions keep the caller's current ones. The value goes through
    // float, as the writer stores it.
    g.windowX = static_cast<float>(readNumber(ini, kGeneral, kWindowX).value_or(currentX));
    g.windowY = static_cast<float>(readNumber(ini, kGeneral, kWindowY).value_or(currentY));
    // Whenever roundedWhole yields nothing, including for a missing key, the field is 0.
    g.icon = roundedWhole<std::int16_t>(readNumber(ini, kGeneral, kIcon)).value_or(0);
    g.debug = readFlag(ini, kGeneral, kDebugMode, false);
    g.icqVersion = roundedWhole<std::int16_t>(readNumber(ini, kGeneral, kIcqVer)).value_or(0);
    return g;
}

void writeWindowPosition(const std::filesystem::path& programFolder, double x, double y) {
    const auto ini = file(programFolder);
    writeGeneralNumber(ini, kWindowX, x);
    writeGeneralNumber(ini, kWindowY, y);
}

void writeIcqVersion(const std::filesystem::path& programFolder, std::int16_t version) {
    WriteIni(file(programFolder), kGeneral, kIcqVer, static_cast<long long>(version));
}

OwnerOptions readOwnerOptions(const std::filesystem::path& programFolder, std::string_view uin) {
    const auto ini = file(programFolder);
    OwnerOptions o;
    // AutoValues defaults to on and the other flags to off; the save checks default to checked
    // through readCheck.
    o.autoValues = readFlag(ini, uin, kAutoValues, true);
    o.onTop = readFlag(ini, uin, kOnTop, false);
    o.locked = readFlag(ini, uin, kLocked, false);
    o.colorEdit = readFlag(ini, uin, kColorEdit, false);
    for (std::size_t i = 0; i < kSaveKeys.size(); ++i)
        o.save[i] = readCheck(ini, uin, kSaveKeys[i]);
    return o;
}

void writeOwnerOptions(const std::filesystem::path& programFolder, std::string_view uin,
                       const OwnerOptions& o) {
    const auto ini = file(programFolder);
    // True is written as -1 and false as 0; readFlag reads any nonzero value as true, so each
    // comes back as written.
    WriteIni(ini, uin, kAutoValues, o.autoValues ? -1LL : 0LL);
    WriteIni(ini, uin, kOnTop, o.onTop ? -1LL : 0LL);
    WriteIni(ini, uin, kLocked, o.locked ? -1LL : 0LL);
    WriteIni(ini, uin, kColorEdit, o.colorEdit ? -1LL : 0LL);
    // Save checks are written as held; readCheck turns any nonzero value back into 1.
    for (std::size_t i = 0; i < kSaveKeys.size(); ++i)
        WriteIni(ini, uin, kSaveKeys[i], static_cast<long long>(o.save[i]));
}

}  // namespace tintora::tintini
