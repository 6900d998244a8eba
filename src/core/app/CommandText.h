#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tintora {

// The command text: what follows the program's name on its command line. On Windows that
// is the raw command line, quotation marks and all; elsewhere the shell has already split
// the line and taken the quotes away, so it is the arguments joined by single blanks.
std::string commandText(const std::vector<std::string>& arguments);

// The part of a raw Windows command line after the program's name: a name in quotation
// marks ends at the closing mark, any other at the first blank or tab. Blanks and tabs
// between the name and the rest are dropped; the rest is kept as it is.
std::string_view textAfterProgramName(std::string_view commandLine);

}  // namespace tintora
