/*
 * Runs one command-line switch without the window. ReadCommandLine parses the command text,
 * readies the program folder and answers --help and --version at once. For any other switch it
 * builds a registry over the default store and a CommandRun that carries the switch out. run calls
 * load first, which reads tint.ini, the owners, ICQ's last owner, that owner's save options and
 * the Message Box style into the EditSession, and then the switch's handler, whose status becomes
 * the exit status. Handlers check their argument through listedOwner, write through the session or
 * the registry, and report refusals through fail or tell, which print one line and return the
 * status they were given.
 */
#include "core/app/CommandRun.h"

#include <algorithm>
#include <charconv>

#include "core/app/CommandText.h"
#include "core/app/ProgramFolder.h"
#include "core/app/Version.h"
#include "core/color/Contrast.h"
#include "core/icq/IcqProgram.h"
#include "core/icq/Registry.h"
#include "core/icq/StoreFailureText.h"
#include "core/platform/ProcessLauncher.h"
#include "core/platform/UserConsole.h"
#include "core/presets/PresetFile.h"
#include "core/presets/PresetFolder.h"
#include "core/registry/DefaultRegistry.h"
#include "core/session/SaveHistory.h"
#include "core/settings/ConfiguredPath.h"
#include "core/settings/Misc.h"
#include "core/settings/TintIni.h"

