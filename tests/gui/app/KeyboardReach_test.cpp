// The keyboard reaches every control of the main window: Tab in the order they stand, Space
// and Enter on the tool buttons, the menu key and Shift+F10 for the pop-up menu, and a
// visible mark wherever the focus is.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "gui/app/FormMain.h"
#include "gui/app/MainMenu.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/SystemColor.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

HiveText oneOwner() {
    return HiveText().lastOwner(1).owner(1, "One").style(1, "Windows\\Message",
                                                         {0x000080, 0xFFFFFF, "Tahoma", 160, 0});
}

// Starts the window and gives it the keyboard, as a user's first click would.
FormMain& startActive(FormHarness& h) {
    FormMain& form = h.start();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
}

void press(FormMain& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(form.windowHandle(), key, modifiers);
}

QString focusName() {
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

// Every control in the order Tab takes: the frames row by row, and inside a frame as the
// controls stand, the tool column of the color panel after its rows.
const QStringList kTabOrder = {
    "CmbUserName",
    "BtnSaveSettings",
    "BtnUndo",
    "CheckAutoSet",
    "CheckOnTop",
    "BtnAbout",
    "TxtRGB(0)",
    "SrlRGB(0)",
    "TxtRGB(1)",
    "SrlRGB(1)",
    "TxtRGB(2)",
    "SrlRGB(2)",
    "CheckLock",
    "CheckPenColor",
    "BtnInvert",
    "ChkSave(0)",
    "ChkSave(1)",
    "ChkSave(2)",
    "ChkSave(3)",
    "OptSave(0)",
    "BtnFont",
    "CmbFont",
    "TxtSize",
    "CheckFontSettings(0)",
    "CheckFontSettings(1)",
    "CheckFontSettings(2)",
    "CheckFontSettings(3)",
    "BtnPresets",
    "BtnSavePreset",
    "CmbPreset",
    "BtnPopUpMenu",
};

TEST(KeyboardReach, TabTakesEveryControlInTheOrderTheyStandAndShiftTabGoesBack) {
    FormHarness h;
    h.prepare(oneOwner());
    FormMain& form = startActive(h);
    control<QComboBox>(&form, "CmbUserName")->setFocus(Qt::TabFocusReason);

    QStringList forward{focusName()};
    for (int i = 0; i < kTabOrder.size(); ++i) {
        press(form, Qt::Key_Tab);
        forward << focusName();
    }
    EXPECT_EQ(forward.mid(0, kTabOrder.size()), kTabOrder);
    EXPECT_EQ(forward.last(), kTabOrder.first()) << "and round again";

    QStringList backward;
    for (int i = 0; i < kTabOrder.size(); ++i) {
        press(form, Qt::Key_Backtab, Qt::ShiftModifier);
        backward.prepend(focusName());
    }
    EXPECT_EQ(backward, kTabOrder);

    // Every tool button of the window is among them.
    for (const OrvelBtn* button : form.findChildren<OrvelBtn*>())
        EXPECT_TRUE(kTabOrder.contains(button->objectName())) << button->objectName().toStdString();
}

// Space presses the focused tool button and nothing else: the edits stay, where the
// window's Space would have reloaded them. Enter presses a push button; a toggle keeps
// Enter for nothing, like a check box.
TEST(KeyboardReach, SpaceAndEnterPressTheFocusedToolButtonAndKeepTheEdits) {
    struct Case {
        const char* button;
        Qt::Key key;
        bool bold;   // New Settings afterwards
        bool saved;  // the edited back color is in the hive afterwards
    };
    const Case cases[] = {
        {"CheckFontSettings(0)", Qt::Key_Space, true, false},
        {"CheckFontSettings(0)", Qt::Key_Return, false, false},
        {"BtnSaveSettings", Qt::Key_Space, false, true},
        {"BtnSaveSettings", Qt::Key_Return, false, true},
        {"BtnSaveSettings", Qt::Key_Enter, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + QKeySequence(c.key).toString().toStdString());
        FormHarness h;
        h.prepare(oneOwner());
        FormMain& form = startActive(h);
        QStringList refreshed;
        QObject::connect(form.mainMenu()->MnuRefresh(), &QAction::triggered, &form,
                         [&] { refreshed << "MnuRefresh"; });
        WindowStyle edited = form.NewSettings();
        edited.back = 0x123456;
        form.setNewSettings(edited);

        control<OrvelBtn>(&form, c.button)->setFocus(Qt::TabFocusReason);
        press(form, c.key);

        EXPECT_TRUE(refreshed.isEmpty());
        EXPECT_EQ(form.NewSettings().back, 0x123456) << "the edit is kept";
        EXPECT_EQ(form.NewSettings().bold, c.bold);
        EXPECT_EQ(control<OrvelBtn>(&form, "CheckFontSettings(0)")->Value(), c.bold);
        EXPECT_EQ(h.style(1, "Windows\\Message")->back, c.saved ? 0x123456u : 0x000080u);
    }
}

// Elsewhere Space still reloads first, as the key table says; on a check box of the
// window it only ticks, like on a tool button.
TEST(KeyboardReach, SpaceReloadsUnlessAButtonHasTheFocus) {
    struct Case {
        const char* focus;
        bool reloads;
    };
    const Case cases[] = {
        {"TxtRGB(0)", true},   {"SrlRGB(1)", true},     {"TxtSize", true},
        {"ChkSave(2)", false}, {"BtnPopUpMenu", false}, {"CheckLock", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        FormHarness h;
        h.prepare(oneOwner());
        FormMain& form = startActive(h);
        int refreshed = 0;
        QObject::connect(form.mainMenu()->MnuRefresh(), &QAction::triggered, &form,
                         [&] { ++refreshed; });
        control<QWidget>(&form, c.focus)->setFocus(Qt::TabFocusReason);
        press(form, Qt::Key_Space);
        EXPECT_EQ(refreshed, c.reloads ? 1 : 0);
        form.mainMenu()->PopUpMnu()->close();
    }
}

// Tab to each control: some of its pixels change while the focus is there. The marks the
// window draws itself, on the tool buttons and the color bars, change by 3:1 or more; the
// other controls show the focus as the style draws it.
TEST(KeyboardReach, EveryControlShowsTheFocusWhileItHasIt) {
    FormHarness h;
    h.prepare(oneOwner());
    FormMain& form = startActive(h);
    // The style shows the focus once the keyboard has moved it.
    control<OrvelBtn>(&form, "BtnPopUpMenu")->setFocus(Qt::TabFocusReason);
    press(form, Qt::Key_Tab);
    for (const QString& name : kTabOrder) {
        SCOPED_TRACE(name.toStdString());
        QWidget* widget = form.findChild<QWidget*>(name);
        ASSERT_NE(widget, nullptr);
        ASSERT_EQ(focusName(), name);
        const QImage focused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        press(form, Qt::Key_Tab);
        ASSERT_NE(focusName(), name);
        const QImage unfocused = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(focused.size(), unfocused.size());
        double strongest = 1;
        for (int y = 0; y < focused.height(); ++y)
            for (int x = 0; x < focused.width(); ++x)
                strongest = std::max(
                    strongest, contrastRatio(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
        const bool ours = qobject_cast<OrvelBtn*>(widget) || name.startsWith("SrlRGB");
        if (ours)
            EXPECT_GE(strongest, kMarkContrast);
        else
            EXPECT_GT(strongest, 1.0);
    }
}

TEST(KeyboardReach, MenuKeyAndShiftF10OpenThePopUpMenuAtItsFirstItem) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList table;  // what the key table runs before
    };
    const Case cases[] = {
        {Qt::Key_Menu, Qt::NoModifier, {}},
        {Qt::Key_F10, Qt::ShiftModifier, {"MnuLastOwner"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key | c.modifiers).toString().toStdString());
        FormHarness h;
        h.prepare(oneOwner());
        FormMain& form = startActive(h);
        QStringList triggered;
        for (QAction* action : form.mainMenu()->PopUpMnu()->findChildren<QAction*>()) {
            QObject::disconnect(action, &QAction::triggered, &form, nullptr);
            QObject::connect(action, &QAction::triggered, &form,
                             [&triggered, action] { triggered << action->objectName(); });
        }
        control<QLineEdit>(&form, "TxtRGB(1)")->setFocus(Qt::TabFocusReason);
        QMenu* menu = form.mainMenu()->PopUpMnu();
        press(form, c.key, c.modifiers);
        ASSERT_TRUE(menu->isVisible());
        const OrvelBtn* strip = control<OrvelBtn>(&form, "BtnPopUpMenu");
        EXPECT_EQ(menu->pos(), strip->mapToGlobal(QPoint(0, strip->height())));
        EXPECT_EQ(menu->activeAction(), form.mainMenu()->MnuTintora()->menuAction());
        EXPECT_EQ(triggered, c.table);

        // The arrows and Enter go on from the first item: down to Paste Hex Color.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        EXPECT_FALSE(menu->isVisible());
        EXPECT_EQ(triggered, c.table + QStringList{"MnuPaste"});
    }
}

// The platform's own menu request from the keyboard opens this window's menu; the box with
// the focus does not open its editing menu as well.
TEST(KeyboardReach, TheKeyboardMenuRequestOfThePlatformOpensTheWindowsMenu) {
    FormHarness h;
    h.prepare(oneOwner());
    FormMain& form = startActive(h);
    auto* box = control<QLineEdit>(&form, "TxtRGB(0)");
    box->setFocus(Qt::TabFocusReason);
    struct Watch : QObject {
        int requests = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            requests += e->type() == QEvent::ContextMenu;
            return e->type() == QEvent::ContextMenu;
        }
    } watch;
    box->installEventFilter(&watch);
    QMenu* menu = form.mainMenu()->PopUpMnu();
    for (int i = 0; i < 2; ++i) {
        const QPoint at = box->mapTo(&form, box->rect().center());
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, form.mapToGlobal(at));
        QApplication::sendEvent(form.windowHandle(), &request);
    }
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(watch.requests, 0);
    menu->close();
}

}  // namespace
}  // namespace tintora::test
