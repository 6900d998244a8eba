// How New Settings read: the contrast beside the preview, the warning before a save below
// AA, and Make Readable, through the window and its real controls.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <cmath>

#include "core/color/Contrast.h"
#include "core/settings/IniFile.h"
#include "gui/app/FormMain.h"
#include "gui/app/MainMenu.h"
#include "gui/app/Platform.h"
#include "gui/color/ColorFrame.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/SystemColor.h"
#include "gui/fonts/FontFrame.h"
#include "gui/icq/ContrastLabel.h"
#include "gui/icq/PreviewFrame.h"
#include "gui/icq/UserDataFrame.h"
#include "gui/presets/SavPreset.h"
#include "gui/support/PresetsHarness.h"

namespace tintora::test {
namespace {

// Owner number for every hive in this file; it is both the last owner and the owner whose style
// loads at start.
constexpr std::int32_t kUin = 12345;
// The double backslash in the literal is a single backslash in the key path, so this names the
// Message subkey under Windows.
const std::string kMessageKey = "Windows\\Message";

// Grays are the same whichever way the bytes go.
constexpr std::uint32_t gray(std::uint32_t level) {
    // The multiplication copies the level into all three bytes, so gray(0x80) is 0x808080. Because
    // the bytes are equal, the 0x00BBGGRR order of stored colors cannot change the color.
    return level * 0x010101;
}

// Prepares a hive where kUin is both the last owner and Alice, with the given style under
// kMessageKey, then starts the window. New Settings therefore begin from that style.
FormMain& startOn(FormHarness& h, const StyleValues& style) {
    h.prepare(HiveText().lastOwner(kUin).owner(kUin, "Alice").style(kUin, kMessageKey, style));
    return h.start();
}

// The contrast mark's whole text, such as "3.9:1 below AA", which the tests compare exactly.
QString shown(FormMain& form) {
    return form.previewFrame()->LblContrast()->text();
}

// Tabs into a color box, which selects its text, and types.
void typeInto(FormMain& form, int i, const QString& keys) {
    // Focus is cleared first so the Tab focus is a fresh focus-in. That makes the box select its
    // text, and the typed keys replace the old value instead of adding to it.
    QLineEdit* box = form.colorFrame()->TxtRGB(i);
    box->clearFocus();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box, keys);
}

TEST(Readability, TheContrastBesideThePreviewByKnownPairs) {
    // Heights are twentieths of a point: 360 is 18 points and 280 is 14. The last field is the
    // effects number, where 1 is bold and 2 is not. Large text, meaning 18 points or 14 points
    // bold, lowers the bar to AA large while the 3.9:1 ratio stays the same.
    const struct {
        const char* what;
        StyleValues style;
        const char* text;
    } cases[] = {
        {"black on white", {gray(255), gray(0), "Tahoma", 160, 0}, "21.0:1 AAA"},
        {"#767676 on white", {gray(255), gray(0x76), "Tahoma", 200, 0}, "4.5:1 AA"},
        {"#808080 on white", {gray(255), gray(0x80), "Tahoma", 200, 0}, "3.9:1 below AA"},
        {"the same at 18 points", {gray(255), gray(0x80), "Tahoma", 360, 0}, "3.9:1 AA large"},
        {"at 14 points bold", {gray(255), gray(0x80), "Tahoma", 280, 1}, "3.9:1 AA large"},
        {"at 14 points, not bold", {gray(255), gray(0x80), "Tahoma", 280, 2}, "3.9:1 below AA"},
        {"red on navy", {0x00800000, 0x000000FF, "Tahoma", 160, 0}, "4.0:1 below AA"},
        {"black on black", {0, 0, "Tahoma", 160, 0}, "1.0:1 below AA"},
    };
    // Each case starts a fresh harness and window, so no state from one style carries into the
    // next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        FormMain& form = startOn(h, c.style);
        const ContrastLabel* label = form.previewFrame()->LblContrast();
        // The mark must already be right straight after start, with no edit to trigger an update.
        EXPECT_EQ(shown(form), c.text);
        EXPECT_TRUE(label->isVisible());
        // Read out by name and in words; not a stop of the Tab key.
        QAccessibleInterface* read =
            QAccessible::queryAccessibleInterface(const_cast<ContrastLabel*>(label));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->text(QAccessible::Name), "Contrast");
        const QString words = read->text(QAccessible::Description);
        // The description must hold the ratio, which is the text's first word, and the level,
        // which is everything after the first space, e.g. "3.9:1" and "below AA".
        EXPECT_TRUE(words.contains(QString(c.text).section(' ', 0, 0))) << words.toStdString();
        EXPECT_TRUE(words.contains(QString(c.text).section(' ', 1))) << words.toStdString();
        // NoFocus keeps the label out of the Tab order while screen readers can still read it.
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        // On the frame's top line, clear of its title and both previews.
        PreviewFrame* frame = form.previewFrame();
        // The label's geometry is in the frame's coordinates, so it can be compared with the
        // frame's own rect and with the first preview's geometry.
        const QRect at = label->geometry();
        EXPECT_FALSE(at.intersects(frame->LblPreview(0)->geometry()));
        EXPECT_TRUE(frame->rect().contains(at));
        // Builds the same group-box option the style paints the frame with, so that subControlRect
        // returns where the title text really lies.
        QStyleOptionGroupBox box;
        box.initFrom(frame);
        box.text = frame->title();
        box.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect title = frame->QWidget::style()->subControlRect(
            QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxLabel, frame);
        // The indent is added because the label's text starts that far right of its left edge. The
        // text must begin past the right end of the title.
        EXPECT_GT(at.left() + label->indent(), title.right())
            << "title " << title.right() << ", contrast from " << at.left();
    }
}

