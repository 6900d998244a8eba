#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/icq/StyleStore.h"
#include "core/icq/WindowStyle.h"
#include "core/platform/FileResult.h"
#include "core/presets/PresetFile.h"
#include "core/registry/RegistryStore.h"
#include "core/session/SaveHistory.h"

namespace tintora {

class Registry;

// Which of the owner's windows the edit loads from and saves to.
enum class Target { Message, Chat };

// How a save went: the write to ICQ's keys, and beside it the record of the values it
// replaced in the owner's history. A history that could not be written never stops a save.
struct SaveResult : StoreResult {
    FileResult history;
};

// One edit of an owner's window style, whether a window shows it or a command runs it:
// the selected owner, the ICQ version and the target, New Settings (with the size as its
// text, so a loaded half point such as "8.5" is saved as it was read) and Current
// Settings, and the colors Undo puts back. Each operation says how it went; none tells
// the user anything.
class EditSession {
  public:
    EditSession(Registry& registry, std::filesystem::path programFolder);

    std::int16_t icqVersion() const { return icqVersion_; }
    void setIcqVersion(std::int16_t version) { icqVersion_ = version; }

    // The selected owner; none at first. Selecting one loads nothing.
    std::optional<std::int32_t> owner() const { return owner_; }
    // "Software\Mirabilis\ICQ\Owners\<uin>", empty while no owner is selected.
    const std::string& ownerKey() const { return ownerKey_; }
    void selectOwner(std::int32_t uin);

    Target target() const { return target_; }
    // The target a save goes to; a load sets it too.
    void setTarget(Target target) { target_ = target; }

    // New Settings: the frames of a window edit it in place.
    WindowStyle& newSettings() { return new_; }
    const WindowStyle& newSettings() const { return new_; }
    const WindowStyle& currentSettings() const { return current_; }
    // Current Settings become New Settings.
    void copySettings() { current_ = new_; }
    // The size as the size box holds it.
    const std::string& sizeText() const { return sizeText_; }
    // The size box's rule: a text below 6 or above 20, or no number, becomes 6 or 20, and
    // New Settings takes the size whole.
    void setSizeText(std::string_view text);
    const UndoColors& undoColors() const { return undo_; }

    // New Settings' colors, font name, size text and effect toggles.
    presets::Applied edit() const;
    // Puts an edit back (the size box's rule applies): what a window keeps across a reload.
    void setEdit(const presets::Applied& edit);

    // Reads the target's style of the selected owner into New Settings and Current
    // Settings; the undo colors become its colors. A style that could not be read is not
    // taken for the stored one: the edit stays as it was and the result says why.
    StoreResult load(Target target);

    // Applies a preset: its values, and for what it lacks black colors, the current font
    // and effects and a size one below the one New Settings has now.
    void applyPreset(const presets::Preset& preset);
    // The same for a file; the edit is left alone when it is not fit (presetFileFit).
    FileResult applyPresetFile(const std::filesystem::path& file, std::string_view shown);
    // Missing when there is no such file, Refused when it is no preset; the reason names
    // the file as `shown`.
    static FileResult presetFileFit(const std::filesystem::path& file, std::string_view shown);

    // Whether a save of the target has a key to go to (the Message Box has none before
    // the ICQ version is chosen). Without one, save and undo write nothing.
    bool saveHasKey() const;
    // Writes the ticked parts of New Settings to the target's keys; Current Settings then
    // become New Settings. A failed write changes nothing. Before writing, the owner's
    // stored style goes into the owner's history.
    SaveResult save(const SaveChoice& choice);
    // Saves New Settings with the undo colors; a failed save leaves New Settings as they were.
    SaveResult undo(const SaveChoice& choice);
    // Loads the state's target, then saves the state whole over it (a save like any other,
    // so recorded too); the undo colors are those it replaced. The size follows the size
    // box's rule as a loaded size does.
    SaveResult restore(const history::State& state);

  private:
    // A font of the favorite fonts list takes the list's spelling, as the font panel's
    // choice from the list does, and the size box's size whole.
    void takeFavoriteFont();
    // New Settings take a stored style as a load reads it.
    void takeStored(const StoredStyle& stored);
    // The owner's stored style of the target as the newest state of its history.
    FileResult recordHistory(const std::string& loadKey);
    bool chat() const { return target_ == Target::Chat; }

    Registry& registry_;
    std::filesystem::path programFolder_;
    std::int16_t icqVersion_ = 0;
    std::optional<std::int32_t> owner_;
    std::string ownerKey_;
    Target target_ = Target::Message;
    WindowStyle new_;
    WindowStyle current_;
    std::string sizeText_ = "8";
    UndoColors undo_;
};

}  // namespace tintora
