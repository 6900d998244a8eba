// What assistive technology finds in the main window, through Qt's accessibility
// interfaces: buttons named by their tips, toggles that tell their state, the color boxes
// and bars by their component, the previews as their captions with the style in words.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "gui/app/FormMain.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/icq/PreviewFrame.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// Owner 1 is both the last owner and the only one. The two colors are back then pen, in
// 0x00BBGGRR: back 0x000080 is shown as 800000 and pen 0xC0FFFF as FFFFC0. The size 160 appears as
// 8 points, and the final 1 makes the style bold, as the Current Settings description below shows.
HiveText oneOwner() {
    return HiveText().lastOwner(1).owner(1, "One").style(1, "Windows\\Message",
                                                         {0x000080, 0xC0FFFF, "Tahoma", 160, 1});
}

// EXPECT rather than ASSERT lets the helper return a value. Callers ASSERT on the result
// themselves to stop before dereferencing null.
QAccessibleInterface* accessible(QObject* object) {
    QAccessibleInterface* found = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(found, nullptr);
    return found;
}

struct ToolButton {
    const char* control;
    const char* name;
    bool toggle;
};

// Sixteen entries. The test asserts the form has exactly this many OrvelBtn children, so a new
// tool button needs a row here or that count fails.
const ToolButton kToolButtons[] = {
    {"BtnSaveSettings", "Save Current Settings", false},
    {"BtnUndo", "Undo Changes", false},
    {"CheckAutoSet", "Auto-Set Color Values", true},
    {"CheckOnTop", "Always On Top", true},
    {"BtnAbout", "About Tintora", false},
    {"CheckLock", "Lock Color Values", true},
    {"CheckPenColor", "Toggle Pen/Back Color Edit", true},
    {"BtnInvert", "Exchange Color Values", false},
    {"BtnFont", "Edit Fonts List", false},
    {"CheckFontSettings(0)", "Bold", true},
    {"CheckFontSettings(1)", "Italic", true},
    {"CheckFontSettings(2)", "Strikethru", true},
    {"CheckFontSettings(3)", "Underline", true},
    {"BtnSavePreset", "Save as Preset", false},
    {"BtnPresets", "Edit Presets", false},
    {"BtnPopUpMenu", "Context Menu", false},
};

TEST(Accessibility, EveryToolButtonIsAButtonNamedByItsTipAndAToggleTellsItsState) {
    FormHarness h;
    h.prepare(oneOwner());
    FormMain& form = h.start();
    ASSERT_EQ(form.findChildren<OrvelBtn*>().size(), std::size(kToolButtons));
    for (const ToolButton& b : kToolButtons) {
        SCOPED_TRACE(b.control);
        auto* button = control<OrvelBtn>(&form, b.control);
        QAccessibleInterface* iface = accessible(button);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), b.name);
        EXPECT_TRUE(iface->state().focusable);
        EXPECT_EQ(bool(iface->state().checkable), b.toggle);
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_NE(actions, nullptr);
        // A toggle's first action must be toggle and any other button's must be press, each bound
        // to Space alone.
        const QString press = b.toggle ? QAccessibleActionInterface::toggleAction()
                                       : QAccessibleActionInterface::pressAction();
        EXPECT_EQ(actions->actionNames().value(0), press);
        EXPECT_EQ(actions->keyBindingsForAction(press), QStringList{"Space"});
        if (b.toggle) {
            // The value is set directly, not clicked, to show that the reported checked state
            // follows a change made by code too.
            for (const bool on : {true, false}) {
                button->setValue(on);
                EXPECT_EQ(bool(iface->state().checked), on);
            }
        } else {
            EXPECT_FALSE(iface->state().checked);
        }
    }
}