// One window is taken through typed colors, the size box, the bold toggle, a preset, Undo and a
// change of owner. After each step the mark must already show the new ratio.
TEST(Readability, TheContrastFollowsEveryChangeOfNewSettings) {
    PresetsHarness h;
    // Preset of gray 0x60 text on gray 0x40 at 10 points; picking it gives 1.6:1.
    h.preset("slate.ini", presetText({{"Preset_Name", "Slate"},
                                      {"Back_Color", std::to_string(gray(0x40))},
                                      {"Pen_Color", std::to_string(gray(0x60))},
                                      {"Font_Size", "10"}}));
    // Two owners: Alice, the last owner, with #808080 on white at 10 points, and Bob with black on
    // white at 8 points.
    h.prepare(HiveText()
                  .lastOwner(kUin)
                  .owner(kUin, "Alice")
                  .style(kUin, kMessageKey, {gray(255), gray(0x80), "Tahoma", 200, 0})
                  .owner(kUin + 1, "Bob")
                  .style(kUin + 1, kMessageKey, {gray(255), gray(0), "Tahoma", 160, 0}));
    FormMain& form = h.start();
    ASSERT_EQ(shown(form), "3.9:1 below AA");

    // The back color, typed into its boxes.
    for (int i = 0; i < 3; ++i)
        typeInto(form, i, "0");
    // Typing 0 into all three boxes makes the back color black, which gives 5.3:1 against the
    // #808080 pen.
    EXPECT_EQ(shown(form), "5.3:1 AA");
    // Typing 255 into each box brings back white and the first ratio, 3.9:1.
    typeInto(form, 0, "255");
    for (int i = 1; i < 3; ++i)
        typeInto(form, i, "255");
    EXPECT_EQ(shown(form), "3.9:1 below AA");
    // Size and bold: large text needs 3:1.
    form.fontFrame()->TxtSize()->setText("14");
    // 14 points without bold is not large text, so the level stays below AA.
    EXPECT_EQ(shown(form), "3.9:1 below AA");
    // Toggle 0 is bold. At 14 points bold counts as large text, so the same 3.9:1 reaches AA
    // large; the second click takes bold off again.
    click(form.fontFrame()->CheckFontSettings(0));
    EXPECT_EQ(shown(form), "3.9:1 AA large");
    click(form.fontFrame()->CheckFontSettings(0));
    EXPECT_EQ(shown(form), "3.9:1 below AA");
    // A preset.
    h.pick(0);
    // The preset replaces both colors and the size, so the ratio comes from its grays.
    EXPECT_EQ(shown(form), "1.6:1 below AA");
    // Undo puts the colors of the load back, and saves them.
    ASSERT_TRUE(form.BtnUndo_Click());
    EXPECT_EQ(shown(form), "3.9:1 below AA");
    // Another owner's style.
    form.userDataFrame()->selectOwner(1);
    // Selecting index 1 picks Bob, and CmbUserName_Click loads his style, black on white.
    form.CmbUserName_Click();
    EXPECT_EQ(shown(form), "21.0:1 AAA");
}

