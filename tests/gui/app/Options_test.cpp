// The eight options each owner keeps in tint.ini, read and written as owners change and
// the window closes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QWindow>

#include "gui/app/FormMain.h"
#include "gui/app/GeneralFrame.h"
#include "gui/color/ColorFrame.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/icq/SavingFrame.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// AutoValues, OnTop, Locked, ColorEdit, then the four "Saving Settings" boxes (0 or 1).
struct Options {
    // Same order as toggle(): 0 auto set, 1 on top, 2 lock, 3 pen colour.
    bool autoSet, onTop, lock, pen;
    // One entry per ChkSave box, 1 ticked and 0 not, matching the 1/0 the ini stores for them.
    std::array<int, 4> save;
    // The defaulted comparison lets EXPECT_EQ compare whole option sets.
    bool operator==(const Options&) const = default;
};

// gtest uses this printer in failure messages; kDefaults prints as "auto 1 top 0 lock 0 pen 0 save
// 1111".
void PrintTo(const Options& o, std::ostream* os) {
    *os << "auto " << o.autoSet << " top " << o.onTop << " lock " << o.lock << " pen " << o.pen
        << " save " << o.save[0] << o.save[1] << o.save[2] << o.save[3];
}

// What an owner with no section, or with values that are not numbers, shows: auto set on, the
// other three off, and every save box ticked.
const Options kDefaults{true, false, false, false, {1, 1, 1, 1}};

// Maps index to tool button. Any index other than 0 to 2 falls through to the pen-colour toggle.
OrvelBtn* toggle(FormMain& form, int i) {
    switch (i) {
        case 0:
            return form.generalFrame()->CheckAutoSet();
        case 1:
            return form.generalFrame()->CheckOnTop();
        case 2:
            return form.colorFrame()->CheckLock();
        default:
            return form.colorFrame()->CheckPenColor();
    }
}

// Reads the options from the controls themselves, not from the ini, so each test sees what the
// user would.
Options shown(FormMain& form) {
    Options o{toggle(form, 0)->Value(),
              toggle(form, 1)->Value(),
              toggle(form, 2)->Value(),
              toggle(form, 3)->Value(),
              {}};
    for (int i = 0; i < 4; ++i)
        o.save[i] = form.savingFrame()->ChkSave(i)->isChecked() ? 1 : 0;
    return o;
}

// Clicks the controls whose state differs from `wanted`.
void set(FormMain& form, const Options& wanted) {
    // Each click is taken to flip exactly one control. The closing ASSERT catches a click that did
    // not take or that changed another control.
    const Options now = shown(form);
    const std::array<bool, 4> flags = {wanted.autoSet, wanted.onTop, wanted.lock, wanted.pen};
    const std::array<bool, 4> flagsNow = {now.autoSet, now.onTop, now.lock, now.pen};
    for (int i = 0; i < 4; ++i)
        if (flags[i] != flagsNow[i])
            click(toggle(form, i));
    for (int i = 0; i < 4; ++i)
        if (wanted.save[i] != now.save[i])
            click(form.savingFrame()->ChkSave(i));
    ASSERT_EQ(shown(form), wanted);
}

// A window that has no native handle yet counts as not on top.
bool windowOnTop(FormMain& form) {
    return form.windowHandle() && form.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
}

// Owner 111 is the last owner, so the list starts on "First" and Down moves to "Second".
HiveText twoOwners() {
    return HiveText().lastOwner(111).owner(111, "First").owner(222, "Second");
}

// Moves the owner list the way a user would, Down to the next owner and Up to the previous, so the
// form's own owner-change path runs.
void pickOwner(FormMain& form, Qt::Key key) {
    auto* list = control<QComboBox>(&form, "CmbUserName");
    list->setFocus();
    QTest::keyClick(list, key);
}

