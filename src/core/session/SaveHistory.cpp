/*
 * Keeps each owner's save history as a text file in the program folder: a header line, then one
 * tab-separated line per state, oldest first. readStates parses it and reverses the result to
 * newest first. recordState takes the file lock, reads and parses the file again, appends the new
 * state, keeps the last kKeptStates and replaces the whole file. A line that fails to parse
 * refuses the whole file, so a damaged history is never rewritten. timeText, effectsText and
 * stateLine format states for display.
 */
#include "core/session/SaveHistory.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "core/platform/AtomicFile.h"
#include "core/platform/FileEdit.h"
#include "core/presets/PresetText.h"

namespace tintora::history {
namespace {

// The first line of a history file; a file that begins otherwise is not ours.
constexpr std::string_view kHeader = "Tintora save history 1";
// How long recordState waits for another writer's lock before its result is a failure.
constexpr std::chrono::milliseconds kLockWait{10000};
// Indexed by effectsText in the order decodeEffects gives its flags.
constexpr std::string_view kEffectWords[] = {"bold", "italic", "strikethru", "underline"};

// The whole text must be a decimal int32: "12" gives 12, while "", "12x" or a value out of range
// gives nullopt.
std::optional<std::int32_t> number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Empty fields are kept: "a\t\tb" gives "a", "" and "b", and an empty line gives one empty field,
// which parseLine then refuses.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        out.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos)
            return out;
        start = tab + 1;
    }
}

// time, M or C, back, pen, font, height, effects.
std::string fileLine(const State& state) {
    // The font name goes through escapedText, and parseLine reads it back with unescapedText.
    return state.time + "\t" + (state.chat ? "C" : "M") + "\t" +
           presets::rrggbbText(state.style.back) + "\t" + presets::rrggbbText(state.style.pen) +
           "\t" + presets::escapedText(state.style.fontName) + "\t" +
           std::to_string(state.style.fontHeight) + "\t" + std::to_string(state.style.fontEffects) +
           "\n";
}

std::optional<State> parseLine(std::string_view line) {
    const std::vector<std::string_view> f = fields(line);
    // A line needs exactly seven fields, a non-empty time and "M" or "C".
    if (f.size() != 7 || f[0].empty() || (f[1] != "M" && f[1] != "C"))
        return std::nullopt;
    const auto back = presets::rrggbbColor(f[2]);
    const auto pen = presets::rrggbbColor(f[3]);
    auto font = presets::unescapedText(f[4]);
    const auto height = number(f[5]);
    const auto effects = number(f[6]);
    // Any field that doesn't read makes the whole line unreadable.
    if (!back || !pen || !font || !height || !effects)
        return std::nullopt;
    return State{std::string(f[0]), f[1] == "C",
                 StoredStyle{*back, *pen, std::move(*font), *height, *effects}};
}

// UTF-8 bytes of the path, so messages don't depend on the native path encoding.
std::string shown(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// The states oldest first, as the file holds them.
FileOutcome<std::vector<State>> parse(std::string_view text, const std::filesystem::path& file) {
    std::vector<State> states;
    // An empty file is an empty history and needs no header.
    if (text.empty())
        return states;
    std::size_t lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A trailing CR is dropped, so CRLF files parse like LF files.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A last line without '\n' sets start past text.size(), which ends the loop.
        start = end + 1;
        if (++lineNumber == 1) {
            if (line != kHeader)
                return FileResult::failure(FileResult::Kind::Refused,
                                           shown(file) + " is not a Tintora history file.");
            continue;
        }
        auto state = parseLine(line);
        if (!state)
            return FileResult::failure(
                FileResult::Kind::Refused,
                shown(file) + " is damaged at line " + std::to_string(lineNumber) + ".");
        states.push_back(std::move(*state));
    }
    return states;
}

}  // namespace

// Owner 12345 gives "history-12345.txt".
std::filesystem::path historyFile(const std::filesystem::path& programFolder, std::int32_t uin) {
    return programFolder / ("history-" + std::to_string(uin) + ".txt");
}

FileOutcome<std::vector<State>> readStates(const std::filesystem::path& programFolder,
                                           std::int32_t uin) {
    const std::filesystem::path file = historyFile(programFolder, uin);
    const FileOutcome<std::string> text = readFileContents(file);
    if (!text) {
        // No file yet is an empty history, not a failure; other read errors pass through.
        if (text.result().kind == FileResult::Kind::Missing)
            return std::vector<State>{};
        return text.result();
    }
    FileOutcome<std::vector<State>> states = parse(*text, file);
    if (states)
        std::reverse(states->begin(), states->end());
    return states;
}

FileResult recordState(const std::filesystem::path& programFolder, std::int32_t uin,
                       const State& state) {
    const std::filesystem::path file = historyFile(programFolder, uin);
    // The lock is held from before the read until the replace, so no other recordState can write
    // between them.
    FileOutcome<FileEdit> edit = FileEdit::begin(file, kLockWait);
    if (!edit)
        return edit.result();
    const FileOutcome<std::string> text = readFileContents(file);
    if (!text)
        return text.result();
    FileOutcome<std::vector<State>> states = parse(*text, file);
    // A damaged file ends the record here, with nothing written.
    if (!states)
        return states.result();
    states->push_back(state);
    // With 100 states kept and one added, there are 101, so drop is 1 and the oldest state goes.
    const std::size_t drop = states->size() > kKeptStates ? states->size() - kKeptStates : 0;
    std::string out = std::string(kHeader) + "\n";
    for (std::size_t i = drop; i < states->size(); ++i)
        out += fileLine((*states)[i]);
    // The file is rewritten whole, header included, through the lock's replace.
    const FileOutcome<FileIdentity> replaced = edit->replace({out});
    return replaced ? FileResult{} : replaced.result();
}

std::string unrecordedText(const FileResult& result) {
    return "The settings were saved, but the style they replaced could not be kept in the "
           "save history. " +
           result.why;
}

std::string timeText(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    // The time is floored to whole seconds, then to days, so that date gives the UTC calendar day
    // and clock the time since that midnight.
    const auto seconds = floor<std::chrono::seconds>(time);
    const auto days = floor<std::chrono::days>(seconds);
    const year_month_day date{days};
    const hh_mm_ss clock{seconds - days};
    // The 20-character text plus its terminator fits for any four-digit year.
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(clock.hours().count()),
                  static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

std::string effectsText(std::int32_t fontEffects) {
    const std::array<bool, 4> on = style::decodeEffects(fontEffects);
    std::string text;
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (!on[i])
            continue;
        if (!text.empty())
            text += ' ';
        text += kEffectWords[i];
    }
    return text.empty() ? "-" : text;
}

std::string stateLine(std::size_t number, const State& state) {
    // Unlike fileLine, this shows a display number instead of M or C, style::sizeText instead of
    // the raw height, and effect words instead of the stored number.
    return std::to_string(number) + "\t" + state.time + "\t" +
           presets::rrggbbText(state.style.back) + "\t" + presets::rrggbbText(state.style.pen) +
           "\t" + presets::escapedText(state.style.fontName) + "\t" +
           style::sizeText(state.style.fontHeight) + "\t" + effectsText(state.style.fontEffects) +
           "\n";
}

}  // namespace tintora::history
