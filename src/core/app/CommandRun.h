#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/app/CommandLine.h"
#include "core/icq/IcqLayout.h"
#include "core/icq/StyleStore.h"
#include "core/session/EditSession.h"

namespace tintora {

class Registry;

// Carries out a command of the command line on an edit session, without a window: it
// loads what the window's start-up would (tint.ini, the owners, ICQ's last owner and its
// Message Box style), runs the command and gives the program's exit status. A failure is
// said on standard error in one line; on Windows that is the console of the command
// prompt, or a message box (`writeToUser`). A question the window would ask takes its
// negative answer.
class CommandRun {
  public:
    CommandRun(std::filesystem::path programFolder, Registry& registry,
               std::filesystem::path installedHelp = {});

    // The program's own command line: --help and --version are answered, a command is
    // carried out on the desktop's program folder and registry. Nothing when the line holds
    // no command and the window is to open.
    static std::optional<int> ReadCommandLine(const std::vector<std::string>& arguments);

    // --help and --version, printed on standard output before anything is loaded.
    static std::optional<int> information(const CommandLine& line);

    // The commands; nullopt when the line holds none of them.
    std::optional<int> run(const CommandLine& line);

    // Starts a program by its bare name; false when nothing could be started.
    std::function<bool(const std::string&)> startProgram;
    // RandomNumber(high, low).
    std::function<std::int32_t(std::int32_t, std::int32_t)> random;

  private:
    void load();
    int runIcq(const std::string& argument);
    int setOwner(const std::string& argument, const char* command);
    // kDone when `argument` names a local owner, which `uin` then holds; else the status
    // /setowner gives, with its message said.
    int listedOwner(const std::string& argument, const char* command, std::int32_t& uin);
    int listHistory(const std::string& argument);
    int restore(const std::string& argument);
    // The status of a save, its failure or a history that went unrecorded said.
    int saved(const SaveResult& result);
    int setPreset(const std::string& argument);
    int rndPreset();
    int applyAndSave(const std::filesystem::path& file);
    // One line on standard error when the saved colors read below AA; the save stands.
    void warnBelowAA() const;

    std::filesystem::path programFolder_;
    Registry& registry_;
    std::filesystem::path installedHelp_;
    std::filesystem::path presetsFolder_;
    EditSession session_;
    std::vector<icq::Owner> owners_;
    SaveChoice choice_{};
};

// Says `reason` to the user on standard error after the program's name, and gives `status`.
int fail(int status, std::string_view reason);
// The same for a message the window would show in a box: in one line.
int tell(int status, std::string_view message);

}  // namespace tintora
