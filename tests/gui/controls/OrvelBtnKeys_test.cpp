// The tool button and the keyboard: Space presses on its release, Enter presses a push
// button at once, and nothing presses once the focus has gone elsewhere.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "gui/controls/OrvelBtn.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora {
namespace {

using test::OrvelBtnHarness;

// Delivers one key event synchronously to the widget. Only Space carries text, a single blank, and
// autoRepeat marks the repeats that a held key produces.
void send(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
          bool autoRepeat = false) {
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QString();
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(to, &event);
}

TEST(OrvelBtnKeys, SpacePressesOnItsReleaseAndEnterPressesAPushButtonAtOnce) {
    // One key on one button. Style 0 is the push button and 1 the toggle; value is the state
    // before, onPress and onRelease are the events logged by each half of the keystroke, and
    // valueAfter is the state once the key is up.
    struct Case {
        const char* name;
        int style;
        bool value;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList onPress;
        const char* lookHeld;  // the border while the key is down
        QStringList onRelease;
        bool valueAfter;
    };
    // Ctrl+Space does nothing at all, while Shift+Space acts like Space. Enter clicks a push
    // button on the press and leaves a toggle untouched.
    const Case cases[] = {
        {"push, Space", 0, false, Qt::Key_Space, {}, {}, "sunken", {"Click"}, false},
        {"push, Shift+Space",
         0,
         false,
         Qt::Key_Space,
         Qt::ShiftModifier,
         {},
         "sunken",
         {"Click"},
         false},
        {"push, Ctrl+Space", 0, false, Qt::Key_Space, Qt::ControlModifier, {}, "flat", {}, false},
        {"toggle off, Space", 1, false, Qt::Key_Space, {}, {}, "sunken", {"Change true"}, true},
        {"toggle on, Space", 1, true, Qt::Key_Space, {}, {}, "sunken", {"Change false"}, false},
        {"push, Enter", 0, false, Qt::Key_Return, {}, {"Click"}, "flat", {}, false},
        {"push, keypad Enter",
         0,
         false,
         Qt::Key_Enter,
         Qt::KeypadModifier,
         {"Click"},
         "flat",
         {},
         false},
        {"toggle, Enter", 1, false, Qt::Key_Return, {}, {}, "flat", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrvelBtnHarness h(c.style, c.value);
        h.button().setFocus(Qt::TabFocusReason);
        // Drops whatever the focus change logged, so only the keystroke's events are compared.
        h.takeEvents();
        send(&h.button(), QEvent::KeyPress, c.key, c.modifiers);
        EXPECT_EQ(h.takeEvents(), c.onPress);
        // A toggle that starts on is drawn sunken anyway, so the held look tells something only
        // when starting from off.
        if (!c.value) {
            EXPECT_EQ(h.look(), c.lookHeld);
        }
        send(&h.button(), QEvent::KeyRelease, c.key, c.modifiers);
        EXPECT_EQ(h.takeEvents(), c.onRelease);
        EXPECT_EQ(h.button().Value(), c.valueAfter);
        // Once the key is up, the look follows the value alone: sunken for a toggle that is on,
        // flat for everything else.
        EXPECT_EQ(h.look(), c.valueAfter ? "sunken" : "flat");
    }
}

// A key held down repeats its presses and releases; the button is pressed once, when the
// key is let go for good.
TEST(OrvelBtnKeys, AHeldSpacePressesOnce) {
    OrvelBtnHarness h(1, false);
    h.button().setFocus(Qt::TabFocusReason);
    h.takeEvents();
    send(&h.button(), QEvent::KeyPress, Qt::Key_Space);
    // Three repeat pairs, each a release then a press and both marked autoRepeat; none of them may
    // log an event.
    for (int i = 0; i < 3; ++i) {
        send(&h.button(), QEvent::KeyRelease, Qt::Key_Space, {}, true);
        send(&h.button(), QEvent::KeyPress, Qt::Key_Space, {}, true);
    }
    EXPECT_TRUE(h.takeEvents().isEmpty());
    send(&h.button(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_EQ(h.takeEvents(), QStringList{"Change true"});
}

TEST(OrvelBtnKeys, ASpaceLetGoAfterTheFocusMovedOnPressesNothing) {
    OrvelBtnHarness h;
    auto* edit = new QLineEdit(&h.window());
    edit->setGeometry(0, 60, 100, 20);
    edit->show();
    // Focus only moves inside the active window, so the test waits for activation before handing
    // the focus back and forth.
    h.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window()));
    h.button().setFocus(Qt::TabFocusReason);
    h.takeEvents();
    send(&h.button(), QEvent::KeyPress, Qt::Key_Space);
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus());
    // Taking the focus away already undoes the held look before the key is let go.
    EXPECT_EQ(h.look(), "flat");
    // The release still goes straight to the button, yet it must not press it.
    send(&h.button(), QEvent::KeyRelease, Qt::Key_Space);
    EXPECT_TRUE(h.takeEvents().isEmpty());
}

}  // namespace
}  // namespace tintora
