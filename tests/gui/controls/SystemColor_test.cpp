// The contrast ratio that decides whether a gray reads well, held against known values and
// the guidelines' formula written out apart from it.
#include "gui/controls/SystemColor.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/Contrast.h"

namespace tintora::test {
namespace {

Rgb rgb(const QColor& c) {
    return {c.red(), c.green(), c.blue()};
}

TEST(ContrastRatio, KnownPairsAndTheGuidelinesFormula) {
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
        EXPECT_NEAR(contrastRatio(p.a, p.b), wcagContrast(rgb(p.a), rgb(p.b)), 1e-12);
        EXPECT_DOUBLE_EQ(contrastRatio(p.a, p.b), contrastRatio(p.b, p.a));
    }
}

}  // namespace
}  // namespace tintora::test