// Pressing through assistive technology does what a click does, and the state it tells
// follows the toggle however it changed.
TEST(Accessibility, PressingThroughTheInterfaceDoesWhatAClickDoes) {
    FormHarness h;
    h.prepare(oneOwner());
    FormMain& form = h.start();
    auto* bold = control<OrvelBtn>(&form, "CheckFontSettings(0)");
    ASSERT_TRUE(bold->Value()) << "the stored style is bold";
    QAccessibleInterface* iface = accessible(bold);
    ASSERT_NE(iface, nullptr);

    // Since the stored style is bold, the toggle action turns bold off. The later click turns it
    // back on, so both directions are checked through both paths.
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_FALSE(bold->Value());
    EXPECT_FALSE(form.NewSettings().bold);
    EXPECT_FALSE(iface->state().checked);
    click(bold);
    EXPECT_TRUE(form.NewSettings().bold);
    EXPECT_TRUE(iface->state().checked);

    const WindowStyle before = form.NewSettings();
    auto* exchange = control<OrvelBtn>(&form, "BtnInvert");
    // Exchange swaps the pen and back colors, so each new value equals the other's old one.
    accessible(exchange)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(form.NewSettings().back, before.pen);
    EXPECT_EQ(form.NewSettings().pen, before.back);
}

TEST(Accessibility, TheBoxesAreNamedByWhatTheyHold) {
    FormHarness h;
    h.prepare(oneOwner());
    FormMain& form = h.start();
    struct Case {
        const char* control;
        QAccessible::Role role;
        const char* name;
    };
    // The three boxes and three bars share the component names Red, Green and Blue. The role alone
    // tells a box from a bar.
    const Case cases[] = {
        {"TxtRGB(0)", QAccessible::EditableText, "Red"},
        {"TxtRGB(1)", QAccessible::EditableText, "Green"},
        {"TxtRGB(2)", QAccessible::EditableText, "Blue"},
        {"SrlRGB(0)", QAccessible::ScrollBar, "Red"},
        {"SrlRGB(1)", QAccessible::ScrollBar, "Green"},
        {"SrlRGB(2)", QAccessible::ScrollBar, "Blue"},
        {"TxtSize", QAccessible::EditableText, "Font Size"},
        {"TxtUserNumber", QAccessible::EditableText, "ICQ UIN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* iface = accessible(control<QWidget>(&form, c.control));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.name);
    }
    // The bar tells its value, as the box beside it shows it.
    QAccessibleValueInterface* red =
        accessible(control<QScrollBar>(&form, "SrlRGB(0)"))->valueInterface();
    ASSERT_NE(red, nullptr);
    // The bars edit the back color 0x000080, whose red byte is 0x80. That is the 128 the red box
    // shows.
    EXPECT_EQ(red->currentValue().toInt(), 0x80);
    EXPECT_EQ(control<QLineEdit>(&form, "TxtRGB(0)")->text().toStdString(), "128");
}

TEST(Accessibility, ThePreviewsAreTextNamedByTheirCaptionsWithTheStyleInWords) {
    FormHarness h;
    h.prepare(oneOwner());
    FormMain& form = h.start();
    WindowStyle edited = form.NewSettings();
    edited.size = 12;
    edited.italic = true;
    edited.underline = true;
    // 0x00336699 read as BBGGRR gives red 99, green 66, blue 33, which the description writes as
    // 996633.
    edited.pen = 0x00336699;  // 0x00BBGGRR
    form.setNewSettings(edited);
    struct Case {
        int index;
        const char* caption;
        const char* description;
    };
    // The new preview keeps Bold because the edit started from the stored bold style. The current
    // preview still shows the stored 8 points and colors, untouched by the edit.
    const Case cases[] = {
        {PreviewFrame::kNew, "New Settings",
         "Tahoma, 12 points, Bold, Italic, Underline; Pen Color 996633, Back Color 800000"},
        {PreviewFrame::kCurrent, "Current Settings",
         "Tahoma, 8 points, Bold; Pen Color FFFFC0, Back Color 800000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QAccessibleInterface* iface = accessible(form.previewFrame()->LblPreview(c.index));
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::StaticText);
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), c.caption);
        EXPECT_EQ(iface->text(QAccessible::Description).toStdString(), c.description);
    }
}

}  // namespace
}  // namespace tintora::test
