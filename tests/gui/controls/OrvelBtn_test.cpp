/*
 * Drives OrvelBtn with pointer, mouse and focus events through OrvelBtnHarness and checks three
 * outputs: the look read from grabbed pixels, the events logged in order, and Value. The largest
 * test runs scenario tables; each scenario gets a fresh harness and a list of Steps applied by
 * perform. Other tests pin the mouse signal arguments, a release without a move, value assignment,
 * focus loss and pointer capture. takeEvents is called before each comparison, and each check
 * expects only the events of the latest act.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "gui/controls/OrvelBtn.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora {
namespace {

using test::OrvelBtnHarness;

// Presses and releases happen where the latest move left the pointer.
enum class Act { MoveIn, MoveOut, MoveFar, Press, Release, RightPress, RightRelease };

// The expected state after one act: the look, every event it logged in order, and Value.
struct Step {
    Act act;
    const char* look;
    QStringList events;
    bool value;
};

struct Scenario {
    const char* name;
    int style;
    bool value;
    std::vector<Step> steps;
};

// Maps each Act to one harness call; Press and Release use the left button unless the act names
// the right one.
void perform(OrvelBtnHarness& h, Act act) {
    switch (act) {
        case Act::MoveIn:
            h.move(h.inside());
            break;
        case Act::MoveOut:
            h.move(h.outside());
            break;
        case Act::MoveFar:
            h.move(h.farAway());
            break;
        case Act::Press:
            h.press();
            break;
        case Act::Release:
            h.release();
            break;
        case Act::RightPress:
            h.press(Qt::RightButton);
            break;
        case Act::RightRelease:
            h.release(Qt::RightButton);
            break;
    }
}

// Each step's look comes from the grabbed pixels; events are "name Button Shift".
TEST(OrvelBtn, PointerRulesGiveTheLooksAndEventsOfEachSituation) {
    // On a push button, leaving while held shows raised, coming back sinks it again, and only a
    // release inside clicks; released outside it goes flat with no Click. On a toggle, a press and
    // release inside switches it on and keeps it sunken, and a second one turns it off to raised.
    // The right button logs its events with code 2 but neither sinks nor arms. A right release
    // while the left is held completes the left press with Click, and the later left release logs
    // only MouseUp.
    const std::vector<Scenario> scenarios = {
        {"push button",
         0,
         false,
         {{Act::MoveIn, "raised", {"MouseMove 0 0", "MouseHover 0 0"}, false},
          {Act::MoveOut, "flat", {"MouseMove 0 0", "MouseOut 0 0"}, false},
          {Act::MoveIn, "raised", {"MouseMove 0 0", "MouseHover 0 0"}, false},
          {Act::Press, "sunken", {"MouseDown 1 0"}, false},
          {Act::MoveOut, "raised", {"MouseMove 1 0", "MouseOut 1 0"}, false},
          {Act::MoveFar, "raised", {"MouseMove 1 0"}, false},
          {Act::MoveIn, "sunken", {"MouseMove 1 0", "MouseHover 1 0"}, false},
          {Act::Release, "raised", {"MouseUp 1 0", "Click"}, false},
          {Act::Press, "sunken", {"MouseDown 1 0"}, false},
          {Act::MoveOut, "raised", {"MouseMove 1 0", "MouseOut 1 0"}, false},
          {Act::Release, "flat", {"MouseUp 1 0"}, false},
          // Outside before and now: not the control's business any more.
          {Act::MoveFar, "flat", {}, false}}},
        {"toggle switched on and off",
         1,
         false,
         {{Act::MoveIn, "raised", {"MouseMove 0 0", "MouseHover 0 0"}, false},
          {Act::Press, "sunken", {"MouseDown 1 0"}, false},
          {Act::MoveOut, "raised", {"MouseMove 1 0", "MouseOut 1 0"}, false},
          {Act::MoveIn, "sunken", {"MouseMove 1 0", "MouseHover 1 0"}, false},
          {Act::Release, "sunken", {"MouseUp 1 0", "Change true"}, true},
          // On: a move inside only gives up the capture, so leaving is not seen.
          {Act::MoveIn, "sunken", {"MouseMove 0 0"}, true},
          {Act::MoveOut, "sunken", {}, true},
          {Act::MoveIn, "sunken", {"MouseMove 0 0"}, true},
          {Act::Press, "sunken", {"MouseDown 1 0"}, true},
          {Act::Release, "raised", {"MouseUp 1 0", "Change false"}, false},
          {Act::MoveOut, "raised", {}, false},
          {Act::MoveIn, "raised", {"MouseMove 0 0"}, false},
          {Act::MoveOut, "flat", {"MouseMove 0 0", "MouseOut 0 0"}, false}}},
        {"toggle that is on, released outside",
         1,
         true,
         {{Act::MoveIn, "sunken", {"MouseMove 0 0"}, true},
          {Act::Press, "sunken", {"MouseDown 1 0"}, true},
          {Act::MoveOut, "sunken", {"MouseMove 1 0", "MouseOut 1 0"}, true},
          {Act::MoveFar, "sunken", {"MouseMove 1 0"}, true},
          {Act::Release, "sunken", {"MouseUp 1 0"}, true},
          {Act::MoveIn, "sunken", {"MouseMove 0 0"}, true}}},
        {"toggle off, pressed and released outside",
         1,
         false,
         {{Act::MoveIn, "raised", {"MouseMove 0 0", "MouseHover 0 0"}, false},
          {Act::Press, "sunken", {"MouseDown 1 0"}, false},
          {Act::MoveOut, "raised", {"MouseMove 1 0", "MouseOut 1 0"}, false},
          {Act::Release, "flat", {"MouseUp 1 0"}, false}}},
        {"right button neither sinks nor arms",
         0,
         false,
         {{Act::MoveIn, "raised", {"MouseMove 0 0", "MouseHover 0 0"}, false},
          {Act::RightPress, "raised", {"MouseDown 2 0"}, false},
          {Act::RightRelease, "raised", {"MouseUp 2 0"}, false}}},
        {"any release completes a left press",
         0,
         false,
         {{Act::MoveIn, "raised", {"MouseMove 0 0", "MouseHover 0 0"}, false},
          {Act::Press, "sunken", {"MouseDown 1 0"}, false},
          {Act::RightPress, "sunken", {"MouseDown 2 0"}, false},
          {Act::RightRelease, "raised", {"MouseUp 2 0", "Click"}, false},
          {Act::Release, "raised", {"MouseUp 1 0"}, false}}},
    };
    for (const Scenario& scenario : scenarios) {
        // Each scenario starts from a fresh harness built with its own style and starting value.
        OrvelBtnHarness h(scenario.style, scenario.value);
        int index = 0;
        for (const Step& step : scenario.steps) {
            SCOPED_TRACE(testing::Message() << scenario.name << ", step " << ++index);
            perform(h, step.act);
            EXPECT_EQ(h.takeEvents(), step.events);
            EXPECT_EQ(h.look(), step.look);
            EXPECT_EQ(h.button().Value(), step.value);
        }
        h.move(h.farAway());
    }
}

TEST(OrvelBtn, MouseArgumentsFollowTheWindowsConventions) {
    struct Case {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        qint16 code;
        qint16 shift;
    };
    // Button codes are left 1, right 2 and middle 4; shift bits are Shift 1, Ctrl 2 and Alt 4, so
    // all three together give 7.
    const Case cases[] = {
        {Qt::LeftButton, Qt::NoModifier, 1, 0},
        {Qt::RightButton, Qt::ShiftModifier, 2, 1},
        {Qt::MiddleButton, Qt::ControlModifier, 4, 2},
        {Qt::LeftButton, Qt::AltModifier, 1, 4},
        {Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier, 1, 7},
    };
    OrvelBtnHarness h;
    QSignalSpy downs(&h.button(), &OrvelBtn::MouseDown);
    QSignalSpy ups(&h.button(), &OrvelBtn::MouseUp);
    QSignalSpy moves(&h.button(), &OrvelBtn::MouseMove);
    const QPoint local(5, 7);
    // The window position of control point (5, 7), so the expected coordinates are local to the
    // control; moving by (1, 2) gives (6, 9) for both the move and the release.
    const QPoint at = h.button().mapTo(&h.window(), local);
    for (const Case& c : cases) {
        QTest::mousePress(h.window().windowHandle(), c.button, c.modifiers, at);
        QTest::mouseMove(h.window().windowHandle(), at + QPoint(1, 2));
        QTest::mouseRelease(h.window().windowHandle(), c.button, c.modifiers, at + QPoint(1, 2));
        ASSERT_EQ(downs.size(), 1);
        // The arguments are button code, shift, x and y, with the coordinates as floats.
        EXPECT_EQ(downs.at(0), (QList<QVariant>{c.code, c.shift, 5.0f, 7.0f}));
        // Only the last move is checked; while a button is down the move carries that button's
        // code.
        ASSERT_FALSE(moves.isEmpty());
        // QTest moves carry no modifiers.
        EXPECT_EQ(moves.last(), (QList<QVariant>{c.code, qint16(0), 6.0f, 9.0f}));
        ASSERT_EQ(ups.size(), 1);
        EXPECT_EQ(ups.at(0), (QList<QVariant>{c.code, c.shift, 6.0f, 9.0f}));
        // The spies are cleared so that each case again expects exactly one down and one up.
        downs.clear();
        ups.clear();
        moves.clear();
    }
}

// The release uses the inside state of the latest move, not its own position. Qt itself
// reports a move before a release elsewhere, so the bare release is sent to the control.
TEST(OrvelBtn, ReleaseOutsideWithoutAMoveCountsAsInside) {
    // Because the last move said inside, style 0 ends with Click and a raised look, and style 1
    // ends with Change true and a sunken one.
    for (int style : {0, 1}) {
        SCOPED_TRACE(style);
        OrvelBtnHarness h(style, false);
        h.move(h.inside());
        h.press();
        h.takeEvents();
        // (60, 50) is in the button's own coordinates and is sent straight to it, with no move
        // before it.
        QTest::mouseRelease(&h.button(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
        EXPECT_EQ(h.takeEvents(),
                  (QStringList{"MouseUp 1 0", style == 0 ? "Click" : "Change true"}));
        EXPECT_EQ(h.look(), style == 0 ? "raised" : "sunken");
    }
}

TEST(OrvelBtn, ValueAssignmentRaisesChangeAndRepaintsEveryTime) {
    struct Case {
        int style;
        bool before;
        bool assigned;
        const char* look;
    };
    // The two push-button cases show that a true value draws nothing on a push button; only a
    // toggle that is on is drawn sunken.
    const Case cases[] = {
        {0, false, false, "flat"}, {0, true, true, "flat"},    {1, false, false, "flat"},
        {1, true, true, "sunken"}, {1, false, true, "sunken"}, {1, true, false, "flat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.style << c.before << c.assigned);
        OrvelBtnHarness h(c.style, c.before);
        QStringList order;
        QObject::connect(&h.button(), &OrvelBtn::Change, &h.window(),
                         [&](bool v) { order << QStringLiteral("Change %1").arg(v); });
        // A look drawn by the pointer rules, which the repaint must wipe.
        h.move(h.inside());
        h.press();
        // Assigning replaces the sunken look of the held press with the look of the value.
        h.button().setValue(c.assigned);
        EXPECT_EQ(order, (QStringList{QStringLiteral("Change %1").arg(c.assigned)}));
        EXPECT_EQ(h.button().Value(), c.assigned);
        EXPECT_EQ(h.look(), c.look);
        // Assigning the same value again still raises Change, which makes two.
        h.button().setValue(c.assigned);
        EXPECT_EQ(order.size(), 2);
        // Moving far off before the release keeps it from counting as a click.
        h.move(h.farAway());
        h.release();
    }
}

// Losing the focus draws the border flat, except on a toggle that is on: that one is drawn
// sunken at every paint, since nothing else would repaint it.
TEST(OrvelBtn, LostFocusDrawsFlatButAToggleThatIsOnStaysSunken) {
    struct Case {
        const char* name;
        int style;
        int clicks;
        const char* focused;  // the look while it has the focus
        const char* after;    // once the focus has moved on, and after a repaint
    };
    // Clicking inside leaves the pointer over the button, so the push button and the toggle
    // clicked twice show raised while focused.
    const Case cases[] = {
        {"toggle turned on", 1, 1, "sunken", "sunken"},
        {"toggle turned off again", 1, 2, "raised", "flat"},
        {"push button", 0, 1, "raised", "flat"},
    };
    for (const Case& c : cases) {
        for (const bool byClick : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (byClick ? ", a click elsewhere" : ", Tab"));
            // Every case starts from off and clicks clicks times. The window must be active so
            // that the clicks give the button focus.
            OrvelBtnHarness h(c.style, false);
            auto* edit = new QLineEdit(&h.window());
            edit->setGeometry(0, 60, 100, 20);
            edit->show();
            h.window().activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window()));
            h.move(h.inside());
            for (int i = 0; i < c.clicks; ++i) {
                h.press();
                h.release();
            }
            ASSERT_TRUE(h.button().hasFocus());
            EXPECT_EQ(h.look(), c.focused);

            // (50, 70) falls inside the line edit, which spans x 0 to 100 and y 60 to 80 in the
            // window.
            if (byClick)
                QTest::mouseClick(h.window().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                                  QPoint(50, 70));
            else
                QTest::keyClick(&h.button(), Qt::Key_Tab);
            ASSERT_TRUE(edit->hasFocus());
            EXPECT_EQ(h.look(), c.after);
            // An explicit repaint must give the same look, so the look after losing focus is not a
            // one-off drawing.
            h.button().Paint();
            EXPECT_EQ(h.look(), c.after);
        }
    }
}

}  // namespace
}  // namespace tintora

namespace tintora {
namespace {

// Hovered, the control holds the pointer: a move over the label beside it goes to the
// control, in the control's coordinates; once it has let go, the label gets the moves.
TEST(OrvelBtn, CaptureDeliversMovesOutsideTheControl) {
    OrvelBtnHarness h;
    QSignalSpy moves(&h.button(), &OrvelBtn::MouseMove);
    h.move(h.inside());
    h.move(h.outside());
    // The first move outside still reaches the control, not the label beside it.
    EXPECT_EQ(h.besideMoves(), 0);
    ASSERT_EQ(moves.size(), 2);
    // The outside point mapped into the control's own coordinates, which must match that move's x
    // and y, arguments 2 and 3.
    const QPoint local = h.button().mapFrom(&h.window(), h.outside());
    EXPECT_EQ(moves.at(1).at(2).toFloat(), float(local.x()));
    EXPECT_EQ(moves.at(1).at(3).toFloat(), float(local.y()));
    // After the MouseOut the control has let go, so this move reaches the label and the control
    // logs nothing.
    h.move(h.outside());
    EXPECT_EQ(h.besideMoves(), 1);
    EXPECT_EQ(moves.size(), 2);
}

// Where the platform gives no grab, the pointer leaving the window is the last the
// control hears of it; it counts as a move outside.
TEST(OrvelBtn, PointerLeavingTheWindowWhileCapturedCountsAsAMoveOutside) {
    OrvelBtnHarness h;
    h.move(h.inside());
    h.takeEvents();
    // A bare Leave sent to the window handle stands for the pointer leaving the window with no
    // grab; the control logs a move and MouseOut and draws flat.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(h.window().windowHandle(), &leave);
    EXPECT_EQ(h.takeEvents(), (QStringList{"MouseMove 0 0", "MouseOut 0 0"}));
    EXPECT_EQ(h.look(), "flat");
}

}  // namespace
}  // namespace tintora
