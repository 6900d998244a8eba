// The font panel: effects, size box and font choice, through the controls.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "gui/app/FormMain.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/fonts/FontFrame.h"
#include "gui/support/FormHarness.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora::test {
namespace {

constexpr std::int32_t kUin = 12345;

// Each test starts from one style for the stored owner. The window is activated and awaited
// because the key clicks below reach only a focused widget in an active window.
FormMain& startPanel(FormHarness& h, const StyleValues& style = {0xFFFFFF, 0, "Arial", 160, 0}) {
    h.prepare(
        HiveText().lastOwner(kUin).owner(kUin, "Alice").style(kUin, "Windows\\Message", style));
    FormMain& form = h.start();
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
}

// Bold, italic, strikethru, underline.
using Effects = std::array<bool, 4>;

// The order here is bold, italic, strikethru, underline, the same as the Effects array.
Effects toggles(FontFrame& frame) {
    return {frame.CheckFontSettings(0)->Value(), frame.CheckFontSettings(1)->Value(),
            frame.CheckFontSettings(2)->Value(), frame.CheckFontSettings(3)->Value()};
}

// The style's flags are read in the same order, so they compare directly with the toggles.
Effects effects(const WindowStyle& s) {
    return {s.bold, s.italic, s.strikethru, s.underline};
}

TEST(FontPanel, LoadFontFXDecodesEveryValue) {
    struct Case {
        std::int32_t value;
        Effects on;
    };
    // By this table, 1 is bold, 2 italic, 4 underline and 8 strikethru, and values combine as
    // sums. For example 5 turns on bold and underline. The values outside 0..15 are pinned as
    // well: 16 reads as strikethru and underline, and -1 reads as nothing.
    const Case cases[] = {
        {0, {false, false, false, false}}, {1, {true, false, false, false}},
        {2, {false, true, false, false}},  {3, {true, true, false, false}},
        {4, {false, false, false, true}},  {5, {true, false, false, true}},
        {6, {false, true, false, true}},   {7, {true, true, false, true}},
        {8, {false, false, true, false}},  {9, {true, false, true, false}},
        {10, {false, true, true, false}},  {11, {true, true, true, false}},
        {12, {false, false, true, true}},  {13, {true, false, true, true}},
        {14, {false, true, true, true}},   {15, {true, true, true, true}},
        {16, {false, false, true, true}},  {-1, {false, false, false, false}},
    };
    FormHarness h;
    FormMain& form = startPanel(h);
    FontFrame& frame = *form.fontFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // What was on before goes off.
        frame.LoadFontFX(15);
        frame.LoadFontFX(c.value);
        EXPECT_EQ(toggles(frame), c.on);
        EXPECT_EQ(effects(form.NewSettings()), c.on);
        // The preview label's font is checked for bold and underline only.
        const QFont preview = control<QLabel>(&form, "LblPreview(0)")->font();
        EXPECT_EQ(preview.bold(), c.on[0]);
        EXPECT_EQ(preview.underline(), c.on[3]);
    }
}

TEST(FontPanel, EffectTogglesFollowClicks) {
    FormHarness h;
    FormMain& form = startPanel(h);
    FontFrame& frame = *form.fontFrame();
    // Each effect is checked alone: one click sets just its own flag in New Settings, and a second
    // click clears it again.
    for (int i = 0; i < 4; ++i) {
        click(frame.CheckFontSettings(i));
        Effects expected{};
        expected[i] = true;
        EXPECT_EQ(effects(form.NewSettings()), expected) << i;
        click(frame.CheckFontSettings(i));
        EXPECT_EQ(effects(form.NewSettings()), Effects{}) << i;
    }
}

TEST(FontPanel, TheSizeBoxKeepsSixToTwenty) {
    FormHarness h;
    FormMain& form = startPanel(h);
    QLineEdit* size = form.fontFrame()->TxtSize();
    QLabel* preview = control<QLabel>(&form, "LblPreview(0)");
    // The box needs focus for the Up and Down key clicks to reach it.
    size->setFocus(Qt::TabFocusReason);

    struct Step {
        const char* what;
        std::function<void()> act;
        QString text;
    };
    // The steps run in order, and each one starts from the text the step before left. Loads
    // outside the range are pulled in: 5 becomes 6 and 25 becomes 20. Up and Down move by one and
    // stop at 6 and 20. Typing a "5" after "19" leaves the text at 19.
    const Step steps[] = {
        {"a load of 5", [&] { size->setText("5"); }, "6"},
        {"down at 6", [&] { QTest::keyClick(size, Qt::Key_Down); }, "6"},
        {"up", [&] { QTest::keyClick(size, Qt::Key_Up); }, "7"},
        {"a load of 25", [&] { size->setText("25"); }, "20"},
        {"up at 20", [&] { QTest::keyClick(size, Qt::Key_Up); }, "20"},
        {"down", [&] { QTest::keyClick(size, Qt::Key_Down); }, "19"},
        {"typing", [&] { QTest::keyClicks(size, "5"); }, "19"},
        {"a load of 8", [&] { size->setText("8"); }, "8"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(size->text(), step.text);
        // New Settings hold the box's number as their size after every step.
        EXPECT_DOUBLE_EQ(form.NewSettings().size, step.text.toDouble());
        // The preview is one point smaller than the box.
        EXPECT_DOUBLE_EQ(preview->font().pointSizeF(), step.text.toDouble() - 1);
    }
}

TEST(FontPanel, ChoosingAFontKeepsSizeAndEffects) {
    FormHarness h;
    FormMain& form = startPanel(h);
    FontFrame& frame = *form.fontFrame();
    frame.TxtSize()->setFocus(Qt::TabFocusReason);
    // From the start size of 8, four Up presses reach 12, as the checks below expect.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(frame.TxtSize(), Qt::Key_Up);
    // This turns bold and underline on, so the checks below can see that both survive the font
    // change.
    click(frame.CheckFontSettings(0));
    click(frame.CheckFontSettings(3));

    QComboBox* fonts = frame.CmbFont();
    ASSERT_EQ(fonts->currentText(), "Arial");
    fonts->setFocus(Qt::TabFocusReason);
    // Down moves the font list from Arial to the next favorite, Courier New. That choice is the
    // font change whose side effects the test checks.
    QTest::keyClick(fonts, Qt::Key_Down);
    ASSERT_EQ(fonts->currentText(), "Courier New");

    const WindowStyle& s = form.NewSettings();
    EXPECT_EQ(s.fontName, "Courier New");
    // Choosing a font changes only the font name. The size stays 12 and the effects stay bold and
    // underline.
    EXPECT_EQ(frame.TxtSize()->text(), "12");
    EXPECT_DOUBLE_EQ(s.size, 12);
    EXPECT_EQ(effects(s), (Effects{true, false, false, true}));
    EXPECT_EQ(control<QLabel>(&form, "LblPreview(0)")->font().family(), "Courier New");
}

}  // namespace
}  // namespace tintora::test
