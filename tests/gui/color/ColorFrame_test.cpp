// The color panel in the main window, driven with the keyboard and the mouse.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include "gui/app/FormMain.h"
#include "gui/app/GeneralFrame.h"
#include "gui/app/MainMenu.h"
#include "gui/app/Platform.h"
#include "gui/color/ColorFrame.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/icq/PreviewFrame.h"
#include "gui/support/FormHarness.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora::test {
namespace {

// The owner every panel test starts on; it is also the section name written into tint.ini below.
constexpr std::int32_t kUin = 12345;
const std::string kMessageKey = ownerPath(kUin) + "\\Windows\\Message";

// Packs a color as r + 256·g + 65536·b, that is 0x00BBGGRR: rgb(255, 128, 0) = 0x000080FF, which
// Copy puts on the clipboard as "FF8000".
std::uint32_t rgb(int r, int g, int b) {
    return static_cast<std::uint32_t>(r + 256 * g + 65536 * b);
}

// Gives the owner both a message style and an ICQ Chat style with the same pen. Only the chat back
// differs, so loading the chat style changes just the back.
HiveText ownerWith(std::uint32_t back, std::uint32_t pen, std::uint32_t chatBack = 0) {
    return HiveText()
        .lastOwner(kUin)
        .owner(kUin, "Alice")
        .style(kUin, "Windows\\Message", {back, pen, "Tahoma", 160, 0})
        .style(kUin, "ICQ Chat", {chatBack, pen, "Tahoma", 160, 0});
}

// A shown, active main window on one owner; `options` go into the owner's section.
FormMain& startPanel(FormHarness& h, std::uint32_t back, std::uint32_t pen = 0,
                     const std::string& options = "", std::uint32_t chatBack = 0) {
    // `options` go after the [12345] header, so "Locked=-1\r\n" or "AutoValues=0\r\n" apply to
    // this owner.
    h.writeHive(ownerWith(back, pen, chatBack));
    h.writeTintIni("[General]\r\nICQVer=2\r\n[12345]\r\n" + options);
    FormMain& form = h.start();
    // Key clicks need an active window. The wait returns false if activation never happens, and
    // that fails the test through EXPECT_TRUE.
    form.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&form));
    return form;
}

// Index 0, 1 and 2 are red, green and blue, matching the order that panel() and shows() use.
QLineEdit* box(FormMain& form, int i) {
    return form.colorFrame()->TxtRGB(i);
}

QScrollBar* bar(FormMain& form, int i) {
    return form.colorFrame()->SrlRGB(i);
}

// The three box texts and the three bar values, compared as one value so a mismatch shows the
// whole panel.
struct Panel {
    QString r, g, b;
    int barR, barG, barB;
    bool operator==(const Panel&) const = default;
};

// gtest finds this through argument-dependent lookup and prints a failing Panel with it.
void PrintTo(const Panel& p, std::ostream* os) {
    *os << "boxes " << p.r.toStdString() << "/" << p.g.toStdString() << "/" << p.b.toStdString()
        << " bars " << p.barR << "/" << p.barG << "/" << p.barB;
}

Panel panel(FormMain& form) {
    return {box(form, 0)->text(),  box(form, 1)->text(),  box(form, 2)->text(),
            bar(form, 0)->value(), bar(form, 1)->value(), bar(form, 2)->value()};
}

// Expects plain decimal box texts and bars that hold the same numbers: shows(9, 8, 7) gives
// "9"/"8"/"7" and 9/8/7.
Panel shows(int r, int g, int b) {
    return {QString::number(r), QString::number(g), QString::number(b), r, g, b};
}

std::uint32_t back(FormMain& form) {
    return static_cast<std::uint32_t>(form.NewSettings().back);
}

std::uint32_t pen(FormMain& form) {
    return static_cast<std::uint32_t>(form.NewSettings().pen);
}

// The keyboard focus reaches bar i from its box, as the Tab key takes it there.
void tabToBar(FormMain& form, int i) {
    // Focusing the box first makes Tab land on its bar. The assertion fails here if the tab order
    // ever changes.
    box(form, i)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box(form, i), Qt::Key_Tab);
    ASSERT_TRUE(bar(form, i)->hasFocus());
}

// Tabs into the box, which selects its text, and types.
void typeInto(FormMain& form, int i, const QString& keys) {
    // Clearing the focus first makes the tab focus-in happen again even when the box already has
    // focus. The line edit then selects all its text, so the typed keys replace it.
    box(form, i)->clearFocus();
    box(form, i)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(box(form, i), keys);
}

