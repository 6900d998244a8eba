#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "core/icq/WindowStyle.h"

namespace tintora {

// The program-wide values the main window and its dialogs share, one of each for the
// life of the process.
struct SubMain {
    std::filesystem::path presetsFolder;  // ends in a separator
    std::filesystem::path helpPath;
    bool debug = false;
    std::int16_t icqVersion = 0;  // 1 ICQ99, 2 ICQ2000, anything else: not chosen yet
    UndoColors undo;
    std::string ownerKey;  // empty until an owner is selected
};

}  // namespace tintora