// The mark reads in the window's colors, light or dark, whatever the style's colors are.
TEST(Readability, TheContrastIsDrawnInTheWindowsColorsNotTheStyles) {
    // The style's two colors as QColor. No pixel of the grabbed label may have either of them.
    const QColor yellow(0xFF, 0xFF, 0x00), paleYellow(0xFF, 0xFF, 0xC0);
    // Stored as 0x00BBGGRR, so 0x0000FFFF is yellow for the back and 0x00C0FFFF is pale yellow for
    // the pen.
    const StyleValues style{0x0000FFFF, 0x00C0FFFF, "Tahoma", 160, 0};  // pale yellow on yellow
    // One light and one dark window face, set as the form's palette after start, so the label must
    // follow a palette change made on a running window.
    for (const QColor face : {QColor(0xEF, 0xEF, 0xEF), QColor(0x35, 0x35, 0x35)}) {
        SCOPED_TRACE(face.name().toStdString());
        FormHarness h;
        FormMain& form = startOn(h, style);
        form.setPalette(QPalette(face));
        const ContrastLabel* label = form.previewFrame()->LblContrast();
        ASSERT_EQ(label->text(), "1.0:1 below AA");
        // The label's Window and WindowText come from the form's palette, not from the style's
        // colors.
        EXPECT_EQ(label->palette().color(QPalette::Window), form.palette().color(QPalette::Window));
        EXPECT_EQ(label->palette().color(QPalette::WindowText),
                  form.palette().color(QPalette::WindowText));

        // Grabbing renders the label as it is drawn. RGB32 drops alpha, so pixels compare exactly
        // with the palette's opaque colors.
        const QImage image = const_cast<ContrastLabel*>(label)->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
        const QColor window = form.palette().color(QPalette::Window);
        int background = 0, text = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                EXPECT_NE(pixel, yellow);
                EXPECT_NE(pixel, paleYellow);
                // Pixels equal to the face count as background. Pixels whose contrast with the
                // face is at least kTextContrast count as readable text.
                background += pixel == window;
                text += contrastRatio(pixel, window) >= kTextContrast;
            }
        }
        // More than half of the label must be plain face, and more than ten pixels must be
        // readable text.
        EXPECT_GT(background, image.width() * image.height() / 2);
        EXPECT_GT(text, 10) << "the text stands out from the window's face";
    }
}

// ---- Saves below AA ----

struct SaveCase {
    const char* what;
    std::uint32_t pen;
    // When set, this is the answer given to the below-AA question. When empty, the case expects no
    // question at all.
    std::optional<bool> answer;  // nothing: no question is expected
    bool written;
};

// #808080 on white at 10 points is 3.9:1, so the save asks; the answer is yes in one case and no
// in another. #767676 reaches 4.5:1, so nothing is asked and the save goes ahead.
const SaveCase kSaveCases[] = {
    {"below AA, saved all the same", gray(0x80), true, true},
    {"below AA, canceled", gray(0x80), false, false},
    {"at AA", gray(0x76), std::nullopt, true},
};

