#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/icq/StyleStore.h"
#include "core/platform/FileResult.h"

namespace tintora::history {

// One state of an owner's window style as a save found it, just before replacing it.
struct State {
    // When it was replaced, UTC: "2026-12-13T15:40:02Z".
    std::string time;
    // The Chat window's style rather than the Message Box's.
    bool chat = false;
    StoredStyle style;
    bool operator==(const State&) const = default;
};

// The states kept per owner; recording one more drops the oldest.
inline constexpr std::size_t kKeptStates = 100;

// The owner's history file in the program folder: "history-<uin>.txt".
std::filesystem::path historyFile(const std::filesystem::path& programFolder, std::int32_t uin);

// The owner's states, newest first; none when the file does not exist. A file that can't
// be read, or holds anything but our lines, is a failure that says where.
FileOutcome<std::vector<State>> readStates(const std::filesystem::path& programFolder,
                                           std::int32_t uin);

// Adds `state` as the newest, keeping the last kKeptStates, under the file lock with a safe
// replace. A damaged file is left as it is and the result says why.
FileResult recordState(const std::filesystem::path& programFolder, std::int32_t uin,
                       const State& state);

// What the user is told when a save went on without its record.
std::string unrecordedText(const FileResult& result);

// "2026-12-13T15:40:02Z".
std::string timeText(std::chrono::system_clock::time_point time);

// What --history prints for state `number`, with a line end: number, time, back and pen as
// RRGGBB, font, size and effects, separated by tabs.
std::string stateLine(std::size_t number, const State& state);

// The effect words of a stored value ("bold italic"), "-" for none.
std::string effectsText(std::int32_t fontEffects);

}  // namespace tintora::history
