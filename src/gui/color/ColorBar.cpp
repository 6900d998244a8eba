/*
 * Draws a focus ring over the normal scroll-bar paint, but only while the bar has the focus.
 */
#include "gui/color/ColorBar.h"

#include <QPainter>

#include "gui/controls/SystemColor.h"

namespace tintora {

ColorBar::ColorBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {}

void ColorBar::paintEvent(QPaintEvent* event) {
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    const QColor ring = legibleOn(palette().color(QPalette::Highlight),
                                  palette().color(QPalette::Window), kMarkContrast);
    // Qt's right() and bottom() are one less than the width and height, so the four one-pixel
    // lines lie inside the bar.
    const QRect edge = rect();
    painter.fillRect(edge.left(), edge.top(), edge.width(), 1, ring);
    painter.fillRect(edge.left(), edge.bottom(), edge.width(), 1, ring);
    painter.fillRect(edge.left(), edge.top(), 1, edge.height(), ring);
    painter.fillRect(edge.right(), edge.top(), 1, edge.height(), ring);
}

}  // namespace tintora
