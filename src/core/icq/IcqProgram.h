#pragma once

#include <string_view>

namespace tintora::icq {

// ICQ's program, started by its bare name as the desktop finds programs (the search path;
// on Windows also the programs registered in App Paths).
inline constexpr std::string_view kProgramName = "Icq";
// What the window and the command line say when no such program could be started.
inline constexpr std::string_view kProgramNotFound =
    "ICQ could not be started: no program named Icq was found.";

}  // namespace tintora::icq
