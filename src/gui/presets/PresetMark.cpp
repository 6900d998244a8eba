/*
 * Decides whether a listed preset's background and pen fall below AA contrast, and draws a small
 * contrast mark for such presets. belowAA reads the preset file, resolves its colors against the
 * palette, grades the ratio and words it. icon paints the mark in an ink kept legible on the
 * list's background, and on the highlight for selected rows. Unmarked rows can get a blank icon of
 * the same size, so names stay aligned.
 */
#include "gui/presets/PresetMark.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <cmath>

#include "core/color/Contrast.h"
#include "core/presets/PresetFile.h"
#include "gui/controls/SystemColor.h"

namespace tintora {

namespace {

// The pixmap side in pixels; the view scales the icon to the size given by size().
constexpr int kSide = 16;

// The contrast sign: a ring with its left half filled.
QPixmap mark(const QColor& ink) {
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The ring is inset 2.5 pixels, so the 1.6-pixel pen, which reaches 0.8 on each side, stays
    // inside: it spans 1.7 to 14.3.
    const QRectF ring(2.5, 2.5, kSide - 5, kSide - 5);
    painter.setPen(QPen(ink, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    QPainterPath half;
    half.moveTo(ring.center());
    // The arc starts at 90 degrees (top) and sweeps 180 counter-clockwise through the left to the
    // bottom; closing back to the center fills the left half.
    half.arcTo(ring, 90, 180);
    half.closeSubpath();
    painter.fillPath(half, ink);
    return pixmap;
}

}  // namespace

std::optional<QString> PresetMark::belowAA(const presets::Entry& entry, const QPalette& palette) {
    // A file that presetRefusal turns down gets no mark at all.
    if (presets::presetRefusal(entry.file, entry.text))
        return std::nullopt;
    const presets::Preset p = presets::readPreset(entry.file);
    // As applying the preset gives it: black for a color it lacks.
    const double ratio = contrastRatio(ResolveColor(p.back.value_or(0), palette),
                                       ResolveColor(p.pen.value_or(0), palette));
    // A missing font size counts as 0 and a missing first effect flag as false. The size is
    // rounded to a whole point before grading.
    const bool large =
        contrast::isLargeText(std::nearbyint(p.fontSize.value_or(0)), p.effects[0].value_or(false));
    if (contrast::levelOf(ratio, large) != contrast::Level::BelowAA)
        return std::nullopt;
    return QString("Contrast %1, below AA").arg(QString::fromStdString(contrast::ratioText(ratio)));
}

QIcon PresetMark::icon(const QPalette& palette, QPalette::ColorRole back, bool blank) {
    if (blank) {
        QPixmap empty(kSide, kSide);
        empty.fill(Qt::transparent);
        return QIcon(empty);
    }
    // The ink role follows the background role: Base uses Text, Button uses ButtonText, and any
    // other role uses WindowText.
    const QPalette::ColorRole ink = back == QPalette::Base     ? QPalette::Text
                                    : back == QPalette::Button ? QPalette::ButtonText
                                                               : QPalette::WindowText;
    QIcon icon;
    icon.addPixmap(mark(legibleOn(palette.color(ink), palette.color(back), kMarkContrast)),
                   QIcon::Normal);
    // The selected state uses the highlight pair, so the mark stays visible on a selected row.
    icon.addPixmap(mark(legibleOn(palette.color(QPalette::HighlightedText),
                                  palette.color(QPalette::Highlight), kMarkContrast)),
                   QIcon::Selected);
    return icon;
}

QSize PresetMark::size(const QWidget& list) {
    const int side = list.fontMetrics().height();
    return {side, side};
}

}  // namespace tintora
