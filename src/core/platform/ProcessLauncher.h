#pragma once

#include <string>

namespace tintora {

// Starts a program by its bare name, found the way the desktop finds one (the search
// path; App Paths on Windows), without waiting for it. Returns false when nothing could
// be started.
bool startProgram(const std::string& name);

}  // namespace tintora
