#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/icq/WindowStyle.h"
#include "core/registry/RegistryStore.h"

namespace tintora {

class Registry;

// What a load reads from a style key, before the size rule of the font panel applies.
struct StoredStyle {
    std::int32_t back = 0;
    std::int32_t pen = 0;
    std::string fontName;
    std::int32_t fontHeight = 160;  // twentieths of a point
    std::int32_t fontEffects = 0;   // 1 bold, 2 italic, 4 underline, 8 strikethru
    bool operator==(const StoredStyle&) const = default;
};

// The four "Saving Settings" boxes: back color, pen color, font name, font settings.
using SaveChoice = std::array<bool, 4>;

namespace style {

// An empty key (no owner, or no Message Box key for the version) reads the defaults.
StoredStyle load(Registry& registry, const std::string& key);

std::int32_t encodeEffects(const WindowStyle& style);
// The effect toggles a stored value turns on, by toggle index: 0 bold, 1 italic,
// 2 strikethru, 3 underline. Values from 16 up give strikethru and underline only,
// negative values nothing. Takes the stored value whole, so one above the 16-bit range
// still decodes as a large value instead of wrapping.
std::array<bool, 4> decodeEffects(std::int32_t effects);

// ICQ's font height for a size box value: rounded half to even, times 20.
std::int32_t fontHeightFor(double size);

// The size box text a load shows for a stored height: the height divided by 20 as a
// decimal number, without trailing zeros (160 gives "8", 170 "8.5", 161 "8.05").
std::string sizeText(std::int32_t fontHeight);

// Writes `edited` to every key in order, for each ticked box, as one batch. `current` is
// the style before the save; the undo colors take its colors for each ticked color box.
// The undo colors are changed only when the write succeeded; the result says why not.
// No keys (no Message Box key for the version): nothing is written, the undo colors stay.
// Keys that begin with '\' (no owner selected) name no key: nothing is written, and the
// undo colors change as after a save.
StoreResult save(Registry& registry, const std::vector<std::string>& keys,
                 const WindowStyle& edited, const WindowStyle& current, const SaveChoice& choice,
                 UndoColors& undo);

}  // namespace style
}  // namespace tintora
