#pragma once

#include <vector>

namespace tintora {

// The main window's commands that have keys.
enum class KeyCommand { Copy, Paste, Save, Undo, Exit, Refresh, Help, LastOwner, RunIcq };

// Windows virtual-key codes of the keys in the table.
namespace vk {
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kC = 67;
inline constexpr int kS = 83;
inline constexpr int kV = 86;
inline constexpr int kZ = 90;
inline constexpr int kF1 = 112;
inline constexpr int kF10 = 121;
inline constexpr int kF12 = 123;
}  // namespace vk

// The modifier state: the sum of the keys held.
namespace shiftkey {
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
}  // namespace shiftkey

// The commands a key press runs in the main window, in order; none for most keys. With
// Ctrl alone only C, V, S and Z count; in every other state Esc, Space, F1, F10 and F12
// do, and Shift alone adds Set Last Owner before F12's Run ICQ.
std::vector<KeyCommand> keyCommands(int KeyCode, int Shift);

}  // namespace tintora
