/*
 * Records the reference bar and its value, and works out where a follower goes, refusing any move
 * outside 0..255.
 */
#include "core/color/ColorLock.h"

namespace tintora {

void ColorLock::focus(int bar, int value) {
    referenceBar_ = bar;
    referenceValue_ = value;
}

std::optional<int> ColorLock::follow(int value, int delta) {
    // Example: a follower at 250 with delta 10 gets nothing and stays where it is, while one at
    // 100 goes to 110.
    const int moved = value + delta;
    if (!inRange(moved))
        return std::nullopt;
    return moved;
}

}  // namespace tintora
