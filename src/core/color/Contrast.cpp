/*
 * Measures how two colors contrast, ranks the ratio into a level and words it, and finds a nearby
 * pen that is readable. A packed color is unpacked by rgbOf. Each channel is linearised into a
 * relative luminance, and two luminances give the ratio that levelOf ranks. readingOf bundles a
 * ratio, its level and the ratio AA needs for one style, and the text routines format that bundle.
 * readablePen goes through the file-local HSL conversions and moves only the lightness.
 */
#include "core/color/Contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tintora::contrast {

namespace {

double linear(int channel) {
    const double c = channel / 255.0;
    // The sRGB curve: a channel up to 0.03928 of full scale is linear (10/255 is 0.0392, so it is
    // divided by 12.92), and anything above it goes through the power law; 255 gives 1.
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

struct Hsl {
    double hue = 0;  // 0 to 6, in sixths of the circle
    double saturation = 0;
    double lightness = 0;
};

Hsl toHsl(Rgb c) {
    const double r = c.red / 255.0;
    const double g = c.green / 255.0;
    const double b = c.blue / 255.0;
    const double high = std::max({r, g, b});
    const double low = std::min({r, g, b});
    const double chroma = high - low;
    Hsl hsl;
    hsl.lightness = (high + low) / 2;
    // For a gray, the hue and saturation stay 0, which also keeps the saturation formula from
    // dividing by a zero chroma.
    if (chroma == 0)
        return hsl;
    // With a non-zero chroma the lightness lies strictly between 0 and 1, so this denominator is
    // never zero.
    hsl.saturation = chroma / (1 - std::abs(2 * hsl.lightness - 1));
    // The hue depends on which channel is highest, and adding 6 before fmod wraps a negative
    // value: (255,0,0) gives 0, (0,255,0) gives 2, (0,0,255) gives 4.
    if (high == r)
        hsl.hue = std::fmod((g - b) / chroma + 6, 6);
    else if (high == g)
        hsl.hue = (b - r) / chroma + 2;
    else
        hsl.hue = (r - g) / chroma + 4;
    return hsl;
}

Rgb fromHsl(Hsl hsl) {
    const double chroma = (1 - std::abs(2 * hsl.lightness - 1)) * hsl.saturation;
    // x is the middle component, which rises and falls across each sixth of the circle.
    const double x = chroma * (1 - std::abs(std::fmod(hsl.hue, 2) - 1));
    // Red, green and blue in each sixth of the circle.
    const double sixths[6][3] = {{chroma, x, 0}, {x, chroma, 0}, {0, chroma, x},
                                 {0, x, chroma}, {x, 0, chroma}, {chroma, 0, x}};
    // The whole part of the hue picks the sixth. For example, hue 4.5 selects {x, 0, chroma},
    // where blue is the strongest and red is second.
    const auto& [r, g, b] = sixths[static_cast<int>(hsl.hue) % 6];
    const double m = hsl.lightness - chroma / 2;
    const auto byte = [m](double v) {
        // The clamp keeps a rounding step at either end from leaving 0..255.
        return std::clamp(static_cast<int>(std::lround((v + m) * 255)), 0, 255);
    };
    return {byte(r), byte(g), byte(b)};
}

}  // namespace

Rgb rgbOf(std::int32_t color) {
    const auto bits = static_cast<std::uint32_t>(color);
    return {static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
            static_cast<int>((bits >> 16) & 0xFF)};
}

std::int32_t colorOf(Rgb rgb) {
    // Packs the channels as 0x00BBGGRR, so that pure green (0,255,0) gives 65280.
    return rgb.red + 256 * rgb.green + 65536 * rgb.blue;
}

double relativeLuminance(Rgb color) {
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

double contrastRatio(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The higher luminance goes on top, so the ratio is never below 1: white on black is 1.05 /
    // 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isLargeText(double points, bool bold) {
    return points >= 18 || (bold && points >= 14);
}

// The checks run from the strictest down, and AAA and AA apply at any size; only large text can
// stop at AALarge.
Level levelOf(double ratio, bool largeText) {
    if (ratio >= kAAA)
        return Level::AAA;
    if (ratio >= kAA)
        return Level::AA;
    if (largeText && ratio >= kAALarge)
        return Level::AALarge;
    return Level::BelowAA;
}

std::string ratioText(double ratio) {
    char text[16];
    // floor cuts the ratio to tenths, so 4.49 prints "4.4:1"; the longest text, "21.0:1", fits the
    // buffer.
    std::snprintf(text, sizeof text, "%.1f:1", std::floor(ratio * 10) / 10);
    return text;
}

std::string levelText(Level level) {
    switch (level) {
        case Level::AAA:
            return "AAA";
        case Level::AA:
            return "AA";
        case Level::AALarge:
            return "AA large";
        case Level::BelowAA:
            // BelowAA, like any value outside the enumerators, reaches the return below.
            break;
    }
    return "below AA";
}

Reading readingOf(Rgb pen, Rgb back, double size, bool bold) {
    // The size is rounded first, as the save does: 17.5 becomes 18 and counts as large, and 13.5
    // becomes 14, which is large only when bold.
    const bool large = isLargeText(std::nearbyint(size), bold);
    const double ratio = contrastRatio(pen, back);
    return {ratio, levelOf(ratio, large), large ? kAALarge : kAA};
}

std::string readingText(const Reading& reading) {
    return ratioText(reading.ratio) + " " + levelText(reading.level);
}

std::string belowAAText(const Reading& reading) {
    // The needed ratio is a whole or a half, so one decimal shows it exactly.
    return "The text color has a contrast of " + ratioText(reading.ratio) +
           " on the back color, below AA, which needs " + ratioText(reading.needed) +
           " at this size.";
}

Rgb readablePen(Rgb pen, Rgb back, double ratio) {
    if (contrastRatio(pen, back) >= ratio)
        return pen;
    const Rgb white{255, 255, 255};
    const Rgb black{0, 0, 0};
    // The search starts on the pen's own side of the back: a pen at least as light as the back
    // heads for white.
    bool lighter = relativeLuminance(pen) >= relativeLuminance(back);
    // When the end on that side cannot reach the ratio, the other side is tried.
    if (contrastRatio(lighter ? white : black, back) < ratio)
        lighter = !lighter;
    const Rgb end = lighter ? white : black;
    // This is reached only when neither end reaches the ratio.
    if (contrastRatio(end, back) < ratio)
        return contrastRatio(white, back) >= contrastRatio(black, back) ? white : black;
    // Moving the lightness toward the end only ever moves the pen away from the back once
    // it has passed it, so the lightnesses that reach the ratio are one stretch: halve it.
    Hsl hsl = toHsl(pen);
    // short_ always holds a lightness that fails (the pen's own, checked at the top), and far
    // always holds one that reaches the ratio (first the end, which is white or black). Thirty-two
    // halvings shrink the gap far below one step of a byte, and returning far guarantees the ratio
    // is met.
    double short_ = hsl.lightness;
    double far = lighter ? 1.0 : 0.0;
    for (int step = 0; step < 32; ++step) {
        hsl.lightness = (short_ + far) / 2;
        if (contrastRatio(fromHsl(hsl), back) >= ratio)
            far = hsl.lightness;
        else
            short_ = hsl.lightness;
    }
    hsl.lightness = far;
    return fromHsl(hsl);
}

}  // namespace tintora::contrast
