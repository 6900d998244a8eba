#pragma once

#include <QPalette>

#include "core/color/Contrast.h"
#include "core/icq/WindowStyle.h"

class QWidget;

namespace tintora {

class Dialogs;

// Both judge a style's colors with its system colors as `palette` draws them.

// `style` with its pen moved toward white or black, keeping its hue, until the pair reaches
// AA at the style's size; the style itself when it does already.
WindowStyle readableStyle(const WindowStyle& style, const QPalette& palette);

// What is about to be saved: ICQ's settings, or a preset.
enum class ContrastSave { Settings, Preset };
// A save of `style` below AA warns first; true when it goes on: at AA, or the user chose to
// save all the same. Never a refusal.
bool saveDespiteContrast(ContrastSave what, const WindowStyle& style, const QPalette& palette,
                         Dialogs& dialogs, QWidget* parent);

}  // namespace tintora
