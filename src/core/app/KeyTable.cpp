/*
 * Maps a key press in the main window to the commands it runs; callers run the returned list in
 * order.
 */
#include "core/app/KeyTable.h"

namespace tintora {

std::vector<KeyCommand> keyCommands(int KeyCode, int Shift) {
    // Shift must equal kCtrl exactly. Ctrl with Shift or Alt (3 or 6) goes to the second switch,
    // so Ctrl+Shift+C runs nothing while Ctrl+Shift+Esc still exits.
    if (Shift == shiftkey::kCtrl) {
        switch (KeyCode) {
            case vk::kC:
                return {KeyCommand::Copy};
            case vk::kV:
                return {KeyCommand::Paste};
            case vk::kS:
                return {KeyCommand::Save};
            case vk::kZ:
                return {KeyCommand::Undo};
            default:
                return {};
        }
    }
    switch (KeyCode) {
        case vk::kEscape:
            return {KeyCommand::Exit};
        case vk::kF1:
            return {KeyCommand::Help};
        case vk::kSpace:
            return {KeyCommand::Refresh};
        case vk::kF12:
            // Only Shift alone (1), not Shift with Ctrl or Alt, adds LastOwner ahead of RunIcq.
            if (Shift == shiftkey::kShift)
                return {KeyCommand::LastOwner, KeyCommand::RunIcq};
            return {KeyCommand::RunIcq};
        case vk::kF10:
            return {KeyCommand::LastOwner};
        default:
            return {};
    }
}

}  // namespace tintora
