/*
 * Checks a style's pen-on-back contrast after resolving both colors against a palette, and weighs
 * in the style's size and boldness. readableStyle repairs a style that falls below AA;
 * saveDespiteContrast asks the user before such a style is saved.
 */
#include "gui/color/StyleContrast.h"

#include "gui/controls/SystemColor.h"
#include "gui/platform/Dialogs.h"

namespace tintora {

namespace {

contrast::Reading styleReading(const WindowStyle& style, const QPalette& palette) {
    return contrast::readingOf(rgbOf(ResolveColor(style.pen, palette)),
                               rgbOf(ResolveColor(style.back, palette)), style.size, style.bold);
}

}  // namespace

WindowStyle readableStyle(const WindowStyle& style, const QPalette& palette) {
    const contrast::Reading reading = styleReading(style, palette);
    // A style at or above AA comes back unchanged.
    if (!reading.belowAA())
        return style;
    WindowStyle readable = style;
    // Only the pen changes: readablePen's answer for the level the reading needs replaces it, and
    // the back is kept.
    readable.pen = contrast::colorOf(contrast::readablePen(rgbOf(ResolveColor(style.pen, palette)),
                                                           rgbOf(ResolveColor(style.back, palette)),
                                                           reading.needed));
    return readable;
}

bool saveDespiteContrast(ContrastSave what, const WindowStyle& style, const QPalette& palette,
                         Dialogs& dialogs, QWidget* parent) {
    const contrast::Reading reading = styleReading(style, palette);
    if (!reading.belowAA())
        return true;
    const QString question = what == ContrastSave::Settings ? "Save these settings all the same?"
                                                            : "Save the preset all the same?";
    // Returns the user's answer; a style at or above AA gives true without asking.
    return dialogs.offer(parent, Dialogs::kTitle,
                         QString::fromStdString(contrast::belowAAText(reading)) + "\n" + question,
                         "Save &Anyway");
}

}  // namespace tintora
