/*
 * Checks the OrvelBtn's pixels through the harness grab in three parts: the one-pixel border ring
 * of each look, where a picture set with setPicture lands, and the face color taken from
 * setBackColor. The ring test reaches each look with pointer moves and presses before grabbing,
 * then compares every pixel against expectedRing. The picture test fills a solid red pixmap and
 * checks exactly which pixels come out red. Each case builds its own harness, so no state carries
 * over from one case to the next.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "gui/controls/OrvelBtn.h"
#include "gui/controls/SystemColor.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora {
namespace {

using test::kFace;
using test::kHighlight;
using test::kShadow;
using test::OrvelBtnHarness;

// The ring's color at a pixel: the second color owns the right column and the bottom
// row, corners included; the first the rest of the top row and left column. A toggle that
// is on has its mark, one color, on the ring just inside.
QColor expectedRing(int x, int y, QSize size, const QColor& first, const QColor& second,
                    const std::optional<QColor>& mark) {
    // This check comes first, so the top-right and bottom-left corners go to the second color and
    // only (0,0) is left to the first; on 23 by 23, both (22,0) and (0,22) are second.
    if (x == size.width() - 1 || y == size.height() - 1) {
        return second;
    }
    if (x == 0 || y == 0) {
        return first;
    }
    // The mark lies one pixel in from every edge; for 23 by 23 that is columns and rows 1 and 21.
    if (mark && (x == 1 || y == 1 || x == size.width() - 2 || y == size.height() - 2)) {
        return *mark;
    }
    return kFace;
}

TEST(OrvelBtnPaint, BorderRingOfEachLookColorsEveryPixelAndCorner) {
    // How a case reaches its look: hovering gives raised, pressing gives sunken, and hovering then
    // leaving gives flat; a toggle built on needs no pointer at all.
    enum class Reach { Hover, Press, HoverAndLeave, ToggleOn };
    struct Case {
        const char* name;
        QSize size;
        Reach reach;
        QColor first;
        QColor second;
    };
    // The 3 by 2 case has no face pixel at all, since each of its two rows is either the top or
    // the bottom row of the ring.
    const Case cases[] = {
        {"raised", {23, 23}, Reach::Hover, kHighlight, kShadow},
        {"sunken", {23, 23}, Reach::Press, kShadow, kHighlight},
        {"flat", {23, 23}, Reach::HoverAndLeave, kFace, kFace},
        {"painted on", {23, 23}, Reach::ToggleOn, kShadow, kHighlight},
        {"strip raised", {109, 12}, Reach::Hover, kHighlight, kShadow},
        {"strip sunken", {109, 12}, Reach::Press, kShadow, kHighlight},
        {"strip flat", {109, 12}, Reach::HoverAndLeave, kFace, kFace},
        {"tiny raised", {3, 2}, Reach::Hover, kHighlight, kShadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the ToggleOn case builds style 1 with value true; all the others are push buttons
        // that start off.
        OrvelBtnHarness h(c.reach == Reach::ToggleOn ? 1 : 0, c.reach == Reach::ToggleOn, c.size);
        if (c.reach != Reach::ToggleOn) {
            h.move(h.inside());
        }
        if (c.reach == Reach::Press) {
            h.press();
        }
        if (c.reach == Reach::HoverAndLeave) {
            h.move(h.outside());
        }
        const QImage image = h.grab();
        ASSERT_EQ(image.size(), c.size);
        const int W = c.size.width();
        const int H = c.size.height();
        EXPECT_EQ(image.pixelColor(0, 0), c.first);
        EXPECT_EQ(image.pixelColor(W - 1, 0), c.second);
        EXPECT_EQ(image.pixelColor(0, H - 1), c.second);
        EXPECT_EQ(image.pixelColor(W - 1, H - 1), c.second);
        std::optional<QColor> mark;
        if (c.reach == Reach::ToggleOn) {
            // The mark color is read from the grab itself at (1,1) rather than fixed. It must
            // stand out from the face by kMarkContrast, and then the whole inner ring is held to
            // that color.
            mark = image.pixelColor(1, 1);
            EXPECT_GE(contrastRatio(*mark, kFace), kMarkContrast);
        }
        int wrong = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // A bool adds 1 per mismatch, so a single count covers the whole image instead of
                // one failure per pixel.
                wrong +=
                    image.pixelColor(x, y) != expectedRing(x, y, c.size, c.first, c.second, mark);
            }
        }
        EXPECT_EQ(wrong, 0);
        // Only the pressed case left a button down, so only that case releases it.
        if (c.reach == Reach::Press) {
            h.release();
        }
    }
}

QPixmap solid(QSize size, const QColor& color) {
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// Half pixels of the centered position are dropped: the spare pixel goes right and below.
TEST(OrvelBtnPaint, PictureIsCenteredAtItsOwnSize) {
    struct Case {
        QSize surface;
        QSize picture;
        QRect expected;
    };
    // The offset is (surface − picture) / 2 rounded down: 23 − 16 = 7 gives 3, and 24 − 16 = 8
    // gives 4. On the 109 by 12 strip, (109 − 16) / 2 gives 46 across and (12 − 16) / 2 gives −2
    // down, so the picture overflows top and bottom.
    const Case cases[] = {
        {{23, 23}, {16, 16}, {3, 3, 16, 16}},  // at (3.5, 3.5)
        {{24, 24}, {16, 16}, {4, 4, 16, 16}},    {{23, 23}, {15, 15}, {4, 4, 15, 15}},
        {{23, 23}, {16, 9}, {3, 7, 16, 9}},       // at (3.5, 7)
        {{109, 12}, {16, 16}, {46, -2, 16, 16}},  // at (46.5, -2), clipped
    };
    const QColor red(255, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.surface.width() << "x" << c.surface.height() << " "
                                        << c.picture.width() << "x" << c.picture.height());
        OrvelBtnHarness h(0, false, c.surface);
        h.button().setPicture(solid(c.picture, red));
        const QImage image = h.grab();
        // Only the part inside the surface can show; for the strip, (46, −2, 16, 16) cut to the
        // surface is (46, 0, 16, 12).
        const QRect shown = c.expected.intersected(QRect(QPoint(0, 0), c.surface));
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Counts each pixel where being red disagrees with lying inside the shown
                // rectangle, which catches both missing and stray red.
                wrong += (image.pixelColor(x, y) == red) != shown.contains(x, y);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(OrvelBtnPaint, FaceTakesTheBackColorAndTheFlatRingWithIt) {
    struct Case {
        qint32 backColor;
        QColor face;
    };
    // 0x00336699 is read in the byte order noted beside it, with red in the low byte: red 0x99,
    // green 0x66, blue 0x33.
    const Case cases[] = {
        {static_cast<qint32>(0x8000000F), kFace},
        {0x00336699, QColor(0x99, 0x66, 0x33)},  // 0x00BBGGRR
        {static_cast<qint32>(0x80000010), kShadow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backColor);
        OrvelBtnHarness h;
        h.button().setBackColor(c.backColor);
        // Moving in and out again leaves the flat look, whose ring is drawn in the face color, so
        // ring and face alike must show the back color.
        h.move(h.inside());
        h.move(h.outside());
        const QImage image = h.grab();
        // Samples points on the border and inside the face.
        for (const QPoint at : {QPoint(0, 0), QPoint(22, 0), QPoint(0, 22), QPoint(22, 22),
                                QPoint(11, 11), QPoint(5, 17)}) {
            EXPECT_EQ(image.pixelColor(at), c.face) << at.x() << "," << at.y();
        }
    }
}

}  // namespace
}  // namespace tintora
