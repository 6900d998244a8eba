#pragma once

#include <cstdint>
#include <string>

namespace tintora {

// Conversions between a color value (0x00BBGGRR), its components and the hex color text
// RRGGBB of the clipboard. They work on the hexadecimal text on purpose: the slicing of
// padded and over-long texts is what the color panel relies on.

std::string ByteToHex(std::uint8_t b);

// These pad a text shorter than six characters with leading zeros, in place.
std::uint8_t HexRed(std::string& text);
std::uint8_t HexGreen(std::string& text);
std::uint8_t HexBlue(std::string& text);
std::int32_t HexToColor(std::string& text);

std::int16_t ColorRed(std::int32_t color);
std::int16_t ColorGreen(std::int32_t color);
std::int16_t ColorBlue(std::int32_t color);
std::string ColorToHex(std::int32_t color);

}  // namespace tintora
