// The About box: picture, version line, placement and closing.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QTest>
#include <QWindow>

#include "gui/app/About.h"
#include "gui/app/FormMain.h"
#include "gui/app/MainMenu.h"
#include "gui/app/Platform.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// Opens the box from the main window and runs `inside` while it is open.
void openAbout(FormHarness& h, const std::function<void(About&)>& inside) {
    // The flag proves the hook below ran: if the click never shows a dialog through the platform's
    // dialogs, the hook is skipped and the check after the click fails instead of passing
    // silently.
    bool opened = false;
    // The action is set before the click so it runs once the box is shown. A failed ASSERT inside
    // returns only from this lambda, so `inside` is skipped but the check on `opened` still runs.
    h.platform().dialogs().setNextDialogAction([&](QDialog& dialog) {
        opened = true;
        auto* about = qobject_cast<About*>(&dialog);
        ASSERT_NE(about, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(about));
        inside(*about);
    });
    h.form().BtnAbout_Click();
    EXPECT_TRUE(opened);
}

TEST(About, ShowsThePictureAndTheVersionLineAtItsBottomRight) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    openAbout(h, [&](About& about) {
        // 270 by 187 is the whole box. The pixel scan below relies on the picture covering exactly
        // this area.
        EXPECT_EQ(about.size(), QSize(270, 187));
        EXPECT_TRUE(about.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(about.windowType(), Qt::Dialog) << "owned: no task-bar entry";
        EXPECT_EQ(about.windowHandle()->transientParent(), form.windowHandle());
        EXPECT_EQ(about.geometry().center(), form.geometry().center());

        QLabel* title = about.LblTitle();
        EXPECT_EQ(title->text(), TINTORA_TEST_VERSION_LINE);
        EXPECT_TRUE(title->font().bold());
        // `right()` is inclusive, so `right() + 1` is the x just past the label. 260 leaves a
        // 10-pixel margin from the 270-wide box.
        EXPECT_EQ(title->geometry().right() + 1, 260);
        EXPECT_EQ(title->y(), 166);
        EXPECT_TRUE(title->alignment().testFlag(Qt::AlignRight));

        // The picture covers the whole box: no red of the back shows anywhere.
        const QImage shot = about.grab().toImage();
        // Every third pixel in each direction is sampled, about one in nine. That is enough to
        // catch a gap in the picture without scanning every pixel.
        int red = 0;
        for (int y = 0; y < shot.height(); y += 3)
            for (int x = 0; x < shot.width(); x += 3)
                red += shot.pixelColor(x, y) == QColor(255, 0, 0);
        EXPECT_EQ(red, 0);
        // Accepting closes the box, so the dialog call returns and openAbout can go on to check
        // that it opened.
        about.accept();
    });
}

TEST(About, AnyKeyOrAClickOnThePictureClosesItButNotOnTheVersionLine) {
    struct Case {
        const char* what;
        std::function<void(About&)> act;
        bool closes;
    };
    // `closes` is whether the action should hide the box. Only the click on the version line keeps
    // it open.
    const Case cases[] = {
        {"Esc", [](About& a) { QTest::keyClick(a.windowHandle(), Qt::Key_Escape); }, true},
        {"Shift alone", [](About& a) { QTest::keyClick(a.windowHandle(), Qt::Key_Shift); }, true},
        {"Ctrl alone", [](About& a) { QTest::keyClick(a.windowHandle(), Qt::Key_Control); }, true},
        {"F12", [](About& a) { QTest::keyClick(a.windowHandle(), Qt::Key_F12); }, true},
        {"click on the picture",
         [](About& a) { QTest::mouseClick(a.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40)); },
         true},
        {"click on the version line",
         [](About& a) {
             // The label's geometry is relative to the frameless box, so its center lands on the
             // version line in window coordinates.
             const QPoint on = a.LblTitle()->geometry().center();
             QTest::mouseClick(a.windowHandle(), Qt::LeftButton, {}, on);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh harness, so a box closed, or left open, by one case cannot affect
        // the next.
        FormHarness h;
        h.prepare(HiveText());
        h.start();
        QStringList started;
        // F12 starts ICQ from the main window. Recording instead of starting shows whether any key
        // press leaked past the open box.
        h.platform().startProgram = [&](const std::string& name) {
            started << QString::fromStdString(name);
            return true;
        };
        openAbout(h, [&](About& about) {
            c.act(about);
            EXPECT_EQ(about.isVisible(), !c.closes);
            // This closes the box in the case where it stayed open. For the other cases it is
            // harmless.
            about.accept();
        });
        EXPECT_TRUE(started.isEmpty()) << "the main window's keys do nothing meanwhile";
    }
}

}  // namespace
}  // namespace tintora::test