namespace tintora {

namespace {

constexpr std::string_view kTitle = "Tintora";

// The path's UTF-8 bytes in a plain string, for messages, so that a name outside the code page
// still shows.
std::string shown(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// Space, tab, newline, vertical tab, form feed and carriage return: the characters oneLine turns
// into a single space.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// True for an empty string or one of spaces only; a tab or newline counts as text here, unlike in
// oneLine.
bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Blanks at either end dropped, each run of them inside one space: a message in one line.
std::string oneLine(std::string_view text) {
    // Example: "  a\n\tb  " gives "a b". pending is set only once a character has been kept, so
    // leading blanks are dropped. It is acted on only before a later character, so trailing blanks
    // are dropped too.
    std::string line;
    bool pending = false;
    for (const char c : text) {
        if (isBlank(c)) {
            pending = !line.empty();
            continue;
        }
        if (pending)
            line += ' ';
        pending = false;
        line += c;
    }
    return line;
}

// The window would offer the version dialog; a command says how to choose it instead.
std::string versionNotChosenText() {
    return std::string(icq::kVersionNotChosen) +
           " Start Tintora with its window once, or set ICQVer=1 (ICQ99) or 2 (ICQ2000) under "
           "[General] in tint.ini.";
}

}  // namespace

// The status is returned unchanged, so a caller can end with return fail(...).
// WithoutConsole::ShowBox lets writeToUser show a message box when there is no console to write
// to.
int fail(int status, std::string_view reason) {
    writeToUser(ConsoleStream::Error, std::string(kTitle) + ": " + std::string(reason) + "\n",
                WithoutConsole::ShowBox);
    return status;
}

int tell(int status, std::string_view message) {
    return fail(status, oneLine(message));
}

// startProgram and random start as the platform's functions and, being public, can be replaced
// before run. session_ is built from registry_ and programFolder_, which the header declares
// before it, so both are initialized by then; reordering those members would hand the session
// uninitialized values.
CommandRun::CommandRun(std::filesystem::path programFolder, Registry& registry,
                       std::filesystem::path installedHelp)
    : startProgram([](const std::string& name) { return tintora::startProgram(name); }),
      random([](std::int32_t high, std::int32_t low) { return RandomNumber(high, low); }),
      programFolder_(std::move(programFolder)),
      registry_(registry),
      installedHelp_(std::move(installedHelp)),
      session_(registry_, programFolder_) {}

std::optional<int> CommandRun::ReadCommandLine(const std::vector<std::string>& arguments) {
    // No switch means the window is to open, so nothing runs here and nullopt is returned.
    const CommandLine line = parseCommandLine(commandText(arguments));
    if (line.command == CommandSwitch::None)
        return std::nullopt;
    // Any start of the program, --version too, makes the user's folder ready.
    const ProgramFolder where = locateProgramFolder();
    // A folder that can't be made ready is told but does not stop the command; the status tell
    // returns is dropped.
    if (const auto reason = prepareProgramFolder(where))
        tell(0, *reason + "\nSettings and presets will not be kept.");
    // --help and --version are answered before any registry store is made.
    if (const auto code = information(line))
        return code;
    // store, registry and command are locals declared in that order, so the store outlives the
    // registry built over it, and both outlive the command.
    const std::unique_ptr<RegistryStore> store = makeDefaultRegistryStore();
    Registry registry(*store);
    CommandRun command(where.folder, registry, where.installedHelp());
    return command.run(line);
}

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

std::optional<int> CommandRun::run(const CommandLine& line) {
    // information is checked again because run is public and can be given any parsed line.
    if (const auto code = information(line))
        return code;
    if (line.command == CommandSwitch::None)
        return std::nullopt;
    // Every switch below needs the state load reads, so loading comes before the dispatch. The
    // last three cases are answered or excluded above and only keep the switch complete.
    load();
    switch (line.command) {
        case CommandSwitch::RunIcq:
            return runIcq(line.argument);
        case CommandSwitch::SetOwner:
            return setOwner(line.argument, "/setowner");
        case CommandSwitch::SetPreset:
            return setPreset(line.argument);
        case CommandSwitch::RndPreset:
            return rndPreset();
        case CommandSwitch::History:
            return listHistory(line.argument);
        case CommandSwitch::Restore:
            return restore(line.argument);
        case CommandSwitch::Help:
        case CommandSwitch::Version:
        case CommandSwitch::None:
            break;
    }
    return std::nullopt;
}

void CommandRun::load() {
    // Only the presets folder and the ICQ version are kept from what readGeneral returns.
    const tintini::General general = tintini::readGeneral(
        programFolder_, tintini::kDesignedWindowX, tintini::kDesignedWindowY, installedHelp_);
    presetsFolder_ = general.presetsFolder;
    // No version chosen: there is no one to ask, and nothing is stored.
    session_.setIcqVersion(general.icqVersion);

    // owners_ takes whatever readOwners returned even when it failed. The early return then leaves
    // no owner selected and choice_ all false, so applyAndSave finds no owner.
    icq::OwnerList read = icq::readOwners(registry_);
    owners_ = std::move(read.owners);
    if (!read.result) {
        tell(0, storeReadFailureText("The ICQ owners could not be read.", read.result));
        return;
    }
    const std::int32_t last = icq::readLastOwner(registry_);
    // A last owner that is not among the local owners is not selected, and neither its save
    // options nor the Message Box style are read.
    if (std::none_of(owners_.begin(), owners_.end(),
                     [&](const icq::Owner& owner) { return owner.uin == last; }))
        return;
    session_.selectOwner(last);
    const tintini::OwnerOptions options =
        tintini::readOwnerOptions(programFolder_, std::to_string(last));
    // Each save flag is read as a bool: any nonzero value turns the matching choice on.
    for (std::size_t i = 0; i < choice_.size(); ++i)
        choice_[i] = options.save[i] != 0;
    // The style is loaded for Message Box only; restore switches the target later when a state
    // belongs to chat.
    if (const StoreResult loaded = session_.load(Target::Message); !loaded)
        tell(0, storeReadFailureText("The window style could not be read.", loaded));
}

int CommandRun::runIcq(const std::string& argument) {
    // A UIN that can't be set doesn't keep ICQ from starting; the status still tells.
    int status = blank(argument) ? exitstatus::kDone : setOwner(argument, "/runicq");
    if (!startProgram(std::string(icq::kProgramName)))
        status = std::max(status, tell(exitstatus::kFailed, icq::kProgramNotFound));
    return status;
}

int CommandRun::setOwner(const std::string& argument, const char* command) {
    std::int32_t uin = 0;
    // listedOwner has already said why whenever it returns anything but kDone, so its status is
    // passed on as it is.
    if (const int status = listedOwner(argument, command, uin); status != exitstatus::kDone)
        return status;
    // Only a UIN found in owners_ reaches this write, so ICQ's last owner is set only to a locally
    // listed owner.
    const StoreResult written = icq::writeLastOwner(registry_, uin);
    if (!written)
        return tell(exitstatus::kFailed,
                    storeFailureText("ICQ's last owner could not be set.", written));
    return exitstatus::kDone;
}

int CommandRun::listedOwner(const std::string& argument, const char* command, std::int32_t& uin) {
    // readUinArgument sorts the argument into a UIN, a number out of range or not a number. Only
    // the last kind falls through to the usage messages below.
    const UinArgument read = readUinArgument(argument);
    switch (read.kind) {
        case UinArgument::Kind::Uin:
            if (std::none_of(owners_.begin(), owners_.end(),
                             [&](const icq::Owner& owner) { return owner.uin == read.uin; }))
                return tell(exitstatus::kFailed, icq::ownerMissingText(std::to_string(read.uin)));
            uin = read.uin;
            return exitstatus::kDone;
        case UinArgument::Kind::OutOfRange:
            // No owner can have it: the same message as for any number that isn't listed.
            return tell(exitstatus::kFailed, icq::ownerMissingText(oneLine(argument)));
        case UinArgument::Kind::NotANumber:
            break;
    }
    // A missing or non-numeric UIN is kUsage; a well-formed UIN with no owner is kFailed. Since
    // blank counts spaces only, an argument made of tabs gets the "is not a UIN" message.
    if (blank(argument))
        return fail(exitstatus::kUsage, std::string(command) + " needs a UIN.");
    return fail(exitstatus::kUsage, std::string(command) + ": \"" + argument + "\" is not a UIN.");
}

int CommandRun::listHistory(const std::string& argument) {
    std::int32_t uin = 0;
    if (const int status = listedOwner(argument, "--history", uin); status != exitstatus::kDone)
        return status;
    // Only the history of a locally listed owner is read; on failure the reader's reason follows
    // the fixed sentence.
    const auto states = history::readStates(programFolder_, uin);
    if (!states)
        return tell(exitstatus::kFailed,
                    "The save history could not be read. " + states.result().why);
    std::string text;
    // States are shown numbered from 1, the numbers restore takes. An empty history prints nothing
    // and still gives kDone.
    for (std::size_t i = 0; i < states->size(); ++i)
        text += history::stateLine(i + 1, (*states)[i]);
    if (!text.empty())
        writeToUser(ConsoleStream::Output, text, WithoutConsole::ShowBox);
    return exitstatus::kDone;
}

int CommandRun::restore(const std::string& argument) {
    // The UIN, then after the last blank the state's number.
    const std::string trimmed = argument.substr(0, argument.find_last_not_of(' ') + 1);
    const std::size_t split = trimmed.find_last_of(' ');
    if (blank(trimmed))
        return fail(exitstatus::kUsage, "--restore needs a UIN and a state number.");
    // A single word such as "12345" has no space, and "  3" splits at index 1 with a blank UIN
    // part; both get this message.
    if (split == std::string::npos || blank(trimmed.substr(0, split)))
        return fail(exitstatus::kUsage, "--restore needs a state number after the UIN.");
    std::int32_t uin = 0;
    if (const int status = listedOwner(trimmed.substr(0, split), "--restore", uin);
        status != exitstatus::kDone)
        return status;
    const std::string numberText = trimmed.substr(split + 1);
    std::size_t number = 0;
    // The whole text must be decimal digits. from_chars into an unsigned size_t takes no sign, and
    // end must reach the last character, so "3x" and "-1" are refused.
    const auto [end, error] =
        std::from_chars(numberText.data(), numberText.data() + numberText.size(), number);
    if (numberText.empty() || numberText.front() == '+' || error != std::errc() ||
        end != numberText.data() + numberText.size())
        return fail(exitstatus::kUsage, "--restore: \"" + numberText + "\" is not a state number.");
    const auto states = history::readStates(programFolder_, uin);
    if (!states)
        return tell(
            exitstatus::kFailed,
            "The save history could not be read, so nothing was restored. " + states.result().why);
    // States count from 1. Example: with two states, "5" gives "UIN 12345 has no state 5 in its
    // save history, which holds 2 states"; "0" is refused the same way.
    if (number == 0 || number > states->size())
        return fail(exitstatus::kFailed,
                    "UIN " + std::to_string(uin) + " has no state " + numberText +
                        " in its save history, which holds " + std::to_string(states->size()) +
                        (states->size() == 1 ? " state" : " states") + "; nothing was restored.");
    const history::State& state = (*states)[number - 1];
    // The owner and target are set before saveHasKey is asked. A missing key is reported as an
    // unchosen ICQ version before restore writes anything.
    session_.selectOwner(uin);
    session_.setTarget(state.chat ? Target::Chat : Target::Message);
    if (!session_.saveHasKey())
        return fail(exitstatus::kFailed, versionNotChosenText());
    return saved(session_.restore(state));
}

int CommandRun::saved(const SaveResult& result) {
    // A failed save gives kFailed. A save whose history entry went unrecorded is told but still
    // gives kDone, because the settings themselves were saved.
    if (!result)
        return tell(exitstatus::kFailed,
                    storeFailureText("The settings could not be saved.", result));
    if (!result.history)
        tell(exitstatus::kDone, history::unrecordedText(result.history));
    return exitstatus::kDone;
}

int CommandRun::setPreset(const std::string& argument) {
    if (blank(argument))
        return fail(exitstatus::kUsage, "/setpreset needs the path of a preset file.");
    // The argument goes to configuredPath together with presetsFolder_, and the resulting file is
    // checked with presetFileFit before the session applies anything.
    const std::filesystem::path file = configuredPath(argument, presetsFolder_);
    if (const FileResult fit = EditSession::presetFileFit(file, shown(file)); !fit)
        return fail(exitstatus::kFailed, fit.why);
    return applyAndSave(file);
}

int CommandRun::rndPreset() {
    // The file each entry was read from, which its shown name need not match; only the
    // files that are presets.
    std::vector<std::filesystem::path> files;
    for (const presets::Entry& entry : presets::listPresets(presetsFolder_)) {
        // Entries that presetRefusal objects to are skipped, so a random pick never lands on a
        // file that would be refused.
        if (!presets::presetRefusal(entry.file, entry.text))
            files.push_back(entry.file);
    }
    if (files.empty())
        return fail(exitstatus::kFailed, "There are no presets in " + shown(presetsFolder_) + ".");
    const auto last = static_cast<std::int32_t>(files.size() - 1);
    // random may return any number; clamp keeps the index in 0..last. Example: three presets give
    // last 2, and a return of 5 picks index 2. The empty check above keeps files.size() - 1 from
    // wrapping.
    const std::int32_t index = std::clamp(random(last, 0), 0, last);
    return applyAndSave(files[static_cast<std::size_t>(index)]);
}

int CommandRun::applyAndSave(const std::filesystem::path& file) {
    // The window would offer the version dialog; a command says how to choose it instead.
    if (!icq::versionChosen(session_.icqVersion()))
        return fail(exitstatus::kFailed, versionNotChosenText());
    // Both checks run before the preset is applied, so a refusal leaves the session's settings as
    // they were loaded.
    if (!session_.owner())
        return fail(exitstatus::kFailed,
                    "No owner is selected: ICQ's last owner is not among the local owners, so "
                    "nothing was saved.");
    const FileResult applied = session_.applyPresetFile(file, shown(file));
    if (!applied)
        return fail(exitstatus::kFailed, applied.why);
    // The contrast warning follows only a successful save, after any unrecorded-history message
    // from saved.
    const int status = saved(session_.save(choice_));
    if (status == exitstatus::kDone)
        warnBelowAA();
    return status;
}

void CommandRun::warnBelowAA() const {
    const WindowStyle& style = session_.newSettings();
    // Colors that were not saved, or a system color, which the desktop's theme draws, have
    // no pair to judge here.
    if (!choice_[0] && !choice_[1])
        return;
    if (style.pen < 0 || style.back < 0)
        return;
    // The reading depends on font size and boldness as well as on the two colors, so all four are
    // passed.
    const contrast::Reading reading = contrast::readingOf(
        contrast::rgbOf(style.pen), contrast::rgbOf(style.back), style.size, style.bold);
    if (!reading.belowAA())
        return;
    // Never a message box: a script that saves a hard-to-read style must not wait on a click.
    writeToUser(ConsoleStream::Error,
                std::string(kTitle) + ": Warning: " + contrast::belowAAText(reading) +
                    " It was saved all the same.\n",
                WithoutConsole::Drop);
}

}  // namespace tintora
