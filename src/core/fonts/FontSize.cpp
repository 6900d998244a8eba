/*
 * Reads the font size box's text as a number, using the INI number parser, rounds it to a whole
 * point, and names the bound to put back when that falls outside 6..20.
 */
#include "core/fonts/FontSize.h"

#include <cmath>

#include "core/settings/TintIni.h"

namespace tintora::fontsize {

double number(std::string_view text) {
    return tintini::parseNumber(text).value_or(0.0);
}

double whole(std::string_view text) {
    return std::nearbyint(number(text));
}

std::optional<std::string> correction(std::string_view text) {
    // A text that is not a number reads as 0, so it becomes "6"; "20.5" rounds to 20 and stands,
    // while "21" becomes "20".
    const double size = whole(text);
    if (size < kSmallest)
        return std::to_string(kSmallest);
    if (size > kLargest)
        return std::to_string(kLargest);
    return std::nullopt;
}

}  // namespace tintora::fontsize
