// The tool buttons in light and dark palettes, by their pixels and the contrast ratios of
// WCAG 2.x: glyphs stand out from the face, and the marks of an "on" toggle and of the
// focus have 3:1 or more.
#include <gtest/gtest.h>

#include <QImage>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QWindow>
#include <memory>

#include "gui/app/FormMain.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/SystemColor.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

struct Scheme {
    const char* name;
    QPalette palette;
};

QPalette fromButton(QColor button, QColor highlight) {
    QPalette palette(button);
    palette.setColor(QPalette::Highlight, highlight);
    return palette;
}

// Fusion's own light palette, a classic light gray, Fusion with a dark color scheme and
// a dark desktop theme's colors.
std::vector<Scheme> schemes() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    return {
        {"light", fusion->standardPalette()},
        {"classic", fromButton(QColor(0xd4, 0xd0, 0xc8), QColor(0x0a, 0x24, 0x6a))},
        {"dark", fromButton(QColor(0x35, 0x35, 0x35), QColor(0x2a, 0x82, 0xda))},
        {"dark blue-gray", fromButton(QColor(0x31, 0x36, 0x3b), QColor(0x3d, 0xae, 0xe9))},
    };
}

QImage grabbed(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the picture's shape meets the face (a pixel at least half covered beside one that
// is not), some pixel within one pixel of it has 3:1 or more against the face. Returns
// the places where none has.
QStringList weakEdges(const OrvelBtn& button, const QColor& face) {
    const QImage shown = grabbed(const_cast<OrvelBtn*>(&button));
    const QImage picture = button.Picture().toImage().convertToFormat(QImage::Format_ARGB32);
    // 16 pixels centered on 23 start at 3.
    const QPoint corner(3, 3);
    const auto covered = [&](QPoint p) {
        return picture.rect().contains(p) && qAlpha(picture.pixel(p)) >= 128;
    };
    const auto stands = [&](QPoint p) {
        return covered(p) && contrastRatio(shown.pixelColor(p + corner), face) >= kMarkContrast;
    };
    QStringList weak;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint p(x, y);
            if (!covered(p))
                continue;
            bool edge = false;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                edge = edge || !covered(p + d);
            bool near = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    near = near || stands(p + QPoint(dx, dy));
            if (edge && !near)
                weak << QString("%1,%2").arg(x).arg(y);
        }
    }
    return weak;
}

TEST(Contrast, EveryToolGlyphStandsOutFromTheFaceInLightAndDarkPalettes) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    for (const Scheme& s : schemes()) {
        // The window follows a new palette as it does when the desktop's changes.
        form.setPalette(s.palette);
        const QColor face = s.palette.color(QPalette::Button);
        for (const OrvelBtn* button : form.findChildren<OrvelBtn*>()) {
            if (button->Picture().isNull())
                continue;
            SCOPED_TRACE(std::string(s.name) + " " + button->objectName().toStdString());
            ASSERT_EQ(grabbed(const_cast<OrvelBtn*>(button)).pixelColor(0, 0), face);
            EXPECT_EQ(weakEdges(*button, face), QStringList());
        }
    }
}

// The ring just inside the border of a toggle that is on, and the dotted focus ring, each
// have 3:1 or more against the face; the glyph is the same on and off.
TEST(Contrast, TheMarksOfOnAndOfTheFocusHave3To1InLightAndDarkPalettes) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    for (const Scheme& s : schemes()) {
        SCOPED_TRACE(s.name);
        form.setPalette(s.palette);
        const QColor face = s.palette.color(QPalette::Button);
        for (const char* name : {"CheckFontSettings(0)", "CheckLock", "CheckOnTop"}) {
            SCOPED_TRACE(name);
            auto* toggle = control<OrvelBtn>(&form, name);
            toggle->setValue(false);
            const QImage off = grabbed(toggle);
            toggle->setValue(true);
            const QImage on = grabbed(toggle);
            const QRect ring = toggle->rect().adjusted(1, 1, -1, -1);
            int marked = 0;
            for (int y = 0; y < on.height(); ++y) {
                for (int x = 0; x < on.width(); ++x) {
                    const bool onRing = (x == ring.left() || x == ring.right() || y == ring.top() ||
                                         y == ring.bottom()) &&
                                        ring.contains(x, y);
                    if (onRing) {
                        EXPECT_EQ(off.pixelColor(x, y), face) << x << "," << y;
                        marked += contrastRatio(on.pixelColor(x, y), face) >= kMarkContrast;
                    } else if (ring.contains(x, y)) {
                        EXPECT_EQ(on.pixelColor(x, y), off.pixelColor(x, y)) << x << "," << y;
                    }
                }
            }
            EXPECT_EQ(marked, 2 * ring.width() + 2 * ring.height() - 4);
            toggle->setValue(false);
        }

        // The focus, moved there by the keyboard.
        auto* save = control<OrvelBtn>(&form, "BtnSaveSettings");
        control<OrvelBtn>(&form, "BtnPopUpMenu")->setFocus(Qt::TabFocusReason);
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        QTest::keyClick(form.windowHandle(), Qt::Key_Tab);
        ASSERT_TRUE(save->hasFocus());
        const QImage focused = grabbed(save);
        const QRect dotted = save->rect().adjusted(2, 2, -3, -3);
        int dots = 0;
        for (int x = dotted.left(); x <= dotted.right(); ++x)
            for (const int y : {dotted.top(), dotted.bottom()})
                dots += contrastRatio(focused.pixelColor(x, y), face) >= kMarkContrast;
        EXPECT_GE(dots, dotted.width() - 1) << "one pixel in two on both lines";
    }
}

}  // namespace
}  // namespace tintora::test
