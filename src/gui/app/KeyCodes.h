#pragma once

#include <Qt>

class QKeyEvent;

namespace tintora {

// The Windows virtual-key code of a key press, for the keys that have one here: letters,
// digits, Esc, Space, Enter, Tab and the function keys; 0 for the rest.
int virtualKeyCode(const QKeyEvent& event);

// Shift 1 + Ctrl 2 + Alt 4.
int shiftState(Qt::KeyboardModifiers modifiers);

}  // namespace tintora
