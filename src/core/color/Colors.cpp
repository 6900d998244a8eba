/*
 * Converts between colors and hexadecimal text. A color holds red in its low byte, green in the
 * next and blue in the third, so its own six hex digits read blue, green, red, while the text form
 * reads red, green, blue. The Hex readers pad the caller's string to six digits in place before
 * slicing two digits each. The Color readers format the color and slice its digits from the other
 * end.
 */
#include "core/color/Colors.h"

#include <cstdio>

#include "core/platform/HexDigit.h"

namespace tintora {
namespace {

// Reads a slice as hexadecimal up to its first non-hex character. Blanks are skipped, so
// a pasted " F" still reads as 15.
int readHex(const std::string& text, std::size_t pos, std::size_t count) {
    int value = 0;
    // The count limits the characters looked at, blanks included. In a two-character slice, " F"
    // gives 15, "F" followed by a non-hex character gives 15, and "G1" gives 0.
    for (std::size_t i = pos; i < pos + count && i < text.size(); ++i) {
        if (text[i] == ' ' || text[i] == '\t')
            continue;
        int d = hexDigitValue(text[i]);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return value;
}

void padToSix(std::string& text) {
    // Zeros go on the left, so "F" becomes "00000F" and reads as blue 15, red and green 0.
    if (text.size() < 6)
        text.insert(0, 6 - text.size(), '0');
}

// The color's hexadecimal form, padded to six digits; negative values show all eight.
std::string colorDigits(std::int32_t color) {
    char buf[16];
    // The cast keeps a negative color's bits, so it prints eight digits; buf holds those and the
    // terminator.
    std::snprintf(buf, sizeof buf, "%X", static_cast<std::uint32_t>(color));
    std::string digits(buf);
    padToSix(digits);
    return digits;
}

}  // namespace

std::string ByteToHex(std::uint8_t b) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02X", b);
    return buf;
}

std::uint8_t HexRed(std::string& text) {
    // The caller's text is padded in place, so a shorter string is six characters long afterwards.
    padToSix(text);
    return static_cast<std::uint8_t>(readHex(text, 0, 2));
}

std::uint8_t HexGreen(std::string& text) {
    padToSix(text);
    return static_cast<std::uint8_t>(readHex(text, 2, 2));
}

std::uint8_t HexBlue(std::string& text) {
    padToSix(text);
    return static_cast<std::uint8_t>(readHex(text, 4, 2));
}

std::int32_t HexToColor(std::string& text) {
    const int red = HexRed(text);
    const int green = HexGreen(text);
    const int blue = HexBlue(text);
    // Example: "FF8000" gives red 255, green 128 and blue 0, so 255 + 32768 = 33023.
    return red + 256 * green + 65536 * blue;
}

std::int16_t ColorRed(std::int32_t color) {
    // Example: 0x0000FF formats as "0000FF", and red is read from positions 4 and 5, giving 255.
    return static_cast<std::int16_t>(readHex(colorDigits(color), 4, 2));
}

std::int16_t ColorGreen(std::int32_t color) {
    return static_cast<std::int16_t>(readHex(colorDigits(color), 2, 2));
}

std::int16_t ColorBlue(std::int32_t color) {
    return static_cast<std::int16_t>(readHex(colorDigits(color), 0, 2));
}

std::string ColorToHex(std::int32_t color) {
    // Each byte gives two digits, so the result is six digits in red, green, blue order, the form
    // HexToColor reads back.
    return ByteToHex(static_cast<std::uint8_t>(ColorRed(color))) +
           ByteToHex(static_cast<std::uint8_t>(ColorGreen(color))) +
           ByteToHex(static_cast<std::uint8_t>(ColorBlue(color)));
}

}  // namespace tintora
