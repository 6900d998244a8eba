// Tooltips: the times, where a tip goes, wrapping, and the sixteen tools of the window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QScreen>
#include <QTest>
#include <QTimerEvent>
#include <QWindow>

#include "gui/app/FormMain.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/TipWindow.h"
#include "gui/controls/cTooltip.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// Lets a tip timer run out now, as if its time had passed.
void elapse(QTimer& timer) {
    // ASSERT_TRUE here can only leave this helper, not the test. The timer must be running so that
    // timerId() names a live timer. Sending a QTimerEvent with that id makes QTimer emit timeout()
    // at once, so the tests never wait the real 500 or 2000 ms.
    ASSERT_TRUE(timer.isActive());
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

// The pointer comes in from the window's corner and stops at `at` on `control`.
void pointTo(QWidget* control, QPoint at) {
    // QTest::mouseMove on a QWindow takes window coordinates, so `at` is mapped from the control
    // to its top-level window first. The stop at (0, 0) makes the second move a real change of
    // position, so the control sees the pointer arrive even when a previous step left it at the
    // same point.
    QWindow* handle = control->window()->windowHandle();
    const QPoint inWindow = control->mapTo(control->window(), at);
    QTest::mouseMove(handle, QPoint(0, 0));
    QTest::mouseMove(handle, inWindow);
}

// The tests rely on (1, 1) lying outside every tool. Moving there makes the tool see the pointer
// leave, which cancels a pending delay, hides a shown tip and lets the next pointTo start over.
void leaveTo(QWidget* window) {
    QTest::mouseMove(window->windowHandle(), QPoint(1, 1));
}

// Before Create there is no TipWindow, so the delay and visible times are dropped and read back as
// 0. MaxWidth is kept on the cTooltip itself, starting at 300, and is handed to the window when
// Create builds it.
TEST(Tooltip, TimesAreClampedAndLiveInTheWindow) {
    QWidget owner;
    cTooltip tip;
    EXPECT_EQ(tip.MaxWidth(), 300);
    tip.setDelayTime(700);
    EXPECT_EQ(tip.DelayTime(), 0) << "no window yet: nothing keeps the time";
    EXPECT_EQ(tip.VisibleTime(), 0);
    tip.setMaxWidth(123);
    tip.Create(&owner);
    ASSERT_NE(tip.hWnd(), nullptr);
    EXPECT_EQ(tip.hWnd()->maxTipWidth(), 123) << "kept and applied at Create";

    struct Case {
        qint32 given, sent;
    };
    // Each value is clamped to 0..32767 both in the getters and in the intervals of the window's
    // two timers. For example 40000 becomes 32767 and -1 becomes 0, while 2000 and 0 pass
    // unchanged.
    for (const Case c :
         {Case{2000, 2000}, Case{40000, 32767}, Case{32767, 32767}, Case{-1, 0}, Case{0, 0}}) {
        tip.setVisibleTime(c.given);
        tip.setDelayTime(c.given);
        EXPECT_EQ(tip.VisibleTime(), c.sent) << c.given;
        EXPECT_EQ(tip.DelayTime(), c.sent) << c.given;
        EXPECT_EQ(tip.hWnd()->visibleTimer().interval(), c.sent);
        EXPECT_EQ(tip.hWnd()->delayTimer().interval(), c.sent);
    }
    // Destroy drops the window; with no window the times read 0 again, the same as before Create.
    tip.Destroy();
    EXPECT_EQ(tip.hWnd(), nullptr);
    EXPECT_EQ(tip.DelayTime(), 0);
}

TEST(Tooltip, EveryToolOfTheWindowShowsItsTipAfterTheDelayForTheVisibleTime) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    form.move(200, 100);  // room around every tool for its tip
    cTooltip* tooltip = form.tooltip();
    ASSERT_NE(tooltip, nullptr);
    // FormMain sets its own values over the defaults: 400 px wide, a 500 ms delay and 2000 ms
    // shown.
    EXPECT_EQ(tooltip->MaxWidth(), 400);
    EXPECT_EQ(tooltip->DelayTime(), 500);
    EXPECT_EQ(tooltip->VisibleTime(), 2000);
    TipWindow& tip = *tooltip->hWnd();

    struct Case {
        const char* control;
        const char* text;
    };
    const Case cases[] = {
        {"BtnSaveSettings", "Save Current Settings"},
        {"BtnUndo", "Undo Changes"},
        {"CheckAutoSet", "Auto-Set Color Values"},
        {"CheckOnTop", "Always On Top"},
        {"BtnAbout", "About Tintora"},
        {"CheckLock", "Lock Color Values"},
        {"CheckPenColor", "Toggle Pen/Back Color Edit"},
        {"BtnInvert", "Exchange Color Values"},
        {"BtnFont", "Edit Fonts List"},
        {"CheckFontSettings(0)", "Bold"},
        {"CheckFontSettings(1)", "Italic"},
        {"CheckFontSettings(2)", "Strikethru"},
        {"CheckFontSettings(3)", "Underline"},
        {"BtnSavePreset", "Save as Preset"},
        {"BtnPresets", "Edit Presets"},
        {"BtnPopUpMenu", "Context Menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        auto* tool = control<OrvelBtn>(&form, c.control);
        // A third of the way in keeps the point inside the tool and off its center. That lets the
        // BtnPopUpMenu case tell "at the pointer" apart from "centered".
        const QPoint at(tool->width() / 3, tool->height() / 3);
        pointTo(tool, at);
        // The tool is tracked as soon as the pointer enters it, but the tip waits for the delay
        // timer, which elapse() then fires.
        EXPECT_FALSE(tip.isVisible()) << "not before the delay";
        EXPECT_EQ(tip.currentTool(), tool);
        elapse(tip.delayTimer());
        ASSERT_TRUE(tip.isVisible());
        EXPECT_EQ(tip.text(), c.text);
        EXPECT_TRUE(tip.visibleTimer().isActive());

        const QRect box(tool->mapToGlobal(QPoint(0, 0)), tool->size());
        // BtnPopUpMenu is the one tool whose tip sits at the pointer plus kPointerOffset; every
        // other tool's tip is centered under it. Here box.bottom() is top + height - 1, hence the
        // + 1 before the gap.
        if (std::string(c.control) == "BtnPopUpMenu") {
            EXPECT_EQ(tip.geometry().topLeft(), tool->mapToGlobal(at) + TipWindow::kPointerOffset)
                << "the strip's tip is at the pointer";
        } else {
            // A one-pixel tolerance allows for halving an odd width difference.
            EXPECT_LE(std::abs(tip.geometry().center().x() - box.center().x()), 1) << "centered";
            EXPECT_EQ(tip.geometry().top(), box.bottom() + 1 + TipWindow::kCenteredGap) << "below";
        }
        elapse(tip.visibleTimer());
        EXPECT_FALSE(tip.isVisible()) << "gone after the visible time";
        // A one-pixel move inside the same tool must not arm the delay again. Only leaving the
        // tool, done next with leaveTo, lets the tip return.
        QTest::mouseMove(form.windowHandle(), tool->mapTo(&form, at + QPoint(1, 1)));
        EXPECT_FALSE(tip.delayTimer().isActive()) << "not again until the pointer leaves";
        leaveTo(&form);
    }
    // The three combo boxes are not among the sixteen tools; they only need a non-empty Qt
    // toolTip.
    for (const char* combo : {"CmbUserName", "CmbFont", "CmbPreset"})
        EXPECT_FALSE(control<QWidget>(&form, combo)->toolTip().isEmpty()) << combo;
}

TEST(Tooltip, LeavingOrPressingTakesTheTipAway) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    TipWindow& tip = *form.tooltip()->hWnd();
    auto* save = control<OrvelBtn>(&form, "BtnAbout");

    // The three phases are: leave before the delay, leave while shown, and press while shown. Each
    // one ends with the tip gone or never shown.
    pointTo(save, QPoint(5, 5));
    leaveTo(&form);
    EXPECT_FALSE(tip.delayTimer().isActive()) << "left before the delay";

    pointTo(save, QPoint(5, 5));
    elapse(tip.delayTimer());
    EXPECT_TRUE(tip.isVisible());
    leaveTo(&form);
    EXPECT_FALSE(tip.isVisible());

    pointTo(save, QPoint(5, 5));
    elapse(tip.delayTimer());
    EXPECT_TRUE(tip.isVisible());
    QTest::mousePress(form.windowHandle(), Qt::LeftButton, {}, save->mapTo(&form, QPoint(5, 5)));
    EXPECT_FALSE(tip.isVisible());
    // Releasing completes the click so the button is not left held down.
    QTest::mouseRelease(form.windowHandle(), Qt::LeftButton, {}, save->mapTo(&form, QPoint(5, 5)));
}

