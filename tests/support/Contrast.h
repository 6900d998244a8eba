#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tintora::test {

// The contrast ratio of two colors as WCAG 2.x defines it, written out for the tests apart
// from the program's own, so that each checks the other.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// A 0x00BBGGRR color as the registry and the preset files keep it.
inline Rgb rgbOf(std::int32_t color) {
    return {color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF};
}

inline double relativeLuminance(Rgb color) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.red) + 0.7152 * linear(color.green) + 0.0722 * linear(color.blue);
}

inline double wcagContrast(Rgb a, Rgb b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tintora::test
