#pragma once

#include <cstdint>
#include <string>

namespace tintora::contrast {

// Contrast as WCAG 2.x reckons it: relative luminance from sRGB, and the ratio
// (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker, 1 to 21.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// A plain color value, 0x00BBGGRR, and back.
Rgb rgbOf(std::int32_t color);
std::int32_t colorOf(Rgb rgb);

double relativeLuminance(Rgb color);
double contrastRatio(Rgb a, Rgb b);

inline constexpr double kAAA = 7.0;
inline constexpr double kAA = 4.5;
inline constexpr double kAALarge = 3.0;

// The level a pair reaches. AA for large text applies from 18 points, or 14 when bold.
enum class Level { BelowAA, AALarge, AA, AAA };
bool isLargeText(double points, bool bold);
Level levelOf(double ratio, bool largeText);

// "4.6:1": one decimal, cut rather than rounded, so the text never claims a level the
// ratio misses.
std::string ratioText(double ratio);
// "AAA", "AA", "AA large" or "below AA".
std::string levelText(Level level);

// How a pen reads on its back at a style's size (as the size box holds it; the save rounds
// a half point to even) and boldness: the ratio, its level, and the ratio AA needs there.
struct Reading {
    double ratio = 1;
    Level level = Level::BelowAA;
    double needed = kAA;
    bool belowAA() const { return level == Level::BelowAA; }
};
Reading readingOf(Rgb pen, Rgb back, double size, bool bold);
// "4.6:1 AA", "2.1:1 below AA".
std::string readingText(const Reading& reading);
// What a save below AA is told: "The text color has a contrast of 3.2:1 on the back color,
// below AA, which needs 4.5:1 at this size."
std::string belowAAText(const Reading& reading);

// `pen` when it has `ratio` against `back`; otherwise `pen` with its hue and saturation,
// its lightness moved just as far as it takes toward white or black. It stays on its side
// of the back (a lighter pen gets lighter) unless only the other side reaches the ratio.
// AA is always within reach; a ratio neither white nor black reaches gives the better of
// the two.
Rgb readablePen(Rgb pen, Rgb back, double ratio = kAA);

}  // namespace tintora::contrast
