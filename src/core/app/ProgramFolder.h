#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tintora {

// Where the program keeps tint.ini, fonts.ini and the presets, and where the files it
// ships with are.
struct ProgramFolder {
    enum class Kind {
        Named,     // TINTORA_HOME
        Portable,  // the executable's own folder
        PerUser,   // the user's data folder, for an installed program
    };
    Kind kind = Kind::Portable;
    std::filesystem::path folder;
    // The installed share/tintora beside the executable's folder (presets, help pages);
    // empty when the program is not installed.
    std::filesystem::path installed;

    // The installed help pages' folder, ending in a separator; empty when not installed.
    std::filesystem::path installedHelp() const;
};

// What the choice depends on.
struct ProgramFolderFacts {
    std::optional<std::filesystem::path> named;  // TINTORA_HOME
    std::filesystem::path executableFolder;
    bool executableFolderWritable = true;
    std::filesystem::path installed;                // as in ProgramFolder
    std::optional<std::filesystem::path> userData;  // $XDG_DATA_HOME or ~/.local/share
};

// TINTORA_HOME wins. Else an installed program, or one whose folder it may not write, uses
// <userData>/tintora; any other keeps its files beside itself (a portable folder).
ProgramFolder chooseProgramFolder(const ProgramFolderFacts& facts);

// The installed share/tintora for an executable in `executableFolder`, when it exists.
std::filesystem::path installedDataFolder(const std::filesystem::path& executableFolder);

// The choice for this process, from its environment and the executable's folder.
ProgramFolder locateProgramFolder();

// The folder of locateProgramFolder().
std::filesystem::path programFolder();

// Makes a per-user folder ready: creates it, and copies the shipped presets into its
// Presets/ when there is none yet, so the user's edits and deletions stay. Returns a
// one-line reason when the folder could not be made ready; nothing for other kinds.
std::optional<std::string> prepareProgramFolder(const ProgramFolder& where);

}  // namespace tintora
