/*
 * Splits the text that follows the program's name into a known switch and its raw argument, and
 * reads UIN arguments as rounded 32-bit numbers. parseCommandLine trims blanks, lowers the first
 * word and looks it up in a fixed table. readUinArgument strips a sign and checks the form with
 * isDecimal before std::from_chars converts it. It then uses the magnitude isDecimal found to tell
 * a number too small for a double from one too large. usageText returns the fixed help text. No
 * state is shared between the functions.
 */
#include "core/app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace tintora {
namespace {

// Only the blank separates and is trimmed; a tab is part of the text.
std::string_view trimBlanks(std::string_view text) {
    // Empty or all-blank text gives an empty view. Example: "  /runicq 5 " becomes "/runicq 5".
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// Only A to Z change; all other bytes are kept as they are.
std::string lowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

CommandSwitch switchNamed(const std::string& name) {
    struct Entry {
        const char* name;
        CommandSwitch command;
    };
    static constexpr Entry kSwitches[] = {
        {"/runicq", CommandSwitch::RunIcq},       {"/setowner", CommandSwitch::SetOwner},
        {"/setpreset", CommandSwitch::SetPreset}, {"/rndpreset", CommandSwitch::RndPreset},
        {"--history", CommandSwitch::History},    {"--restore", CommandSwitch::Restore},
        {"--help", CommandSwitch::Help},          {"--version", CommandSwitch::Version},
    };
    // Exact comparison with the lowered word; an unknown word gives None.
    for (const Entry& entry : kSwitches) {
        if (name == entry.name)
            return entry.command;
    }
    return CommandSwitch::None;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(std::string_view text, std::size_t at) {
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at;
}

// Digits with an optional fraction and exponent: "12", "12.5", ".5", "1e9". No sign, no
// "inf", no hexadecimal, nothing after it. `magnitude` is the power of ten of its first
// digit that is not 0 ("12.5" 1, "0.05" -2, "5e-3" -3), so that a number too far from 1 for
// a double tells whether it is too small or too large.
bool isDecimal(std::string_view text, long long& magnitude) {
    std::size_t at = skipDigits(text, 0);
    const std::size_t whole = at;
    std::size_t fraction = at;
    if (at < text.size() && text[at] == '.') {
        fraction = at + 1;
        at = skipDigits(text, fraction);
    }
    // Rejects text with no digit before the exponent or end: "", "." and "e5" all fail here.
    if (whole == 0 && at <= fraction)
        return false;
    // When a nonzero digit lies in the whole part, magnitude is the count of whole digits from it
    // minus one. For "012.5", firstWhole 1 and whole 3 give 1.
    const std::size_t firstWhole = text.find_first_not_of('0');
    if (firstWhole < whole) {
        magnitude = static_cast<long long>(whole - firstWhole) - 1;
    } else {
        // Searches the fraction only up to `at`, so an 'e' never counts as a digit. For "0.05",
        // fraction 2 and first 3 give -2; an all-zero number gives 0.
        const std::size_t first = text.substr(0, at).find_first_not_of('0', fraction);
        magnitude =
            first == std::string_view::npos ? 0 : -static_cast<long long>(first - fraction) - 1;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negative = text[at++] == '-';
        const std::size_t digits = skipDigits(text, at);
        if (digits == at)
            return false;
        // Far beyond any double either way; the number's own digits can't bring it back.
        constexpr long long kFar = 1000000000000LL;
        long long exponent = 0;
        for (; at < digits; ++at)
            exponent = std::min(kFar, exponent * 10 + (text[at] - '0'));
        magnitude += negative ? -exponent : exponent;
    }
    // Any text left after the number, such as "12x", makes it no number.
    return at == text.size();
}

}  // namespace

CommandLine parseCommandLine(std::string_view text) {
    const std::string_view command = trimBlanks(text);
    if (command.empty())
        return {};
    const auto blank = command.find(' ');
    CommandLine line;
    // With no blank, substr takes the whole text as the switch.
    line.command = switchNamed(lowerAscii(command.substr(0, blank)));
    // The argument starts right after the first blank, so "/setowner   5" keeps "  5".
    // readUinArgument trims it later. Unknown switches get no argument.
    if (line.command != CommandSwitch::None && blank != std::string_view::npos)
        line.argument = std::string(command.substr(blank + 1));
    return line;
}

UinArgument readUinArgument(std::string_view argument) {
    // The sign is handled here because isDecimal accepts none: "-5" reads as 5 and is then
    // negated.
    std::string_view number = trimBlanks(argument);
    bool negative = false;
    if (!number.empty() && (number.front() == '+' || number.front() == '-')) {
        negative = number.front() == '-';
        number.remove_prefix(1);
    }
    long long magnitude = 0;
    if (!isDecimal(number, magnitude))
        return {};

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // isDecimal already checked the form; this also requires from_chars to consume all of it.
    if (end != number.data() + number.size())
        return {};
    // Example: "1e400" has magnitude 400 and is out of range. "1e-400" has magnitude -400, becomes
    // 0, and reads as UIN 0.
    if (error == std::errc::result_out_of_range) {
        // Too small to be anything but 0, or too large for any UIN.
        if (magnitude >= 0)
            return {UinArgument::Kind::OutOfRange, 0};
        value = 0;
    } else if (error != std::errc()) {
        return {};
    }
    // The default rounding mode takes a half to the even neighbour.
    const double rounded = std::nearbyint(negative ? -value : value);
    // "2147483647.4" rounds to 2147483647 and passes. "2147483647.5" rounds to 2147483648 and is
    // out of range.
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        return {UinArgument::Kind::OutOfRange, 0};
    return {UinArgument::Kind::Uin, static_cast<std::int32_t>(rounded)};
}

// The exit statuses it describes are the values of the exitstatus constants.
std::string usageText() {
    return "Usage: tintora [COMMAND]\n"
           "\n"
           "Without a command, Tintora opens its window. A command acts on ICQ's settings\n"
           "and ends without showing the window. The switch may be written in any letter\n"
           "case; everything after the blank that follows it is its argument.\n"
           "\n"
           "  /runicq [UIN]     make UIN ICQ's last owner (when given), then start ICQ\n"
           "  /setowner UIN     make UIN the owner ICQ starts with\n"
           "  /setpreset PATH   apply the preset file PATH to the Message Box style of\n"
           "                    ICQ's last owner and save it; a \":\" in PATH stands for\n"
           "                    the presets folder, so \":night.ini\" is a stored preset\n"
           "  /rndpreset        the same with a preset picked at random\n"
           "  --history UIN     list the styles that saves replaced for UIN, newest first:\n"
           "                    number, time (UTC), back and pen color as RRGGBB, font,\n"
           "                    size and effects, separated by tabs\n"
           "  --restore UIN N   write state N of that list back to UIN's window style\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Exit status: 0 when the command did what it asked; 1 when it could not (a UIN\n"
           "that is not a local owner, no such preset file, a file that is not a preset,\n"
           "no presets, no owner selected, no ICQ version chosen yet, a save that could not\n"
           "be written, no ICQ program found, no such state or a history that can't be\n"
           "read), with the reason on standard error; 2 when the switch lacks its argument\n"
           "or the UIN or state number is not a number.\n"
           "\n"
           "Every save first records the style it replaces in the owner's history\n"
           "(history-UIN.txt in the program folder, the last 100 states).\n";
}

}  // namespace tintora
