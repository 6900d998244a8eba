#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintora::fontsize {

// The size box of the font panel holds the size in points as text, kept within 6 to 20.
// A load may leave a half point there ("8.5"); the rule and the save take it whole.
inline constexpr int kSmallest = 6;
inline constexpr int kLargest = 20;

// The text as a decimal number; 0 when it is not one.
double number(std::string_view text);
// The text as a whole number, halves to the even neighbour.
double whole(std::string_view text);
// "6" for a text below 6 (or not a number), "20" above 20; nothing when the text stands.
std::optional<std::string> correction(std::string_view text);

}  // namespace tintora::fontsize
