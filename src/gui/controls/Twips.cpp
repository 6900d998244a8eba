/*
 * Converts between twips and pixels at the primary screen's logical dpi, which is looked up again
 * on each call.
 */
#include "gui/controls/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace tintora {

namespace {

double logicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    // No screen, or a dpi that is not positive, falls back to 96.
    return dpi > 0 ? dpi : 96.0;
}

}  // namespace

int twipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips * logicalDpi() / 1440.0));
}

double pixelsToTwips(int pixels) {
    return pixels * 1440.0 / logicalDpi();
}

QRect twipsRect(int left, int top, int width, int height) {
    // Edges are converted, not sizes, so neighbouring controls meet as designed.
    const int x = twipsToPixels(left);
    const int y = twipsToPixels(top);
    // Example at 96 dpi: left 6 and width 6 give x 0 and a right edge of 1 (0.4 and 0.8 rounded),
    // so the width is 1, where converting the width alone would give 0.
    return QRect(x, y, twipsToPixels(left + width) - x, twipsToPixels(top + height) - y);
}

QSize twipsSize(int width, int height) {
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

}  // namespace tintora
