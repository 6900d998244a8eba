#pragma once

#include <optional>

namespace tintora {

// The lock of the color panel. With it on, moving the reference bar (the bar that last got
// the keyboard focus) moves the other two by the same amount. A follower that would leave
// 0..255 keeps its value for that move: the lock never clamps, so moving back restores the
// differences it had.
class ColorLock {
  public:
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 255;

    int referenceBar() const { return referenceBar_; }
    int referenceValue() const { return referenceValue_; }
    bool isReference(int bar) const { return bar == referenceBar_; }

    // A bar got the focus: it becomes the reference, at its current value.
    void focus(int bar, int value);
    // How far the reference bar has moved since its value was last recorded.
    int delta(int referenceBarValue) const { return referenceBarValue - referenceValue_; }
    void record(int referenceBarValue) { referenceValue_ = referenceBarValue; }

    // Where a follower standing at `value` goes; nothing when that would leave 0..255.
    static std::optional<int> follow(int value, int delta);
    static bool inRange(int value) { return value >= kLowest && value <= kHighest; }

  private:
    int referenceBar_ = 0;
    int referenceValue_ = 0;
};

}  // namespace tintora
