#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/platform/FileResult.h"

namespace tintora::presets {

// One entry of the presets list: the text shown, and the file it was read from, which is
// what picking, previewing and deleting the entry use.
struct Entry {
    std::string text;
    std::filesystem::path file;
    bool operator==(const Entry&) const = default;
};

// The presets of a folder, sorted by their text regardless of letter case. Every plain
// file whose name ends in ".ini" (in any letter case) is one; sub-folders, links, hidden
// and system files are not. An entry's text is the file's "Preset_Name", or the file's own
// name when it has none. A missing folder lists nothing. Each file is read once.
std::vector<Entry> listPresets(const std::filesystem::path& folder);

// The file a preset of this name is saved to: the file of the folder whose name matches
// its lower-case file name regardless of letter case, or else that lower-case name.
std::filesystem::path presetFile(const std::filesystem::path& folder, std::string_view name);

// Whether `file` names an entry directly inside `folder` (no sub-folder, no way out).
bool inFolder(const std::filesystem::path& folder, const std::filesystem::path& file);

// Deletes the file of an entry: Missing when it is gone already. Anything but a plain file
// or link directly inside the folder is Refused.
FileResult removePreset(const std::filesystem::path& folder, const std::filesystem::path& file);

// The name a preset file brings along: its "Preset_Name", or else its file name without
// ".ini".
std::string broughtName(const std::filesystem::path& file);

// Copies the preset file `source` into the folder as the preset `name`: to the file a save
// of that name writes (replacing what is there), with its "Preset_Name" set to `name`.
// Gives that file.
FileOutcome<std::filesystem::path> importPreset(const std::filesystem::path& folder,
                                                const std::filesystem::path& source,
                                                std::string_view name);

// Copies a preset's file to `target` as it is, replacing what is there.
FileResult exportPreset(const std::filesystem::path& file, const std::filesystem::path& target);

// Renames the preset listed from `file`: its file becomes the one a save of `name` writes,
// and its "Preset_Name" `name`, together. Refused when another file of the folder has that
// name; when a step fails the preset keeps its old name and file. Gives the new file.
FileOutcome<std::filesystem::path> renamePreset(const std::filesystem::path& folder,
                                                const std::filesystem::path& file,
                                                std::string_view name);

}  // namespace tintora::presets
