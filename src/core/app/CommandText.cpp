/*
 * Finds where the arguments begin in a raw Windows command line. The Windows commandText returns
 * this part.
 */
#include "core/app/CommandText.h"

namespace tintora {

std::string_view textAfterProgramName(std::string_view commandLine) {
    std::size_t end = 0;
    // Example: "\"C:\\a b\\t.exe\"  /runicq 1" ends the name at the closing quote and gives
    // "/runicq 1". An unclosed quote makes the whole line the name, and the result is empty.
    if (!commandLine.empty() && commandLine.front() == '"') {
        end = commandLine.find('"', 1);
        end = end == std::string_view::npos ? commandLine.size() : end + 1;
    } else {
        end = commandLine.find_first_of(" \t");
        if (end == std::string_view::npos)
            end = commandLine.size();
    }
    const std::size_t rest = commandLine.find_first_not_of(" \t", end);
    return rest == std::string_view::npos ? std::string_view() : commandLine.substr(rest);
}

}  // namespace tintora
