#include "core/app/CommandText.h"

#include <windows.h>

#include "core/platform/win32/WideText.h"

namespace tintora {

// The split arguments are not used: the quotes a user typed are part of the text here.
std::string commandText(const std::vector<std::string>&) {
    const std::string line = toUtf8(GetCommandLineW());
    return std::string(textAfterProgramName(line));
}

}  // namespace tintora
