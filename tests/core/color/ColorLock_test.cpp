/*
 * Tests ColorLock, which keeps the color bars moving together. focus picks a reference bar and its
 * value, and delta measures how far the reference has moved since the last record. follow moves
 * another bar by that delta only if the result stays within 0 to 255, and otherwise returns
 * nullopt so the bar does not move at all.
 */
#include "core/color/ColorLock.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

namespace tintora {
namespace {

TEST(ColorLock, FollowersMoveByTheDeltaOrNotAtAll) {
    struct Case {
        int value;
        int delta;
        std::optional<int> moved;
    };
    // Each result must lie in 0 to 255. So 0 moved by 255 reaches 255, while 255 moved by -256
    // would be -1 and is refused.
    const Case cases[] = {
        {250, 10, std::nullopt},  // 260 is refused, not clamped to 255
        {10, 10, 20},
        {250, -10, 240},
        {0, -1, std::nullopt},
        {255, 0, 255},
        {245, 10, 255},
        {5, -5, 0},
        {0, 255, 255},
        {255, -256, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " by " << c.delta);
        EXPECT_EQ(ColorLock::follow(c.value, c.delta), c.moved);
    }
}

// Red at 100 moves to 110 and back: green refuses the first step and takes the second.
TEST(ColorLock, MovingTheReferenceAndBackRestoresWhatFits) {
    ColorLock lock;
    std::array<int, 3> bars = {100, 250, 10};
    lock.focus(0, bars[0]);
    const auto moveReference = [&](int to) {
        bars[0] = to;
        const int delta = lock.delta(bars[0]);
        for (int j : {1, 2})
            if (const auto moved = ColorLock::follow(bars[j], delta))
                bars[j] = *moved;
        // Without record, the second move's delta would still be measured from 100, not from 110.
        // It would be 0, and green and blue would not come back.
        lock.record(bars[0]);
    };
    moveReference(110);
    EXPECT_EQ(bars, (std::array<int, 3>{110, 250, 20}));
    moveReference(100);
    EXPECT_EQ(bars, (std::array<int, 3>{100, 240, 10}));
}

TEST(ColorLock, TheFocusedBarBecomesTheReferenceAtItsValue) {
    ColorLock lock;
    // Before any focus call, bar 0 is the reference, at value 0.
    EXPECT_EQ(lock.referenceBar(), 0);
    EXPECT_EQ(lock.referenceValue(), 0);
    lock.focus(2, 77);
    EXPECT_TRUE(lock.isReference(2));
    EXPECT_FALSE(lock.isReference(0));
    // delta is 80 minus the focused value of 77, which is 3. The reference value changes only when
    // record is called.
    EXPECT_EQ(lock.delta(80), 3);
    lock.record(80);
    EXPECT_EQ(lock.referenceValue(), 80);
    EXPECT_EQ(lock.referenceBar(), 2);
}

}  // namespace
}  // namespace tintora