// ---- The boxes ----

TEST(ColorPanel, TypedCharactersAndTheBoxRule) {
    FormHarness h;
    FormMain& form = startPanel(h, rgb(1, 2, 3));
    QLineEdit* red = box(form, 0);

    struct Step {
        const char* what;
        std::function<void()> act;
        QString text;
    };
    // The steps share one box and run in order, each starting from the text the step before left.
    // Letters, minus, point, Backspace and Ctrl+X all leave "12". Delete with everything selected
    // gives "0", and typed 300 becomes 255. Up and Down move by one and stop at 255 and 0.
    const Step steps[] = {
        {"digits", [&] { typeInto(form, 0, "12"); }, "12"},
        {"letters", [&] { QTest::keyClicks(red, "ab"); }, "12"},
        {"minus and point", [&] { QTest::keyClicks(red, "-."); }, "12"},
        {"backspace", [&] { QTest::keyClick(red, Qt::Key_Backspace); }, "12"},
        {"ctrl+x", [&] { QTest::keyClick(red, Qt::Key_X, Qt::ControlModifier); }, "12"},
        {"delete with all selected",
         [&] {
             red->selectAll();
             QTest::keyClick(red, Qt::Key_Delete);
         },
         "0"},
        {"300", [&] { typeInto(form, 0, "300"); }, "255"},
        {"up at 255", [&] { QTest::keyClick(red, Qt::Key_Up); }, "255"},
        {"down", [&] { QTest::keyClick(red, Qt::Key_Down); }, "254"},
        {"7", [&] { typeInto(form, 0, "7"); }, "7"},
        {"up", [&] { QTest::keyClick(red, Qt::Key_Up); }, "8"},
        {"0", [&] { typeInto(form, 0, "0"); }, "0"},
        {"down at 0", [&] { QTest::keyClick(red, Qt::Key_Down); }, "0"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(red->text(), step.text);
        EXPECT_EQ(bar(form, 0)->value(), step.text.toInt());
        // Only red follows the box; green and blue stay at 2 and 3.
        EXPECT_EQ(back(form), rgb(step.text.toInt(), 2, 3));
        // The preview's first style shows the same back as New Settings.
        EXPECT_EQ(form.previewFrame()->style(0).back, form.NewSettings().back);
    }
}

TEST(ColorPanel, ABarMovesItsBoxAndOnlyItsComponentWithTheLockOff) {
    FormHarness h;
    FormMain& form = startPanel(h, rgb(100, 150, 200));
    // Five Right keys and one Left leave green at 150 + 5 − 1 = 154, while red and blue stay put.
    tabToBar(form, 1);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(bar(form, 1), Qt::Key_Right);
    QTest::keyClick(bar(form, 1), Qt::Key_Left);
    EXPECT_EQ(panel(form), shows(100, 154, 200));
    EXPECT_EQ(back(form), rgb(100, 154, 200));
}

// ---- The lock ----

TEST(ColorPanel, LockedFollowersMoveByTheDeltaAndRefuseToLeaveTheRange) {
    FormHarness h;
    FormMain& form = startPanel(h, rgb(100, 250, 10));
    // Focusing bar 0 makes it the lock's reference bar, as the later referenceBar() check shows
    // for bar 2.
    tabToBar(form, 0);
    click(form.colorFrame()->CheckLock());
    ASSERT_TRUE(form.colorFrame()->CheckLock()->Value());

    // The bar's own move, in one step, as a click far along its groove makes it.
    bar(form, 0)->setValue(110);
    // A move of +10 would take green to 260, above 255, so green stays at 250 while blue goes from
    // 10 to 20. Moving back by −10 then takes green to 240 and blue to 10.
    EXPECT_EQ(panel(form), shows(110, 250, 20));
    bar(form, 0)->setValue(100);
    EXPECT_EQ(panel(form), shows(100, 240, 10));
    EXPECT_EQ(back(form), rgb(100, 240, 10));

    // Arrow keys step one at a time: green stops at the top, blue follows all the way.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(bar(form, 0), Qt::Key_Right);
    // With twenty single steps, green reaches 255 after fifteen and stops there, while red reaches
    // 120 and blue 30.
    EXPECT_EQ(panel(form), shows(120, 255, 30));

    // Typing into the reference bar's box moves the others too; another box moves alone.
    typeInto(form, 2, "40");
    // Blue's box is not the reference, so only blue changes. A Down in red's box then moves all
    // three by −1, to 119, 254 and 39.
    EXPECT_EQ(panel(form), shows(120, 255, 40));
    box(form, 0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box(form, 0), Qt::Key_Down);
    EXPECT_EQ(panel(form), shows(119, 254, 39));
    EXPECT_EQ(back(form), rgb(119, 254, 39));
}

// Fills the slider option by hand from the bar's state and asks the bar's style where the thumb
// is, so the press lands on the thumb and starts a drag. State_Horizontal assumes the bars are
// horizontal.
QPoint thumbCenter(QScrollBar* bar) {
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.state |= QStyle::State_Horizontal;
    return bar->style()
        ->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, bar)
        .center();
}

