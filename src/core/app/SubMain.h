#pragma once

#include <filesystem>

namespace tintora {

// The program-wide values the main window and its dialogs share, one of each for the
// life of the process. The edit itself (owner, version, settings) is the EditSession's.
struct SubMain {
    std::filesystem::path presetsFolder;  // ends in a separator
    std::filesystem::path helpPath;
    bool debug = false;
};

}  // namespace tintora
