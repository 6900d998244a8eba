// The contrast ratio that decides whether a gray reads well: the window's colors reach the
// rule in core/color (whose own tests pin it by known pairs) as they are drawn.
#include "gui/controls/SystemColor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tintora::test {
namespace {

TEST(ContrastRatio, KnownPairsOfTheWindowsColors) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    EXPECT_NEAR(contrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(white, black), 21.0, 1e-9);
    for (const QColor& c : {black, white, QColor(0x80, 0x80, 0x80), QColor(12, 200, 77)})
        EXPECT_DOUBLE_EQ(contrastRatio(c, c), 1.0) << c.name().toStdString();
    // The grays on either side of 4.5:1 on white, as the guidelines' checkers give them.
    EXPECT_EQ(std::round(contrastRatio(QColor(0x76, 0x76, 0x76), white) * 100), 454);
    EXPECT_EQ(std::round(contrastRatio(QColor(0x77, 0x77, 0x77), white) * 100), 448);

    const struct {
        QColor a, b;
    } pairs[] = {
        {QColor(255, 0, 0), white},
        {QColor(0, 128, 0), black},
        {QColor(0, 0, 255), QColor(255, 255, 0)},
        {QColor(10, 10, 10), QColor(11, 11, 11)},
        {QColor(0x40, 0x00, 0x00), QColor(0xE0, 0xFF, 0xFF)},
    };
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.a.name().toStdString() + " on " + p.b.name().toStdString());
        EXPECT_EQ(contrastRatio(p.a, p.b),
                  contrast::contrastRatio({p.a.red(), p.a.green(), p.a.blue()},
                                          {p.b.red(), p.b.green(), p.b.blue()}));
        EXPECT_DOUBLE_EQ(contrastRatio(p.a, p.b), contrastRatio(p.b, p.a));
    }
}

}  // namespace
}  // namespace tintora::test