TEST(ColorPanel, ADragWithTheLockOnKeepsTheDifferences) {
    FormHarness h;
    // "Locked=-1" in the owner's section turns the lock on at start. The differences to keep are
    // red −20 and blue +20 from green's 120.
    FormMain& form = startPanel(h, rgb(100, 120, 140), 0, "Locked=-1\r\n");
    ASSERT_TRUE(form.colorFrame()->CheckLock()->Value());
    tabToBar(form, 1);

    QScrollBar* green = bar(form, 1);
    const QPoint start = thumbCenter(green);
    QTest::mousePress(green, Qt::LeftButton, Qt::NoModifier, start);
    int moves = 0;
    for (int dx : {3, 6, 9, 12, 8, 2, -4, -10}) {
        QTest::mouseMove(green, start + QPoint(dx, 0));
        const Panel now = panel(form);
        const int g = green->sliderPosition();
        // Counts the mouse moves that left green off 120. Requiring more than four shows that the
        // drag really moved the thumb rather than every step being a no-op.
        moves += g != 120;
        EXPECT_EQ(now, shows(g - 20, g, g + 20)) << "at " << dx;
        EXPECT_EQ(back(form), rgb(g - 20, g, g + 20));
    }
    QTest::mouseRelease(green, Qt::LeftButton, Qt::NoModifier, start + QPoint(-10, 0));
    const int g = green->value();
    EXPECT_EQ(panel(form), shows(g - 20, g, g + 20));
    EXPECT_GT(moves, 4);
    // The last move goes 10 pixels left of the start, so green ends below 120.
    EXPECT_LT(g, 120);
}

// The program's own colors are shown and kept exactly, whatever bar the lock follows.
TEST(ColorPanel, ColorsThePanelIsGivenIgnoreTheLock) {
    FormHarness h;
    const std::uint32_t chat = rgb(200, 10, 250);
    FormMain& form = startPanel(h, rgb(50, 60, 70), rgb(1, 2, 3), "Locked=-1\r\n", chat);
    tabToBar(form, 2);
    // Blue is the reference bar, yet loading the chat style's 200/10/250 must not shift red or
    // green by any delta.
    ASSERT_EQ(form.colorFrame()->lock().referenceBar(), 2);

    // A load.
    click(control<QRadioButton>(&form, "OptSave(1)"));
    EXPECT_EQ(panel(form), shows(200, 10, 250));
    EXPECT_EQ(back(form), chat);
    click(form.generalFrame()->BtnSaveSettings());
    EXPECT_EQ(h.dword(ownerPath(kUin) + "\\ICQ Chat", "Back Color"), chat);

    // A paste.
    QApplication::clipboard()->setText("0A14FA");
    form.mainMenu()->MnuPaste()->trigger();
    // 0A14FA reads as red 10, green 20, blue 250.
    EXPECT_EQ(panel(form), shows(10, 20, 250));
    EXPECT_EQ(back(form), rgb(10, 20, 250));

    // Undo brings back the saved color.
    click(form.generalFrame()->BtnUndo());
    EXPECT_EQ(panel(form), shows(200, 10, 250));
    EXPECT_EQ(back(form), chat);

    // The lock still follows the user's moves afterwards, from the shown values.
    QTest::keyClick(bar(form, 2), Qt::Key_Left);
    // After the undo the lock works again from the shown 200/10/250: Left on blue moves all three
    // by −1.
    EXPECT_EQ(panel(form), shows(199, 9, 249));
}

// ---- Pen and back ----

