#pragma once

#include <cstdint>
#include <string>

namespace tintora {

// One window style as the previews show it. `size` is the size box's value in points
// (a load may leave a half point such as 8.5); the previews draw the font at size - 1.
struct WindowStyle {
    std::int32_t back = 0x00FFFFFF;
    std::int32_t pen = 0;
    std::string fontName;
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool strikethru = false;
    bool underline = false;
    bool operator==(const WindowStyle&) const = default;
};

// The colors that Undo puts back: those of the last save.
struct UndoColors {
    std::int32_t back = 0;
    std::int32_t pen = 0;
};

}  // namespace tintora
