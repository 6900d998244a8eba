#pragma once

#include <string_view>

namespace tintora {

enum class ConsoleStream { Output, Error };

// What happens to a text when the program has no console to print it on.
enum class WithoutConsole {
    ShowBox,  // the text must reach the user: show it in a message box
    Drop,     // a copy of what a dialog already showed: nothing more to do
};

// Prints UTF-8 text for the person who started the program from a command line. A Unix
// program has its standard streams. A Windows program of the GUI subsystem has no console
// of its own: it writes to a redirected standard stream, else to its parent's console,
// else (for text that must be seen) shows a message box.
void writeToUser(ConsoleStream stream, std::string_view text, WithoutConsole without);

}  // namespace tintora
