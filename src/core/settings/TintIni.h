#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tintora::tintini {

// tint.ini: the section "General" (paths, window position, icon, debug flag, ICQ version)
// and one section per owner, named by its UIN, with the eight per-owner options.
// Keys, defaults and conversions live here and nowhere else.

inline constexpr std::string_view kFileName = "tint.ini";
inline constexpr std::string_view kGeneral = "General";
inline constexpr double kDesignedWindowX = 45;   // twips
inline constexpr double kDesignedWindowY = 315;  // twips

std::filesystem::path file(const std::filesystem::path& programFolder);

struct General {
    std::filesystem::path presetsFolder;  // ends in a separator
    std::filesystem::path helpPath;
    double windowX = kDesignedWindowX;  // twips
    double windowY = kDesignedWindowY;
    std::int16_t icon = 0;
    bool debug = false;
    std::int16_t icqVersion = 0;
};

// Reads the section in the order start-up applies it; `currentX`/`currentY` are the
// window's edges at that moment, the defaults of the position keys. A value that is not a
// number where one is expected takes the key's default. Without "HelpIndex", the help
// pages of an installed program are `installedHelp`, else those in the program folder.
General readGeneral(const std::filesystem::path& programFolder, double currentX, double currentY,
                    const std::filesystem::path& installedHelp = {});

// Background writes: their failure is not reported to the user.
void writeWindowPosition(const std::filesystem::path& programFolder, double x, double y);
void writeIcqVersion(const std::filesystem::path& programFolder, std::int16_t version);

// The eight options of one owner, in the order they are read and written.
struct OwnerOptions {
    bool autoValues = true;
    bool onTop = false;
    bool locked = false;
    bool colorEdit = false;
    std::array<int, 4> save{1, 1, 1, 1};  // back, pen, font name, font settings; 0 or 1
    bool operator==(const OwnerOptions&) const = default;
};

// A missing or non-numeric value takes the default; a check box number other than 0
// reads as ticked.
OwnerOptions readOwnerOptions(const std::filesystem::path& programFolder, std::string_view uin);
void writeOwnerOptions(const std::filesystem::path& programFolder, std::string_view uin,
                       const OwnerOptions& options);

// Parses a whole INI value as a number (blanks around it allowed); nullopt otherwise.
std::optional<double> parseNumber(std::string_view text);

// A number as a whole `Int`, rounded half to even; out of the type's range (or not a
// number at all) gives nullopt.
template <typename Int>
std::optional<Int> roundedWhole(std::optional<double> number) {
    if (!number)
        return std::nullopt;
    const double whole = std::nearbyint(*number);
    if (!(whole >= std::numeric_limits<Int>::min() && whole <= std::numeric_limits<Int>::max()))
        return std::nullopt;
    return static_cast<Int>(whole);
}

}  // namespace tintora::tintini