TEST(ColorPanel, ExchangeTwiceRestoresBothColors) {
    FormHarness h;
    FormMain& form = startPanel(h, rgb(10, 20, 30), rgb(200, 100, 0));
    // Exchange swaps back and pen. The pen box is unchecked, so the panel shows the back each
    // time.
    OrvelBtn* invert = form.colorFrame()->BtnInvert();
    click(invert);
    EXPECT_EQ(back(form), rgb(200, 100, 0));
    EXPECT_EQ(pen(form), rgb(10, 20, 30));
    EXPECT_EQ(panel(form), shows(200, 100, 0));
    click(invert);
    EXPECT_EQ(back(form), rgb(10, 20, 30));
    EXPECT_EQ(pen(form), rgb(200, 100, 0));
    EXPECT_EQ(panel(form), shows(10, 20, 30));
    // Current Settings are not touched.
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
}

TEST(ColorPanel, SwitchingToPenShowsItWithAutoSetAndKeepsTheBoxesWithout) {
    for (const bool autoSet : {true, false}) {
        SCOPED_TRACE(autoSet ? "auto-set on" : "auto-set off");
        FormHarness h;
        FormMain& form =
            startPanel(h, rgb(10, 20, 30), rgb(1, 2, 3), autoSet ? "" : "AutoValues=0\r\n");
        ASSERT_EQ(form.generalFrame()->CheckAutoSet()->Value(), autoSet);
        click(form.colorFrame()->CheckPenColor());
        ASSERT_TRUE(form.colorFrame()->CheckPenColor()->Value());
        EXPECT_EQ(panel(form), autoSet ? shows(1, 2, 3) : shows(10, 20, 30));
        EXPECT_EQ(pen(form), rgb(1, 2, 3));

        box(form, 0)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(box(form, 0), Qt::Key_Up);
        // With auto-set off, the boxes still show back's 10/20/30 but edit the pen, so Up on red
        // makes the pen 11/20/30. With it on, the pen's own 1/2/3 goes to 2/2/3. The back stays
        // 10/20/30 either way.
        EXPECT_EQ(pen(form), autoSet ? rgb(2, 2, 3) : rgb(11, 20, 30));
        EXPECT_EQ(back(form), rgb(10, 20, 30));
    }
}

// ---- Hex copy and paste ----

TEST(ColorPanel, CopyPutsSixHexDigitsOnTheClipboard) {
    FormHarness h;
    FormMain& form = startPanel(h, rgb(255, 128, 0));
    QApplication::clipboard()->setText("before");
    form.mainMenu()->MnuCopy()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "FF8000");

    QApplication::clipboard()->setText("before");
    // A failed clipboard access leaves the clipboard as it was.
    h.platform().clipboard().failNextAccess();
    form.mainMenu()->MnuCopy()->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
}

TEST(ColorPanel, PasteTakesExactlySixCharacters) {
    struct Case {
        QString clipboard;
        bool fail;
        Panel expected;
    };
    // Only text of exactly six characters is taken. Each pair is read on its own: "1z" gives 1 and
    // "zz" gives 0, so "1z00zz" becomes 1/0/0. A "#", a newline, four characters, an empty
    // clipboard, a held clipboard and ten MiB of text all leave the starting 9/8/7.
    const Case cases[] = {
        {"ff8000", false, shows(255, 128, 0)},
        {"1z00zz", false, shows(1, 0, 0)},
        {"#FF8000", false, shows(9, 8, 7)},
        {"FF8000\n", false, shows(9, 8, 7)},
        {"FF80", false, shows(9, 8, 7)},
        {"", false, shows(9, 8, 7)},
        {"ff8000", true, shows(9, 8, 7)},  // the clipboard could not be opened
        {"ff8000" + QString(10 * 1024 * 1024, 'f'), false, shows(9, 8, 7)},
    };
    for (const Case& c : cases) {
        // The trace is cut to 20 characters so the ten-MiB case does not flood the output.
        SCOPED_TRACE(c.clipboard.left(20).toStdString() + (c.fail ? " (held)" : ""));
        FormHarness h;
        FormMain& form = startPanel(h, rgb(9, 8, 7));
        QApplication::clipboard()->setText(c.clipboard);
        if (c.fail)
            h.platform().clipboard().failNextAccess();
        form.mainMenu()->MnuPaste()->trigger();
        EXPECT_EQ(panel(form), c.expected);
        // The back color must agree with whatever the panel shows.
        EXPECT_EQ(back(form), rgb(c.expected.barR, c.expected.barG, c.expected.barB));
    }
}

}  // namespace
}  // namespace tintora::test
