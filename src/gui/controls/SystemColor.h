#pragma once

#include <QColor>
#include <QPalette>

#include "core/color/Contrast.h"

namespace tintora {

// The button face, shadow, gray text and highlight references the program draws with.
inline constexpr qint32 kSysButtonFace = static_cast<qint32>(0x8000000F);
inline constexpr qint32 kSysButtonShadow = static_cast<qint32>(0x80000010);
inline constexpr qint32 kSysGrayText = static_cast<qint32>(0x80000011);
inline constexpr qint32 kSysButtonHighlight = static_cast<qint32>(0x80000014);

// Resolves a color value (0x00BBGGRR, or 0x80000000 plus a Windows system-color index)
// to a drawable color. System colors come from the given palette, so they follow the
// desktop's theme the way the Windows ones follow the display settings; an index without
// a counterpart gives black, as GetSysColor does for an unknown index.
QColor ResolveColor(qint32 color, const QPalette& palette);

// A color as the contrast rules take it, and the ratio of two (core/color/Contrast).
contrast::Rgb rgbOf(const QColor& color);
double contrastRatio(const QColor& a, const QColor& b);

// The contrast text needs to read well, and the contrast a glyph or a mark needs to be seen.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kMarkContrast = 3.0;

// `text` itself when it has `ratio` or more against `back`; otherwise the same color moved
// towards black on a light back, towards white on a dark one, just as far as it takes.
QColor legibleOn(const QColor& text, const QColor& back, double ratio = kTextContrast);

// The system's gray text for text drawn on the window face of `palette`, made legible
// there: Qt's gray text is the disabled text, which many styles draw faint.
QColor GrayTextOn(const QPalette& palette);

}  // namespace tintora
