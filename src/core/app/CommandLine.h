#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tintora {

// The switches of a command run, and the two that only print (usage and version).
enum class CommandSwitch {
    None,
    RunIcq,
    SetOwner,
    SetPreset,
    RndPreset,
    History,
    Restore,
    Help,
    Version
};

struct CommandLine {
    CommandSwitch command = CommandSwitch::None;
    // Everything after the first blank, exactly as given: letter case, further blanks and
    // quotation marks stay.
    std::string argument;
};

// Splits the command text (what follows the program's name) into switch and argument.
// Blanks around the text are dropped; the switch is the text up to the first blank, in
// any letter case. A switch with text joined to it ("/setpreset:x.ini") is no switch.
CommandLine parseCommandLine(std::string_view text);

// A UIN argument: a text that reads as a decimal number, blanks around it allowed,
// rounded to the nearest whole number (halves to the even one).
struct UinArgument {
    enum class Kind {
        NotANumber,
        Uin,
        // A number that no 32-bit UIN can be; no owner has it.
        OutOfRange,
    };
    Kind kind = Kind::NotANumber;
    std::int32_t uin = 0;
};
UinArgument readUinArgument(std::string_view argument);

// Exit statuses of a command run.
namespace exitstatus {
inline constexpr int kDone = 0;
// The command could not do what it asked; the reason went to standard error.
inline constexpr int kFailed = 1;
// A switch without the argument it needs, or a UIN that is not a number.
inline constexpr int kUsage = 2;
}  // namespace exitstatus

// What --help prints.
std::string usageText();

}  // namespace tintora