// First line of the question, shared by both save paths; each path appends its own closing
// sentence.
const QString kWarning =
    "The text color has a contrast of 3.9:1 on the back color, below AA, which needs 4.5:1 at "
    "this size.\n";

TEST(Readability, SaveWarnsBelowAAAndSavesWhenTheUserSaysSo) {
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        // Black on white is stored, so the hive only changes if the edited pen is written.
        const StyleValues stored{gray(255), gray(0), "Tahoma", 200, 0};
        FormMain& form = startOn(h, stored);
        WindowStyle edited = form.NewSettings();
        edited.pen = static_cast<std::int32_t>(c.pen);
        form.setNewSettings(edited);
        Dialogs& dialogs = h.platform().dialogs();
        // Without an answer set, no question is expected, so the dialogs are left as they are.
        if (c.answer)
            dialogs.setNextAnswer(*c.answer);
        // Ctrl+S, as a user saves.
        QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier);

        // Only the pen differs from the stored style. A written save must match expected, and a
        // canceled one must leave the stored values.
        StyleValues expected = stored;
        expected.pen = c.pen;
        EXPECT_EQ(h.style(kUin, kMessageKey), c.written ? expected : stored);
        // Current Settings catch up with New Settings only when the save was really written.
        EXPECT_EQ(form.CurrentSettings() == form.NewSettings(), c.written);
        const QStringList said =
            c.answer ? QStringList{kWarning + "Save these settings all the same?"} : QStringList{};
        EXPECT_EQ(dialogs.shown(), said);
    }
}

// Same three cases through Save As Preset: below AA asks before the preset file is written, and at
// AA nothing is asked.
TEST(Readability, SaveAsPresetWarnsBelowAAAndSavesWhenTheUserSaysSo) {
    for (const SaveCase& c : kSaveCases) {
        SCOPED_TRACE(c.what);
        PresetsHarness h;
        // The presets folder is created first so that a written preset has somewhere to go.
        std::filesystem::create_directories(h.folder());
        FormMain& form = h.start();
        WindowStyle edited = form.NewSettings();
        edited.back = static_cast<std::int32_t>(gray(255));
        edited.pen = static_cast<std::int32_t>(c.pen);
        form.setNewSettings(edited);
        // Size 10 is not large text, so the needed ratio is 4.5:1, which matches the warning's
        // wording.
        form.fontFrame()->TxtSize()->setText("10");
        Dialogs& dialogs = h.platform().dialogs();
        if (c.answer)
            dialogs.setNextAnswer(*c.answer);
        saveAs(h, "Gray");

        // The preset named Gray is expected as gray.ini in the presets folder.
        const auto file = h.folder() / "gray.ini";
        // ASSERT, so Pen_Color is never read from a file that was not written.
        ASSERT_EQ(std::filesystem::exists(file), c.written);
        if (c.written) {
            EXPECT_EQ(IniFile(readFile(file)).value("Preset", "Pen_Color"), std::to_string(c.pen));
        }
        // The presets list shows Gray only after a written save.
        EXPECT_EQ(h.listed(), c.written ? QStringList{"Gray"} : QStringList{});
        const QStringList said =
            c.answer ? QStringList{kWarning + "Save the preset all the same?"} : QStringList{};
        EXPECT_EQ(dialogs.shown(), said);
    }
}

// ---- Make Readable ----

double hueOf(const QColor& c) {
    // hslHueF is a fraction of the hue circle; times 360 it is in degrees, for the 2-degree
    // tolerance below.
    return c.hslHueF() * 360;
}

