/*
 * Holds one edit of an owner's window style between the registry and the program folder. load
 * reads the target's stored style through style::load into New Settings, Current Settings and the
 * undo colors. save writes the ticked parts through style::save, after history::recordState has
 * kept the style being replaced; undo and restore both end in save. The size lives as text in
 * sizeText_, and fontsize turns it into New Settings' size, whole or exact depending on the step.
 * takeFavoriteFont follows each step that sets the font name.
 */
#include "core/session/EditSession.h"

#include <algorithm>
#include <chrono>

#include "core/fonts/FontSize.h"
#include "core/fonts/FontsIni.h"
#include "core/icq/IcqLayout.h"
#include "core/icq/Registry.h"

namespace tintora {

EditSession::EditSession(Registry& registry, std::filesystem::path programFolder)
    : registry_(registry), programFolder_(std::move(programFolder)) {}

void EditSession::selectOwner(std::int32_t uin) {
    owner_ = uin;
    ownerKey_ = icq::ownerKey(uin);
}

void EditSession::setSizeText(std::string_view text) {
    // A correction is only given for text that breaks the size box's rule; nullopt keeps the text
    // as typed.
    sizeText_ = fontsize::correction(text).value_or(std::string(text));
    new_.size = fontsize::whole(sizeText_);
}

presets::Applied EditSession::edit() const {
    presets::Applied edit;
    edit.back = new_.back;
    edit.pen = new_.pen;
    edit.fontName = new_.fontName;
    edit.sizeText = sizeText_;
    // The order is bold, italic, strikethru, underline, the same order setEdit reads back and
    // decodeEffects gives.
    edit.effects = {new_.bold, new_.italic, new_.strikethru, new_.underline};
    return edit;
}

void EditSession::setEdit(const presets::Applied& edit) {
    new_.back = edit.back;
    new_.pen = edit.pen;
    new_.fontName = edit.fontName;
    setSizeText(edit.sizeText);
    new_.bold = edit.effects[0];
    new_.italic = edit.effects[1];
    new_.strikethru = edit.effects[2];
    new_.underline = edit.effects[3];
    takeFavoriteFont();
}

StoreResult EditSession::load(Target target) {
    target_ = target;
    // Without a known key the load key is empty, and its read result is not checked below, so New
    // Settings take whatever style::load gives for it.
    const std::string key = icq::styleLoadKey(ownerKey_, icqVersion_, chat()).value_or("");
    const StoredStyle stored = style::load(registry_, key);
    // The read result is checked before takeStored, so a failed read leaves New Settings, Current
    // Settings and the undo colors untouched.
    if (const StoreResult read = registry_.store().lastReadResult(); !key.empty() && !read)
        return read;
    takeStored(stored);
    // Undo colors and Current Settings are taken before takeFavoriteFont, so Current Settings keep
    // the stored spelling and exact size.
    undo_ = UndoColors{new_.back, new_.pen};
    current_ = new_;
    takeFavoriteFont();
    return {};
}

void EditSession::takeStored(const StoredStyle& stored) {
    new_.back = stored.back;
    new_.pen = stored.pen;
    new_.fontName = stored.fontName;
    setSizeText(style::sizeText(stored.fontHeight));
    // The size box keeps a loaded half point, and so does New Settings until it is edited.
    new_.size = fontsize::number(sizeText_);
    const std::array<bool, 4> effects = style::decodeEffects(stored.fontEffects);
    new_.bold = effects[0];
    new_.italic = effects[1];
    new_.strikethru = effects[2];
    new_.underline = effects[3];
}

void EditSession::applyPreset(const presets::Preset& preset) {
    // presets::applied fills what the preset lacks from New Settings and the current effects, and
    // setEdit then applies the size rule.
    setEdit(presets::applied(preset, new_, edit().effects));
}

FileResult EditSession::applyPresetFile(const std::filesystem::path& file, std::string_view shown) {
    // Fitness is checked first, so a missing or refused file never reaches readPreset.
    FileResult fit = presetFileFit(file, shown);
    if (fit)
        applyPreset(presets::readPreset(file));
    return fit;
}

FileResult EditSession::presetFileFit(const std::filesystem::path& file, std::string_view shown) {
    std::error_code ec;
    // With an error_code, a path that can't be examined reads as Missing instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec))
        return FileResult::failure(FileResult::Kind::Missing,
                                   "There is no preset file " + std::string(shown) + ".");
    if (auto refusal = presets::presetRefusal(file, shown))
        return FileResult::failure(FileResult::Kind::Refused, std::move(*refusal));
    return {};
}

bool EditSession::saveHasKey() const {
    return icq::styleKeyKnown(icqVersion_, chat());
}

SaveResult EditSession::save(const SaveChoice& choice) {
    // No key: a BadPath failure before anything is read or written.
    if (!saveHasKey())
        return {{StoreError::BadPath, std::string(icq::kVersionNotChosen)}, {}};
    const std::vector<std::string> keys = icq::styleSaveKeys(ownerKey_, icqVersion_, chat());
    WindowStyle edited = new_;
    // The saved size is the exact number of the size text, while New Settings may hold it whole.
    edited.size = fontsize::number(sizeText_);
    // No owner selected or nothing ticked: nothing is written, which is no failure, and
    // nothing is replaced either.
    const bool writes = owner_ && std::find(choice.begin(), choice.end(), true) != choice.end();
    SaveResult result;
    // History is recorded only when something will be written; its failure stays in result.history
    // and does not stop the write.
    if (writes)
        result.history =
            recordHistory(icq::styleLoadKey(ownerKey_, icqVersion_, chat()).value_or(""));
    // Only the StoreResult base is assigned, so the history result set above is kept.
    static_cast<StoreResult&>(result) =
        style::save(registry_, keys, edited, current_, choice, undo_);
    if (result)
        current_ = new_;
    return result;
}

FileResult EditSession::recordHistory(const std::string& loadKey) {
    const StoredStyle stored = style::load(registry_, loadKey);
    if (const StoreResult read = registry_.store().lastReadResult(); !read)
        return FileResult::failure(FileResult::Kind::Io,
                                   "The values to be replaced could not be read: " + read.message);
    // owner_ holds a value here: recordHistory runs only when writes is true, which needs an
    // owner.
    return history::recordState(
        programFolder_, *owner_,
        {history::timeText(std::chrono::system_clock::now()), chat(), stored});
}

SaveResult EditSession::restore(const history::State& state) {
    // load sets the target from the state and makes the undo colors those of the style about to be
    // replaced; a failed load stops the restore.
    if (const StoreResult loaded = load(state.chat ? Target::Chat : Target::Message); !loaded)
        return {loaded, {}};
    takeStored(state.style);
    takeFavoriteFont();
    return save({true, true, true, true});
}

SaveResult EditSession::undo(const SaveChoice& choice) {
    // No key: save gives the BadPath failure, and New Settings are not touched.
    if (!saveHasKey())
        return save(choice);
    const WindowStyle before = new_;
    new_.back = undo_.back;
    new_.pen = undo_.pen;
    const SaveResult result = save(choice);
    // Nothing was saved, so nothing is undone either.
    if (!result)
        new_ = before;
    return result;
}

void EditSession::takeFavoriteFont() {
    // The first listed name that matches wins; with no match, the name and size stay as they were.
    for (const std::string& listed : fontsini::readList(programFolder_)) {
        const std::string name = fontsini::ProperCase(listed);
        if (fontsini::sameName(name, new_.fontName)) {
            new_.fontName = name;
            new_.size = fontsize::whole(sizeText_);
            return;
        }
    }
}

}  // namespace tintora
