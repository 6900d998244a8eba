#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tintora {

// The text of one RGB box. Typing puts only digits there; other text can arrive through
// the box's own context menu. A number is plain decimal: blanks around it, an optional
// sign, digits with an optional fraction. Exponents, hexadecimal prefixes and thousands
// separators are not numbers.
std::optional<double> componentNumber(std::string_view text);

// The text the box rule puts in place of `text`: "0" for a text that is not a number or
// is below 0, "255" above 255; nothing when the text stands.
std::optional<std::string> componentCorrection(std::string_view text);

// The box's component: the number rounded half to even, kept within 0..255; 0 for a
// text that is not a number.
int componentValue(std::string_view text);

}  // namespace tintora