// Reading rules: any number other than 0 is on, text or an empty value keeps the default, and a
// section for another UIN is ignored.
TEST(Options, SectionsReadWithTheirDefaults) {
    struct Case {
        const char* name;
        std::string section;
        Options expected;
    };
    const Case cases[] = {
        {"no section", "", kDefaults},
        {"all set",
         "[111]\r\nAutoValues=0\r\nOnTop=-1\r\nLocked=-1\r\nColorEdit=-1\r\nSaveBackColor=0\r\n"
         "SavePenColor=0\r\nSaveFontName=0\r\nSaveFontSettings=0\r\n",
         {false, true, true, true, {0, 0, 0, 0}}},
        {"any number but 0 is on",
         "[111]\r\nOnTop=5\r\nColorEdit=0\r\nSaveFontName=2\r\n",
         {true, true, false, false, {1, 1, 1, 1}}},
        {"not a number takes the default",
         "[111]\r\nAutoValues=off\r\nLocked=yes\r\nSavePenColor=none\r\nSaveBackColor=\r\n",
         kDefaults},
        {"another owner's section", "[222]\r\nAutoValues=0\r\nOnTop=-1\r\n", kDefaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FormHarness h;
        h.writeHive(twoOwners());
        // Every case has the same [General] section; only the owner's section differs.
        h.writeTintIni("[General]\r\nICQVer=2\r\n" + c.section);
        FormMain& form = h.start();
        EXPECT_EQ(shown(form), c.expected);
        // Reading "OnTop" applies it at once.
        EXPECT_EQ(windowOnTop(form), c.expected.onTop);
    }
}

// Options are written only when the owner changes. 111's OnTop stays absent until the switch, then
// reads "-1". Owner 222 has no section, so it shows defaults and the window drops its on-top flag.
// Switching back writes 222's "0" and puts 111 on top again.
TEST(Options, SwitchingOwnersWritesTheFirstThenReadsTheSecondAndAppliesOnTopAtOnce) {
    FormHarness h;
    h.prepare(twoOwners());
    FormMain& form = h.start();
    EXPECT_EQ(h.ini("111", "OnTop"), "<absent>");
    click(form.generalFrame()->CheckOnTop());
    EXPECT_TRUE(windowOnTop(form));

    pickOwner(form, Qt::Key_Down);
    EXPECT_EQ(h.ini("111", "OnTop"), "-1");
    EXPECT_EQ(h.ini("222", "OnTop"), "<absent>");
    EXPECT_FALSE(form.generalFrame()->CheckOnTop()->Value());
    EXPECT_FALSE(windowOnTop(form));

    pickOwner(form, Qt::Key_Up);
    EXPECT_EQ(h.ini("222", "OnTop"), "0");
    EXPECT_TRUE(form.generalFrame()->CheckOnTop()->Value());
    EXPECT_TRUE(windowOnTop(form));
}

// Closing writes the window position under [General], then the owner's eight keys in a fixed
// order. The four toggles are stored as -1/0 and the save boxes as 1/0, all with CRLF line ends.
TEST(Options, ClosingWritesTheEightKeysInOrder) {
    FormHarness h;
    h.prepare(twoOwners());
    FormMain& form = h.start();
    set(form, {false, true, true, false, {1, 0, 1, 0}});
    h.close();
    EXPECT_EQ(readFile(h.tintIni()),
              "[General]\r\nICQVer=2\r\nWindowX=45\r\nWindowY=315\r\n"
              "[111]\r\nAutoValues=0\r\nOnTop=-1\r\nLocked=-1\r\nColorEdit=0\r\n"
              "SaveBackColor=1\r\nSavePenColor=0\r\nSaveFontName=1\r\nSaveFontSettings=0\r\n");
}

// Two rounds of switching check that reading one owner never overwrites the other's values. The
// second harness starts from the ini the first one wrote, so both owners' options must survive a
// restart.
TEST(Options, TwoOwnersKeepTheirOwnOptions) {
    const Options first{true, false, true, true, {1, 1, 0, 1}};
    const Options second{false, true, false, false, {0, 1, 1, 1}};
    FormHarness h;
    h.prepare(twoOwners());
    FormMain& form = h.start();
    set(form, first);
    pickOwner(form, Qt::Key_Down);
    EXPECT_EQ(shown(form), kDefaults);
    set(form, second);
    for (int round = 0; round < 2; ++round) {
        pickOwner(form, Qt::Key_Up);
        EXPECT_EQ(shown(form), first);
        EXPECT_FALSE(windowOnTop(form));
        pickOwner(form, Qt::Key_Down);
        EXPECT_EQ(shown(form), second);
        EXPECT_TRUE(windowOnTop(form));
    }
    h.close();

    // The next start reads them back.
    FormHarness next;
    next.writeHive(twoOwners());
    writeFile(next.tintIni(), readFile(h.tintIni()));
    FormMain& again = next.start();
    EXPECT_EQ(shown(again), first);
    pickOwner(again, Qt::Key_Down);
    EXPECT_EQ(shown(again), second);
}

}  // namespace
}  // namespace tintora::test
