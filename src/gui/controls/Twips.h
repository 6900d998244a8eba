#pragma once

#include <QRect>
#include <QSize>

namespace tintora {

// The window was designed in twips (1/1440 inch): 15 to the pixel at 96 dpi, scaled with
// the screen's logical dpi.
int twipsToPixels(double twips);
double pixelsToTwips(int pixels);
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);

}  // namespace tintora
