#pragma once

class QWidget;

namespace tintora {

// Keeps the window of `window` above all other windows, or releases it to the normal
// stacking order. Position, size, visibility and the native window itself stay.
void SetOnTop(QWidget* window, bool onTop);

}  // namespace tintora
