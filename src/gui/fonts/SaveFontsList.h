#pragma once

#include <filesystem>
#include <string>
#include <vector>

class QWidget;

namespace tintora {

class Dialogs;

// Writes the favorite fonts to fonts.ini. When that fails the user is told which file and
// why, and it returns false: the caller decides what its list shows then.
bool saveFontsList(QWidget* parent, Dialogs& dialogs, const std::filesystem::path& programFolder,
                   const std::vector<std::string>& names);

}  // namespace tintora
