/*
 * Turns a parsed command-line switch into calls on the main window and gives back an exit status.
 * run dispatches the switch: setOwner checks and sets ICQ's last owner, runIcq may set the owner
 * and then starts ICQ, and setPreset and rndPreset pick a preset file that applyAndSave applies
 * and saves. Every failure passes through fail, which prints the reason given, or through told,
 * which repeats the last dialog message on standard error. information is static and needs no
 * window.
 */
#include "gui/app/CommandRun.h"

#include <algorithm>

#include "core/app/Version.h"
#include "core/icq/IcqLayout.h"
#include "core/platform/UserConsole.h"
#include "core/presets/PresetFile.h"
#include "core/settings/ConfiguredPath.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/presets/PresetsFrame.h"

namespace tintora {

namespace {

// Converts the path through UTF-16, so each character of the file name keeps its value in the
// QString.
QString shown(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

// Only spaces count as blank, and an empty string is blank too because find_first_not_of returns
// npos; a tab is not blank.
bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Each failure is one line: the dialog title, ": ", the text and a newline.
void printFailure(const QString& text, WithoutConsole without) {
    writeToUser(ConsoleStream::Error,
                std::string(Dialogs::kTitle) + ": " + text.toStdString() + "\n", without);
}

}  // namespace

CommandRun::CommandRun(FormMain& form) : form_(form) {}

// Only --help and --version are handled here; any other switch gives nullopt, so the caller goes
// on.
std::optional<int> CommandRun::information(const CommandLine& line) {
    std::string text;
    if (line.command == CommandSwitch::Help)
        text = usageText();
    else if (line.command == CommandSwitch::Version)
        text = versionLine(programVersion()) + "\n";
    else
        return std::nullopt;
    writeToUser(ConsoleStream::Output, text, WithoutConsole::ShowBox);
    return exitstatus::kDone;
}

// Each case returns; CommandSwitch::None breaks out and gives nullopt.
std::optional<int> CommandRun::run(const CommandLine& line) {
    switch (line.command) {
        case CommandSwitch::RunIcq:
            return runIcq(line.argument);
        case CommandSwitch::SetOwner:
            return setOwner(line.argument, "/setowner");
        case CommandSwitch::SetPreset:
            return setPreset(line.argument);
        case CommandSwitch::RndPreset:
            return rndPreset();
        case CommandSwitch::Help:
        case CommandSwitch::Version:
            return information(line);
        case CommandSwitch::None:
            break;
    }
    return std::nullopt;
}

int CommandRun::runIcq(const std::string& argument) {
    // A UIN that can't be set doesn't keep ICQ from starting; the status still tells.
    int status = blank(argument) ? exitstatus::kDone : setOwner(argument, "/runicq");
    if (!form_.MnuRunIcq_Click())
        status = std::max(status, told(exitstatus::kFailed));
    return status;
}

int CommandRun::setOwner(const std::string& argument, const char* command) {
    // readUinArgument sorts the text into a UIN, a number out of range, or no number at all.
    const UinArgument uin = readUinArgument(argument);
    switch (uin.kind) {
        case UinArgument::Kind::Uin:
            return form_.SetLastICQOwner(uin.uin) ? exitstatus::kDone : told(exitstatus::kFailed);
        case UinArgument::Kind::OutOfRange: {
            // No owner can have it: the same message as for any number that isn't listed.
            const QString number = QString::fromStdString(argument).trimmed();
            form_.platform().dialogs().message(&form_, Dialogs::kTitle,
                                               FormMain::ownerMissingText(number));
            return told(exitstatus::kFailed);
        }
        case UinArgument::Kind::NotANumber:
            break;
    }
    // Only a text that is not a number gets here: "   " gives "/setowner needs a UIN." and "abc"
    // gives "/setowner: \"abc\" is not a UIN.".
    if (blank(argument))
        return fail(exitstatus::kUsage, QString("%1 needs a UIN.").arg(command));
    return fail(exitstatus::kUsage,
                QString("%1: \"%2\" is not a UIN.").arg(command, QString::fromStdString(argument)));
}

int CommandRun::setPreset(const std::string& argument) {
    if (blank(argument))
        return fail(exitstatus::kUsage, "/setpreset needs the path of a preset file.");
    // configuredPath is given the presets folder together with the text of the argument.
    const std::filesystem::path file = configuredPath(argument, form_.subMain().presetsFolder);
    std::error_code ec;
    // The error_code overload makes a file-system error read as no file instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return fail(exitstatus::kFailed, "There is no preset file " + shown(file) + ".");
    // A refusal holds the reason the file is not taken as a preset, and that text becomes the
    // failure.
    if (const auto refusal = presets::presetRefusal(file, shown(file).toStdString()))
        return fail(exitstatus::kFailed, QString::fromStdString(*refusal));
    return applyAndSave(file);
}

int CommandRun::rndPreset() {
    // The list is read again so that the entries match the folder at this moment.
    form_.LoadPresets();
    // The file each entry was read from, which its shown name need not match; only the
    // files that are presets.
    std::vector<std::filesystem::path> files;
    for (const presets::Entry& entry : form_.presetsFrame()->entries()) {
        if (!presets::presetRefusal(entry.file, entry.text))
            files.push_back(entry.file);
    }
    if (files.empty())
        return fail(exitstatus::kFailed,
                    "There are no presets in " + shown(form_.subMain().presetsFolder) + ".");
    // files is not empty here, so size − 1 cannot wrap below zero.
    const auto last = static_cast<std::int32_t>(files.size() - 1);
    // The clamp keeps the index within 0..last whatever random returns: with three files last is
    // 2, so 5 becomes 2 and −1 becomes 0.
    const std::int32_t index = std::clamp(form_.platform().random(last, 0), 0, last);
    return applyAndSave(files[static_cast<std::size_t>(index)]);
}

int CommandRun::applyAndSave(const std::filesystem::path& file) {
    // The window would offer the version dialog; a command says how to choose it instead.
    if (!icq::versionChosen(form_.subMain().icqVersion))
        return fail(exitstatus::kFailed, QString::fromUtf8(icq::kVersionNotChosen) +
                                             " Start Tintora with its window once, or set "
                                             "ICQVer=1 (ICQ99) or 2 (ICQ2000) under [General] "
                                             "in tint.ini.");
    // The owner comes from ICQ's last owner, read when the owners were loaded.
    if (!form_.ownerSelected())
        return fail(exitstatus::kFailed,
                    "No owner is selected: ICQ's last owner is not among the local owners, so "
                    "nothing was saved.");
    // The preset becomes New Settings and is then saved as the Save button would save it; a failed
    // save has already shown its dialog, which told repeats.
    form_.SetPresetValues(file);
    return form_.MnuSave_Click() ? exitstatus::kDone : told(exitstatus::kFailed);
}

int CommandRun::fail(int status, const QString& reason) {
    printFailure(reason, WithoutConsole::ShowBox);
    return status;
}

int CommandRun::told(int status) {
    // told uses the last message the dialogs recorded.
    const QStringList& said = form_.platform().dialogs().shown();
    // Without a display, or when no dialog was shown, nothing is printed; "Could not save.\nAccess
    // denied." prints as "Could not save. Access denied.".
    if (!Dialogs::headless() && !said.isEmpty())
        printFailure(QString(said.last()).replace('\n', ' ').simplified(), WithoutConsole::Drop);
    return status;
}

}  // namespace tintora
