#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "core/app/CommandLine.h"

namespace tintora {

class FormMain;

// Carries out a command of the command line on the main window that start-up has loaded
// so far, and gives the program's exit status. A failure is said on standard error in one
// line: the message a dialog showed, or the reason itself when no dialog showed one. On
// Windows that is the console of the command prompt, or a message box (`writeToUser`).
class CommandRun {
  public:
    explicit CommandRun(FormMain& form);

    // --help and --version, printed on standard output before anything is loaded.
    static std::optional<int> information(const CommandLine& line);

    // The four commands; nullopt when the line holds none of them.
    std::optional<int> run(const CommandLine& line);

  private:
    int runIcq(const std::string& argument);
    int setOwner(const std::string& argument, const char* command);
    int setPreset(const std::string& argument);
    int rndPreset();
    int applyAndSave(const std::filesystem::path& file);

    // Says `reason` on standard error.
    int fail(int status, const QString& reason);
    // A step failed and a dialog said why: with a display the box was shown, so the text
    // goes to standard error as well.
    int told(int status);

    FormMain& form_;
};

}  // namespace tintora
