#pragma once

#include <string>
#include <vector>

namespace tintora {

// A command line that the child's C run time splits back into exactly these arguments.
std::wstring commandLine(const std::vector<std::string>& argv);

}  // namespace tintora
