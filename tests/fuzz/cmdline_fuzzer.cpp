// The command line: any text splits into a switch and its argument as the rules say, a
// UIN argument reads as the number a plain decimal reader makes of it, and the Windows
// command line gives up the text after the program's name.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>

#include "core/app/CommandLine.h"
#include "core/app/CommandText.h"

namespace {

using namespace tintora;

[[noreturn]] void fail(const std::string& what) {
    std::cerr << "command line fuzzer: " << what << "\n";
    std::abort();
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// [+-] digits [. digits] [e [+-] digits], at least one digit before the exponent.
bool plainDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t digits = 0;
    for (; i < s.size() && digit(s[i]); ++i)
        ++digits;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && digit(s[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        const std::size_t start = i;
        while (i < s.size() && digit(s[i]))
            ++i;
        if (i == start)
            return false;
    }
    return i == s.size();
}

UinArgument expectedUin(std::string_view argument) {
    const std::string s(trimBlanks(argument));
    if (!plainDecimal(s))
        return {};
    // strtod reads this grammar the same in the "C" locale; a number too small for a
    // double comes back as 0, one too large as infinity.
    const double value = std::strtod(s.c_str(), nullptr);
    const double rounded = std::nearbyint(value);
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max()))
        return {UinArgument::Kind::OutOfRange, 0};
    return {UinArgument::Kind::Uin, static_cast<std::int32_t>(rounded)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const CommandLine line = parseCommandLine(text);
    const std::string_view trimmed = trimBlanks(text);
    const std::size_t blank = trimmed.find(' ');
    std::string name(trimmed.substr(0, blank));
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    const bool known = name == "/runicq" || name == "/setowner" || name == "/setpreset" ||
                       name == "/rndpreset" || name == "--help" || name == "--version" ||
                       name == "--history" || name == "--restore";
    if (known == (line.command == CommandSwitch::None))
        fail("the switch was not told right");
    const std::string_view argument =
        known && blank != std::string_view::npos ? trimmed.substr(blank + 1) : std::string_view();
    if (line.argument != argument)
        fail("the argument is not the text after the switch's blank");

    const UinArgument uin = readUinArgument(text);
    const UinArgument want = expectedUin(text);
    if (uin.kind != want.kind || uin.uin != want.uin)
        fail("the UIN reads as " + std::to_string(static_cast<int>(uin.kind)) + " " +
             std::to_string(uin.uin) + ", not " + std::to_string(static_cast<int>(want.kind)) +
             " " + std::to_string(want.uin));

    const std::string_view rest = textAfterProgramName(text);
    if (rest.size() > text.size() || text.substr(text.size() - rest.size()) != rest)
        fail("the text after the program's name is not the line's end");
    if (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t'))
        fail("the text after the program's name begins with a blank");
    return 0;
}
