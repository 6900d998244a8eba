/*
 * Translates Qt key presses into the codes the key table uses. virtualKeyCode maps a key to its
 * code, or 0 when it has none; shiftState adds Shift, Ctrl and Alt into one sum.
 */
#include "gui/app/KeyCodes.h"

#include <QKeyEvent>

#include "core/app/KeyTable.h"

namespace tintora {

int virtualKeyCode(const QKeyEvent& event) {
    const int key = event.key();
    // Qt's codes for letters and digits are the upper-case ASCII ones, as Windows' are.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return key;
    // Qt's F1 to F24 are consecutive, so the offset carries over: F5 is Key_F1 + 4 and gives
    // vk::kF1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return vk::kF1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Escape:
            return vk::kEscape;
        case Qt::Key_Space:
            return vk::kSpace;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        default:
            return 0;
    }
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ShiftModifier)
        state += shiftkey::kShift;
    if (modifiers & Qt::ControlModifier)
        state += shiftkey::kCtrl;
    if (modifiers & Qt::AltModifier)
        state += shiftkey::kAlt;
    return state;
}

}  // namespace tintora
