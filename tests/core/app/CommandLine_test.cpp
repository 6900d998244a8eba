/*
 * Tests three parts of command handling. parseCommandLine splits command text into a CommandSwitch
 * and the text after it. readUinArgument sorts an argument into a number rounded to 32 bits, a
 * number out of range, or not a number. usageText must name every switch and every reason for exit
 * status 1. Each test walks a table of cases under SCOPED_TRACE, so a failure names the input that
 * caused it.
 */
#include "core/app/CommandLine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

namespace tintora {
namespace {

TEST(CommandLine, SplitsSwitchAndArgument) {
    struct Case {
        const char* text;
        CommandSwitch command;
        const char* argument;
    };
    // The cases pin the rules. Blanks around the whole text are trimmed, but tabs are not.
    // Switches match in any case. One blank after the switch is dropped and the rest is kept as
    // typed: "  /SETOWNER   12345  " gives "  12345". A switch glued to its argument, as in
    // "/setpreset:night.ini", is not recognized.
    const Case cases[] = {
        {"", CommandSwitch::None, ""},
        {"    ", CommandSwitch::None, ""},
        {"/runicq", CommandSwitch::RunIcq, ""},
        {"/RunICQ 12345", CommandSwitch::RunIcq, "12345"},
        {"  /SETOWNER   12345  ", CommandSwitch::SetOwner, "  12345"},
        {"/setowner word", CommandSwitch::SetOwner, "word"},
        {"/SetPreset :Night.ini", CommandSwitch::SetPreset, ":Night.ini"},
        {"/setpreset \"my night.ini\"", CommandSwitch::SetPreset, "\"my night.ini\""},
        {"/setpreset a  b.ini", CommandSwitch::SetPreset, "a  b.ini"},
        {"/setpreset", CommandSwitch::SetPreset, ""},
        {"/setpreset:night.ini", CommandSwitch::None, ""},
        {"/rndpreset ignored text", CommandSwitch::RndPreset, "ignored text"},
        {"/RNDPRESET", CommandSwitch::RndPreset, ""},
        {"--history 111", CommandSwitch::History, "111"},
        {"--RESTORE  111 2", CommandSwitch::Restore, " 111 2"},
        {"--help", CommandSwitch::Help, ""},
        {"--VERSION", CommandSwitch::Version, ""},
        {"/other 1", CommandSwitch::None, ""},
        {"runicq", CommandSwitch::None, ""},
        {"\t/runicq", CommandSwitch::None, ""},  // only blanks are trimmed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The argument is compared as text, with quotes kept, because reading it as a number or a
        // file name happens later, in readUinArgument and elsewhere.
        const CommandLine line = parseCommandLine(c.text);
        EXPECT_EQ(line.command, c.command);
        EXPECT_EQ(line.argument, c.argument);
    }
}

TEST(CommandLine, UinArgumentIsANumberRoundedTo32Bits) {
    using Kind = UinArgument::Kind;
    struct Case {
        std::string text;
        Kind kind;
        std::int32_t uin;
    };
    // The 400 zeros take the digits beyond a double's range, so the exponent must be weighed
    // together with the digit count before the number is judged. For example, 1 followed by 400
    // zeros with e-398 is 10^400 times 10^-398, which is 100.
    const std::string zeros(400, '0');
    // Halves round to even: 2.5 gives 2 and 3.5 gives 4. So 2147483647.5 rounds to 2147483648,
    // which is one past INT32_MAX and therefore out of range. Hex, inf, nan, quotes and inner
    // blanks are not numbers.
    const Case cases[] = {
        {"12345", Kind::Uin, 12345},
        {"   12345   ", Kind::Uin, 12345},
        {"+7", Kind::Uin, 7},
        {"-7", Kind::Uin, -7},
        {"12345.4", Kind::Uin, 12345},
        {"12345.6", Kind::Uin, 12346},
        {"2.5", Kind::Uin, 2},
        {"3.5", Kind::Uin, 4},
        {".5", Kind::Uin, 0},
        {"5.", Kind::Uin, 5},
        {"1e3", Kind::Uin, 1000},
        {"1E-400", Kind::Uin, 0},
        // Beyond a double's range without the exponent saying which way.
        {"0." + zeros + "1", Kind::Uin, 0},
        {"-." + zeros + "7e+2", Kind::Uin, 0},
        {"1" + zeros + "e-5", Kind::OutOfRange, 0},
        {"1" + zeros + "e-398", Kind::Uin, 100},
        {"0.0" + zeros + "1e999999999999999999999", Kind::OutOfRange, 0},
        {"12e-99999999999999999999", Kind::Uin, 0},
        {"2147483647", Kind::Uin, INT32_MAX},
        {"-2147483648", Kind::Uin, INT32_MIN},
        {"2147483647.4", Kind::Uin, INT32_MAX},
        {"2147483647.5", Kind::OutOfRange, 0},
        {"2147483648", Kind::OutOfRange, 0},
        {"99999999999", Kind::OutOfRange, 0},
        {"-2147483649", Kind::OutOfRange, 0},
        {"1e400", Kind::OutOfRange, 0},
        {"", Kind::NotANumber, 0},
        {"   ", Kind::NotANumber, 0},
        {"word", Kind::NotANumber, 0},
        {"12 34", Kind::NotANumber, 0},
        {"12345abc", Kind::NotANumber, 0},
        {"0x10", Kind::NotANumber, 0},
        {"inf", Kind::NotANumber, 0},
        {"nan", Kind::NotANumber, 0},
        {".", Kind::NotANumber, 0},
        {"1e", Kind::NotANumber, 0},
        {"--5", Kind::NotANumber, 0},
        {"\"12345\"", Kind::NotANumber, 0},
    };
    for (const Case& c : cases) {
        // The trace is cut to 40 characters because some cases run past 400.
        SCOPED_TRACE(c.text.substr(0, 40));
        const UinArgument uin = readUinArgument(c.text);
        EXPECT_EQ(uin.kind, c.kind);
        // The uin field is only compared for the Uin kind, since no value is required of it for
        // the other kinds.
        if (c.kind == Kind::Uin) {
            EXPECT_EQ(uin.uin, c.uin);
        }
    }
}

TEST(CommandLine, UsageNamesEverySwitchAndTheExitStatuses) {
    const std::string usage = usageText();
    for (const char* word : {"/runicq", "/setowner", "/setpreset", "/rndpreset", "--history",
                             "--restore", "--help", "--version", "Exit status"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    // Every reason a command ends with status 1, as the README and the man page list them.
    std::string oneLine = usage;
    // Newlines become blanks so that a reason wrapped across two lines of the usage text still
    // matches as one phrase.
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    for (const char* reason :
         {"not a local owner", "no such preset file", "a file that is not a preset", "no presets",
          "no owner selected", "no ICQ version chosen yet", "a save that could not be written",
          "no ICQ program found", "no such state", "a history that can't be read"})
        EXPECT_NE(oneLine.find(reason), std::string::npos) << reason;
}

}  // namespace
}  // namespace tintora
