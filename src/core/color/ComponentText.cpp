/*
 * Turns the text of one RGB box into a number, then into either the text to put back or the
 * component it stands for. componentNumber does all the parsing. componentCorrection and
 * componentValue both call it and differ only in how they treat a text out of range: the first
 * names the bound to put in the box, the second clamps without a word.
 */
#include "core/color/ComponentText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tintora {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::optional<double> componentNumber(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return std::nullopt;
    // The tail is cut at the last non-blank, so "  12 " becomes "12"; after the check above,
    // find_last_not_of cannot give npos.
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);

    std::string plain;
    std::size_t i = 0;
    // A leading '+' is dropped rather than copied, because std::from_chars does not accept it,
    // while a '-' is kept.
    if (text[i] == '+')
        ++i;
    else if (text[i] == '-')
        plain += text[i++];
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
        plain += text[i];
    if (i < text.size() && text[i] == '.') {
        plain += text[i++];
        for (; i < text.size() && isDigit(text[i]); ++i, ++digits)
            plain += text[i];
    }
    // The integer and fraction digits are counted together, so "5." and ".5" pass but "." and "-"
    // do not; any text left over ("1e3", "12abc") makes the whole text not a number.
    if (digits == 0 || i != text.size())
        return std::nullopt;
    double value = 0;
    // By here plain holds only an optional minus, digits and at most one point, so the
    // conversion's result is not checked.
    std::from_chars(plain.data(), plain.data() + plain.size(), value);
    return value;
}

std::optional<std::string> componentCorrection(std::string_view text) {
    const auto number = componentNumber(text);
    if (!number || *number < 0)
        return "0";
    if (*number > 255)
        return "255";
    return std::nullopt;
}

int componentValue(std::string_view text) {
    const auto number = componentNumber(text);
    if (!number)
        return 0;
    // Rounds first, then clamps: "127.5" gives 128, "300" gives 255, "-4" gives 0.
    return static_cast<int>(std::clamp(std::nearbyint(*number), 0.0, 255.0));
}

}  // namespace tintora
