#pragma once

#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace tintora {

// The pictures of the main window's tool buttons, one per button (the four font effects
// each have their own).
enum class ToolPicture {
    Save,        // BtnSaveSettings
    Undo,        // BtnUndo
    AutoSet,     // CheckAutoSet
    OnTop,       // CheckOnTop
    About,       // BtnAbout
    Lock,        // CheckLock
    PenColor,    // CheckPenColor
    Invert,      // BtnInvert
    Fonts,       // BtnFont
    Bold,        // CheckFontSettings(0)
    Italic,      // CheckFontSettings(1)
    Strikethru,  // CheckFontSettings(2)
    Underline,   // CheckFontSettings(3)
    SavePreset,  // BtnSavePreset
    Presets,     // BtnPresets
};

inline constexpr ToolPicture kAllToolPictures[] = {
    ToolPicture::Save,      ToolPicture::Undo,       ToolPicture::AutoSet,  ToolPicture::OnTop,
    ToolPicture::About,     ToolPicture::Lock,       ToolPicture::PenColor, ToolPicture::Invert,
    ToolPicture::Fonts,     ToolPicture::Bold,       ToolPicture::Italic,   ToolPicture::Strikethru,
    ToolPicture::Underline, ToolPicture::SavePreset, ToolPicture::Presets,
};

// The program's icon of that number, 1 to 6 (1 is the main icon), with its 16 and 32
// pixel images (and 12 for icon 6); a null icon for every other number.
QIcon appIcon(int number);

// The 16 x 16 picture of a tool button, sharp on high-density screens too. Its glyphs and
// outlines stand out from the button face of `palette` as text does (4.5:1), in light and
// dark palettes alike; without a palette, the application's.
QPixmap toolPicture(ToolPicture which, const QPalette& palette);
QPixmap toolPicture(ToolPicture which);

// The About box's 270 x 187 picture of the product's name, with room for the version line
// at its bottom right.
QPixmap aboutPicture();
inline constexpr QSize kAboutPictureSize(270, 187);

// The picture's file name below :/resources/pictures/, without ".svg".
QString toolPictureName(ToolPicture which);

}  // namespace tintora
