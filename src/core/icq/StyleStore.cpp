/*
 * Reads and writes one window style (colors, font name, font height and effects) under the current
 * user's registry keys, and converts between the panel's values and the stored ones. load reads
 * five named values from one key. save turns the edited size into a height with fontHeightFor and
 * the effect toggles into bits with encodeEffects, then writes the ticked groups to every writable
 * key as one batch. decodeEffects and sizeText turn stored values back into what the panel shows.
 * The undo colors move to the pre-save colors only when a save counts as done.
 */
#include "core/icq/StyleStore.h"

#include <algorithm>
#include <cmath>

#include "core/icq/Registry.h"

namespace tintora::style {
namespace {

constexpr std::string_view kBackColor = "Back Color";
constexpr std::string_view kPenColor = "Pen Color";
constexpr std::string_view kFontName = "New Font Name";
constexpr std::string_view kFontHeight = "New Font Height";
constexpr std::string_view kFontEffects = "Font Effects";

// One bit per effect, so any mix of the four is a sum from 0 to 15.
constexpr int kBold = 1;
constexpr int kItalic = 2;
constexpr int kUnderline = 4;
constexpr int kStrikethru = 8;

// These are indices into the array decodeEffects returns; strikethru comes before underline here,
// the reverse of the bit order.
enum Toggle { ToggleBold, ToggleItalic, ToggleStrikethru, ToggleUnderline };

// A path that begins with '\' names no key: nothing can be written there.
bool namesNoKey(const std::string& key) {
    return key.empty() || key.front() == '\\';
}

}  // namespace

StoredStyle load(Registry& registry, const std::string& key) {
    StoredStyle stored;
    if (key.empty())
        return stored;  // the empty path would be the root key itself
    const auto root = RootKey::CurrentUser;
    // Each read passes the field's default as its last argument, so a value the key lacks falls
    // back to StoredStyle's default.
    stored.back = registry.GetDWORDValue(root, key, kBackColor, stored.back);
    stored.pen = registry.GetDWORDValue(root, key, kPenColor, stored.pen);
    stored.fontName = registry.GetStringValue(root, key, kFontName, stored.fontName);
    stored.fontHeight = registry.GetDWORDValue(root, key, kFontHeight, stored.fontHeight);
    stored.fontEffects = registry.GetDWORDValue(root, key, kFontEffects, stored.fontEffects);
    return stored;
}

std::int32_t encodeEffects(const WindowStyle& style) {
    return (style.bold ? kBold : 0) | (style.italic ? kItalic : 0) |
           (style.underline ? kUnderline : 0) | (style.strikethru ? kStrikethru : 0);
}

std::array<bool, 4> decodeEffects(std::int32_t effects) {
    std::array<bool, 4> on{};
    std::int32_t v = effects;
    // Removes the high bits by range. For example, 13 is above 11, so strikethru and underline
    // turn on and 1 remains, which then turns bold on.
    if (v > 3 && v < 8) {
        on[ToggleUnderline] = true;
        v -= 4;
    } else if (v > 7 && v < 12) {
        on[ToggleStrikethru] = true;
        v -= 8;
    } else if (v > 11) {
        on[ToggleStrikethru] = true;
        on[ToggleUnderline] = true;
        v -= 12;
    }
    // For inputs up to 15 only 0 to 3 remain here; a remainder of 4 or more, as from 16 upward,
    // sets neither bold nor italic.
    if (v == 1 || v == 3)
        on[ToggleBold] = true;
    if (v == 2 || v == 3)
        on[ToggleItalic] = true;
    return on;
}

std::int32_t fontHeightFor(double size) {
    if (!std::isfinite(size))
        return 0;
    // Clamped first so the product always fits; the size box keeps 6 to 20 anyway.
    constexpr double kLimit = 100000000.0;
    size = std::clamp(size, -kLimit, kLimit);
    double whole = std::floor(size);
    const double fraction = size - whole;
    // This rounds half to even. 8.5 keeps its even whole part and gives 160; 9.5 rounds up to 10
    // and gives 200; -2.5 floors to -3, which is odd, so it becomes -2 and gives -40.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    return static_cast<std::int32_t>(whole) * 20;
}

std::string sizeText(std::int32_t fontHeight) {
    // Widened so that negating the most negative 32-bit height can't overflow.
    const std::int64_t height = fontHeight;
    const std::int64_t magnitude = height < 0 ? -height : height;
    std::string text = height < 0 ? "-" : "";
    text += std::to_string(magnitude / 20);
    // A twentieth is five hundredths, so two decimals are always exact.
    const std::int64_t hundredths = magnitude % 20 * 5;
    if (hundredths != 0) {
        text += '.';
        text += static_cast<char>('0' + hundredths / 10);
        if (hundredths % 10 != 0)
            text += static_cast<char>('0' + hundredths % 10);
    }
    return text;
}

StoreResult save(Registry& registry, const std::vector<std::string>& keys,
                 const WindowStyle& edited, const WindowStyle& current, const SaveChoice& choice,
                 UndoColors& undo) {
    if (keys.empty())
        return {};  // no style key for this version: nothing written, undo left alone

    // Computed before any write, so a failed commit leaves `undo` as it was.
    UndoColors saved = undo;
    if (choice[0])
        saved.back = current.back;
    if (choice[1])
        saved.pen = current.pen;

    std::vector<std::string> writable;
    for (const std::string& key : keys) {
        if (!namesNoKey(key))
            writable.push_back(key);
    }
    // Boxes 0 to 3 select back color, pen color, font name, and height with effects.
    const bool anyTicked = std::find(choice.begin(), choice.end(), true) != choice.end();
    if (writable.empty() || !anyTicked) {
        // With no owner selected the save writes nothing and still counts as done.
        undo = saved;
        return {};
    }

    const auto root = RootKey::CurrentUser;
    const std::int32_t height = fontHeightFor(edited.size);
    const std::int32_t effects = encodeEffects(edited);
    RegistryBatch batch(registry.store());
    for (const std::string& key : writable) {
        if (choice[0])
            registry.SaveDWORDValue(root, key, kBackColor, edited.back);
        if (choice[1])
            registry.SaveDWORDValue(root, key, kPenColor, edited.pen);
        if (choice[2])
            registry.SaveStringValue(root, key, kFontName, edited.fontName);
        // Height and effects are written together, both taken from `edited`.
        if (choice[3]) {
            registry.SaveDWORDValue(root, key, kFontHeight, height);
            registry.SaveDWORDValue(root, key, kFontEffects, effects);
        }
    }
    StoreResult result = batch.commit();
    // `undo` changes only when the commit reports success.
    if (result)
        undo = saved;
    return result;
}

}  // namespace tintora::style
