/*
 * Checks the drawings from Pictures. appIcon gives icons for numbers 1 to 6 and a null icon for
 * every other number tested, and toolPicture gives a 16-pixel drawing for each entry of
 * kAllToolPictures. Pixels are sampled or hashed to show that each picture is drawn, transparent
 * where expected, and unlike every other. A disabled test writes all of them onto one sheet for
 * inspection.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>

#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora {
namespace {

// Returns the side lengths of every size the icon offers, sorted, after requiring each size to be
// square.
QList<int> sizesOf(const QIcon& icon) {
    QList<int> sides;
    for (const QSize& size : icon.availableSizes()) {
        EXPECT_EQ(size.width(), size.height());
        sides << size.width();
    }
    std::sort(sides.begin(), sides.end());
    return sides;
}

TEST(Pictures, EveryIconNumberHasItsSizesAndOthersHaveNone) {
    struct Case {
        int number;
        QList<int> sizes;
    };
    const Case cases[] = {{1, {16, 32}}, {2, {16, 32}}, {3, {16, 32}},
                          {4, {16, 32}}, {5, {16, 32}}, {6, {12, 16, 32}},
                          {0, {}},       {7, {}},       {-1, {}}};
    // Hashes of the 16-pixel renderings, so identical drawings collapse into a single entry.
    QSet<qint64> looks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QIcon icon = appIcon(c.number);
        EXPECT_EQ(icon.isNull(), c.sizes.isEmpty());
        EXPECT_EQ(sizesOf(icon), c.sizes);
        if (!icon.isNull()) {
            // Sampled at (0,0) for a corner and at (8,8) for the center of the 16 by 16 rendering.
            const QImage image = icon.pixmap(16).toImage();
            // Drawn to the middle, transparent at the corners.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
            EXPECT_EQ(qAlpha(image.pixel(8, 8)), 255);
            // The center is yellow in every icon.
            EXPECT_GT(qRed(image.pixel(8, 8)), 200);
            EXPECT_GT(qGreen(image.pixel(8, 8)), 180);
            EXPECT_LT(qBlue(image.pixel(8, 8)), 150);
            looks.insert(image.cacheKey() ? qHashBits(image.constBits(), image.sizeInBytes()) : 0);
        }
    }
    // Six icons with a drawing each need six distinct hashes.
    EXPECT_EQ(looks.size(), 6) << "every icon looks different";
}

TEST(Pictures, EveryToolPictureIsItsOwn16PixelDrawing) {
    QSet<size_t> drawings;
    for (ToolPicture which : kAllToolPictures) {
        SCOPED_TRACE(toolPictureName(which).toStdString());
        const QPixmap picture = toolPicture(which);
        // The size is device-independent, so a high-density pixmap with more real pixels still
        // passes; that is why the loops below use the image's own width and height.
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(16, 16));
        const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                opaque += qAlpha(image.pixel(x, y)) == 255;
            }
        }
        // More than 20 opaque pixels means something is drawn; fewer than all of them means some
        // of the button face shows through.
        EXPECT_GT(opaque, 20) << "the picture is drawn";
        EXPECT_LT(opaque, image.width() * image.height()) << "the face shows around it";
        drawings.insert(qHashBits(image.constBits(), image.sizeInBytes()));
    }
    // There is one hash per picture, so no two pictures may share a drawing.
    EXPECT_EQ(drawings.size(), std::size(kAllToolPictures));
}

// Not a check: run with --gtest_also_run_disabled_tests to get a sheet of every picture,
// as is and magnified, on the button in its three looks (TINTORA_PICTURE_SHEET names the
// file, /tmp/tintora-pictures.png by default).
TEST(Pictures, DISABLED_WriteSheet) {
    const int zoom = 6;
    const int count = static_cast<int>(std::size(kAllToolPictures));
    // Columns are 104 pixels wide with 20 spare on each side; the 420-pixel height holds the
    // magnified pictures, the button grabs and the icons.
    QImage sheet(40 + count * 104, 420, QImage::Format_RGB32);
    sheet.fill(test::kFace);
    QPainter p(&sheet);
    int column = 0;
    for (ToolPicture which : kAllToolPictures) {
        // Each column shows the picture magnified 6 times at the top, then the button grabbed
        // before any pointer move, hovered and pressed side by side at y 120, and then a fourfold
        // grab at y 150.
        const int x = 20 + column++ * 104;
        const QPixmap picture = toolPicture(which);
        p.drawPixmap(QRect(x, 10, 16 * zoom, 16 * zoom), picture);
        test::OrvelBtnHarness h;
        h.button().setPicture(picture);
        p.drawImage(x, 120, h.grab());
        h.move(h.inside());
        p.drawImage(x + 30, 120, h.grab());
        h.press();
        p.drawImage(x + 60, 120, h.grab());
        h.release();
        h.move(h.inside());
        h.move(h.farAway());
        p.drawImage(QRect(x, 150, 23 * 4, 23 * 4), h.grab());
    }
    for (int number = 1; number <= 6; ++number) {
        const QIcon icon = appIcon(number);
        // Icons are placed 180 pixels apart: each is drawn at 32, 16 and 12 pixels, then 16
        // magnified to 64 and 32 magnified to 96.
        const int x = 20 + (number - 1) * 180;
        p.drawPixmap(x, 260, icon.pixmap(32));
        p.drawPixmap(x + 40, 260, icon.pixmap(16));
        p.drawPixmap(x + 60, 260, icon.pixmap(12));
        p.drawPixmap(QRect(x, 300, 64, 64), icon.pixmap(16));
        p.drawPixmap(QRect(x + 70, 300, 96, 96), icon.pixmap(32));
    }
    p.end();
    const QByteArray path = qEnvironmentVariableIsSet("TINTORA_PICTURE_SHEET")
                                ? qgetenv("TINTORA_PICTURE_SHEET")
                                : QByteArray("/tmp/tintora-pictures.png");
    ASSERT_TRUE(sheet.save(QString::fromLocal8Bit(path)));
}

}  // namespace
}  // namespace tintora