TEST(Readability, MakeReadableReachesAAForTheSizeAndKeepsTheHue) {
    // Each style is below its target: kAA for normal text, kAALarge at 18 points. The level is the
    // word the mark must end with afterwards.
    const struct {
        const char* what;
        StyleValues style;
        double needed;
        const char* level;
    } cases[] = {
        // Colors as stored: 0x00BBGGRR.
        {"blue on navy", {0x00800000, 0x00CC6633, "Tahoma", 200, 0}, contrast::kAA, "AA"},
        {"orange on white", {0x00FFFFFF, 0x000080FF, "Tahoma", 160, 0}, contrast::kAA, "AA"},
        {"pale green on green, 18 points",
         {0x00308030, 0x0060C060, "Tahoma", 360, 0},
         contrast::kAALarge,
         "AA large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        FormMain& form = startOn(h, c.style);
        QAction* item = form.mainMenu()->MnuReadable();
        // The item's enabled state is read while the pop-up menu is open; the menu is closed
        // before the item is triggered.
        form.BtnPopUpMenu_Click();
        EXPECT_TRUE(item->isEnabled());
        form.mainMenu()->PopUpMnu()->close();
        // The pen and back before the change, kept for the hue check, the ratio and Undo.
        const QColor before = rgb(form.NewSettings().pen);
        const QColor back = rgb(form.NewSettings().back);
        item->trigger();

        const QColor after = rgb(form.NewSettings().pen);
        const double ratio = contrastRatio(after, back);
        EXPECT_GE(ratio, c.needed);
        // An upper bound 5% above the target shows the pen moved only as far as needed, not all
        // the way to black or white.
        EXPECT_LT(ratio, c.needed * 1.05) << "just as far as it takes";
        // The hue may drift by less than 2 degrees, so the pen keeps its color and only its
        // lightness moves.
        EXPECT_LT(std::abs(hueOf(after) - hueOf(before)), 2.0);
        EXPECT_TRUE(shown(form).endsWith(QString(" ") + c.level)) << shown(form).toStdString();
        // The New preview shows exactly New Settings.
        EXPECT_EQ(form.previewFrame()->style(PreviewFrame::kNew), form.NewSettings());
        // The back color is untouched; only the pen moves.
        EXPECT_EQ(static_cast<std::uint32_t>(form.NewSettings().back), c.style.back);
        // Nothing is saved; at AA the item is offered no more, and does nothing.
        EXPECT_EQ(h.style(kUin, kMessageKey), c.style);
        form.BtnPopUpMenu_Click();
        EXPECT_FALSE(item->isEnabled());
        form.mainMenu()->PopUpMnu()->close();
        const WindowStyle made = form.NewSettings();
        // Even when called directly, with the item disabled, the handler must leave a readable
        // style unchanged.
        form.MnuReadable_Click();
        EXPECT_EQ(form.NewSettings(), made);

        // Undo treats it as any color edit: the loaded colors go back, and are saved.
        ASSERT_TRUE(form.BtnUndo_Click());
        EXPECT_EQ(rgb(form.NewSettings().pen), before);
    }
}

TEST(Readability, MakeReadableMovesThePenTheBoxesShow) {
    FormHarness h;
    // Pen #999999 on white, below AA.
    FormMain& form = startOn(h, {gray(255), gray(0x99), "Tahoma", 160, 0});
    // Switching the boxes to the pen color shows 153, which is 0x99, in each box.
    click(form.colorFrame()->CheckPenColor());
    ASSERT_EQ(form.colorFrame()->TxtRGB(0)->text(), "153");
    form.mainMenu()->MnuReadable()->trigger();
    const QColor pen = rgb(form.NewSettings().pen);
    // On white, a gray gains contrast only by getting darker.
    EXPECT_LT(pen.red(), 0x99);
    // The boxes follow the new pen at once. Because the pen is a gray, all three boxes hold its
    // red value.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form.colorFrame()->TxtRGB(i)->text(), QString::number(pen.red()));
    // The mark's ratio is the one computed from the new pen against white, formatted by ratioText,
    // at level AA.
    EXPECT_EQ(shown(form), QString::fromStdString(
                               contrast::ratioText(contrastRatio(pen, QColor(255, 255, 255)))) +
                               " AA");
}

}  // namespace
}  // namespace tintora::test