TEST(Tooltip, ALongTipWrapsAtTheMaximumWidthAndStaysOnTheScreen) {
    QWidget owner;
    owner.resize(200, 100);
    const QRect screen = owner.screen()->availableGeometry();
    // This puts the owner's right and bottom edges near those of the available screen area. The
    // tool at (170, 70) then sits near that corner, where a tip placed below and to the right
    // would run off the screen.
    owner.move(screen.right() - 200, screen.bottom() - 100);
    auto* tool = new QWidget(&owner);
    tool->setGeometry(170, 70, 23, 23);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));

    cTooltip tooltip;
    tooltip.Create(&owner);
    tooltip.setMaxWidth(400);
    // Eight copies of a 26-character phrase make 208 characters, far wider than 400 px on one
    // line, so the text has to wrap.
    const QString text = QString("A tip that goes on and on ").repeated(8);
    tooltip.AddControl(tool, text, true);
    TipWindow& tip = *tooltip.hWnd();
    pointTo(tool, QPoint(3, 3));
    elapse(tip.delayTimer());
    ASSERT_TRUE(tip.isVisible());
    // A wrapped tip takes exactly the maximum width, and its height grows to several lines.
    EXPECT_EQ(tip.width(), 400);
    EXPECT_GT(tip.height(), 3 * tip.fontMetrics().height()) << "several lines";
    EXPECT_TRUE(screen.contains(tip.geometry())) << "pushed in from the corner";
    EXPECT_LT(tip.geometry().bottom(), tool->mapToGlobal(QPoint(0, 0)).y()) << "above the tool";

    // A second AddControl for the same tool replaces its text. The pointer leaves and comes back
    // so that the tip is shown again with the new text, now narrower than 400 px and on one line.
    tooltip.AddControl(tool, "Short & sweet", true);
    leaveTo(&owner);
    pointTo(tool, QPoint(3, 3));
    elapse(tip.delayTimer());
    EXPECT_EQ(tip.text(), "Short & sweet");
    EXPECT_LT(tip.width(), 400);
    EXPECT_LT(tip.height(), 2 * tip.fontMetrics().height());
}

}  // namespace
}  // namespace tintora::test
