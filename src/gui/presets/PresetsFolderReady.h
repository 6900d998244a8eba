#pragma once

#include <filesystem>

class QWidget;

namespace tintora {

class Dialogs;

// Before a preset is written: a missing presets folder is made, last level only, when the
// user agrees. Declined when the user would not have it made; Failed when it could not be
// (the user told why).
enum class FolderReady { Ready, Declined, Failed };
FolderReady PresetsFolderReady(const std::filesystem::path& folder, Dialogs& dialogs,
                               QWidget* parent);

}  // namespace tintora
