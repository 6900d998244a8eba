#pragma once

#include <filesystem>

namespace tintora {

// The folder of tint.ini, fonts.ini and the presets: TINTORA_HOME when set, else the
// executable's folder.
std::filesystem::path programFolder();

}  // namespace tintora
