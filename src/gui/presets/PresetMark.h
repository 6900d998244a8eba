#pragma once

#include <QIcon>
#include <QPalette>
#include <QSize>
#include <QString>
#include <optional>

#include "core/presets/PresetFolder.h"

class QWidget;

namespace tintora {

// How a listed preset whose pair reads below AA is marked: its ratio in words, for the tip
// and for assistive technology, and a mark drawn in the list's own colors, so that it reads
// whatever the preset's colors are.
struct PresetMark {
    // "Contrast 3.2:1, below AA"; nothing for a preset that reaches AA (or AA for large text
    // at its size) and for a file that is no preset. System colors count as the palette
    // draws them.
    static std::optional<QString> belowAA(const presets::Entry& entry, const QPalette& palette);

    // The mark, on `back` (a role of `palette`) and on the highlight when selected; `blank`
    // gives an empty one of the same size, to keep the names of a list lined up.
    static QIcon icon(const QPalette& palette, QPalette::ColorRole back, bool blank = false);

    // The mark's size in `list`: a line of its text high, so a mark does not make rows higher.
    static QSize size(const QWidget& list);
};

}  // namespace tintora
