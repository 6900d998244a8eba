#pragma once

#include <QFont>

namespace tintora {

// The window's font: 8.25-point Tahoma. Where Tahoma is not installed, the copy that Wine
// ships is loaded when present; otherwise a sans font close to its metrics.
QFont windowFont();

}  // namespace tintora
