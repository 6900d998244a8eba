// Loading, saving and undoing the selected owner's window style, checked in the hive file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <functional>

#include "core/icq/IcqLayout.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

constexpr std::int32_t kUin = 12345;

// Each style key of the owner has its own values, so a test sees which one was used.
const StyleValues kSendMsg{0x00010101, 0x00020202, "Arial", 180, 1};
const StyleValues kMessage{0x00FFFFFF, 0x00000000, "Tahoma", 160, 0};
const StyleValues kReceiveMsg{0x00E6D8AD, 0x00800000, "Verdana", 200, 2};
// Each key has different values, e.g. kSendMsg's height 180 shows as 9 and its effects 1 as bold,
// while kChat's effects 12 loads as strikethru and underline.
const StyleValues kChat{0x00000000, 0x0000FF00, "Courier New", 200, 12};

// Alice, the last owner, has all four style keys, so every load or save has stored values to
// compare with.
HiveText ownerWithStyles() {
    return HiveText()
        .lastOwner(kUin)
        .owner(kUin, "Alice")
        .style(kUin, "ICQ Chat", kChat)
        .style(kUin, "Windows\\Message", kMessage)
        .style(kUin, "Windows\\ReceiveMsg", kReceiveMsg)
        .style(kUin, "Windows\\SendMsg", kSendMsg);
}

// kStyleKeys and originals() use the same order, so index k pairs a key with its stored values.
const std::vector<std::string> kStyleKeys = {"Windows\\SendMsg", "Windows\\Message",
                                             "Windows\\ReceiveMsg", "ICQ Chat"};
std::vector<StyleValues> originals() {
    return {kSendMsg, kMessage, kReceiveMsg, kChat};
}

// Finds a font toggle by object name; indexes 0 to 3 are bold, italic, strikethru and underline,
// as toggles() and the effects arrays read them.
OrvelBtn* toggle(FormMain& form, int index) {
    const QByteArray name = QString("CheckFontSettings(%1)").arg(index).toLatin1();
    return control<OrvelBtn>(&form, name.constData());
}

std::array<bool, 4> toggles(FormMain& form) {
    return {toggle(form, 0)->Value(), toggle(form, 1)->Value(), toggle(form, 2)->Value(),
            toggle(form, 3)->Value()};
}

// ---- Load ----

struct LoadCase {
    const char* name;
    int version;
    bool chat;
    StyleValues expected;
    QString sizeBox;
    std::array<bool, 4> effects;  // bold, italic, strikethru, underline
};

// A main window on the owner with stored styles, showing the Message Box or the Chat Box.
FormMain& startOnStyles(FormHarness& h, int version, bool chat = false) {
    // The version is passed to prepare and becomes the ICQ version the window starts with; version
    // 0, as UnknownVersion uses it, leaves it unchosen.
    h.prepare(ownerWithStyles(), version);
    FormMain& form = h.start();
    // OptSave(1) switches the target to the Chat Box, which loads the ICQ Chat key.
    if (chat)
        click(control<QRadioButton>(&form, "OptSave(1)"));
    return form;
}

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class Load : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Load, ReadsTheKeyOfTheVersionAndWindowIntoBothPreviews) {
    const LoadCase& c = GetParam();
    FormHarness h;
    FormMain& form = startOnStyles(h, c.version, c.chat);

    const WindowStyle& s = form.NewSettings();
    EXPECT_EQ(static_cast<std::uint32_t>(s.back), c.expected.back);
    EXPECT_EQ(static_cast<std::uint32_t>(s.pen), c.expected.pen);
    EXPECT_EQ(s.fontName, c.expected.font);
    // Heights are twentieths of a point: kSendMsg's 180 shows 9 and kChat's 200 shows 10.
    EXPECT_EQ(control<QLineEdit>(&form, "TxtSize")->text(), c.sizeBox);
    EXPECT_EQ(toggles(form), c.effects);
    const std::array<bool, 4> effects = {s.bold, s.italic, s.strikethru, s.underline};
    EXPECT_EQ(effects, c.effects);
    // After a load both settings match, and the undo colors are the loaded ones.
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
    EXPECT_EQ(form.session().undoColors().back, s.back);
    EXPECT_EQ(form.session().undoColors().pen, s.pen);

    // The previews render the style, one point smaller than the size box.
    for (const char* label : {"LblPreview(0)", "LblPreview(1)"}) {
        QLabel* preview = control<QLabel>(&form, label);
        const QColor back = preview->palette().color(QPalette::Window);
        // The palette color is packed back into 0x00BBGGRR and compared with the stored back
        // color, whose top byte is masked off.
        EXPECT_EQ(back.red() | back.green() << 8 | back.blue() << 16,
                  static_cast<int>(c.expected.back & 0xFFFFFF))
            << label;
        // Both previews use a point size one less than New Settings' size.
        EXPECT_DOUBLE_EQ(preview->font().pointSizeF(), s.size - 1) << label;
        EXPECT_EQ(preview->font().underline(), c.effects[3]) << label;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Load,
    // The session's tests hold the table of versions and targets; these are the wiring.
    ::testing::Values(
        LoadCase{"Icq99MessageBox", 1, false, kSendMsg, "9", {true, false, false, false}},
        LoadCase{"Icq2000ChatBox", 2, true, kChat, "10", {false, false, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Save ----

struct SaveCase {
    const char* name;
    int version;
    bool chat;
    std::array<bool, 4> ticked;
    std::vector<bool> written;  // per key of kStyleKeys
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class Save : public ::testing::TestWithParam<SaveCase> {};

// The ChkSave ticks decide which parts are written, and the version and target decide which keys
// are written.
TEST_P(Save, WritesTheTickedValuesToTheKeysOfTheVersionAndWindow) {
    const SaveCase& c = GetParam();
    FormHarness h;
    FormMain& form = startOnStyles(h, c.version, c.chat);
    // ChkSave boxes 0 to 3 cover back, pen, font name, and size with effects, as the expectations
    // below apply them.
    for (int i = 0; i < 4; ++i) {
        const QByteArray name = QString("ChkSave(%1)").arg(i).toLatin1();
        auto* box = control<QCheckBox>(&form, name.constData());
        if (box->isChecked() != c.ticked[i])
            click(box);
    }

    WindowStyle edited = form.NewSettings();
    edited.back = 0x00123456;
    edited.pen = 0x00F0E0D0;
    edited.fontName = "Georgia";
    form.setNewSettings(edited);
    // Underline alone is on, which is saved as effects 4.
    for (int i = 0; i < 4; ++i)
        if (toggle(form, i)->Value() != (i == 3))
            click(toggle(form, i));  // underline alone
    // Undo colors and Current Settings before the save; saving replaces the undo colors only for
    // the ticked colors.
    const UndoColors undoBefore = form.session().undoColors();
    const WindowStyle current = form.CurrentSettings();

    click(control<OrvelBtn>(&form, "BtnSaveSettings"));

    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
    const std::vector<StyleValues> before = originals();
    // A key that is not written keeps its stored values. A written key takes only the ticked parts
    // of the edit.
    for (std::size_t k = 0; k < kStyleKeys.size(); ++k) {
        StyleValues expected = before[k];
        if (c.written[k]) {
            if (c.ticked[0])
                expected.back = 0x00123456;
            if (c.ticked[1])
                expected.pen = 0x00F0E0D0;
            if (c.ticked[2])
                expected.font = "Georgia";
            if (c.ticked[3]) {
                // Height is stored as twenty times the point size.
                expected.height = 20 * static_cast<std::uint32_t>(form.NewSettings().size);
                expected.effects = 4;
            }
        }
        EXPECT_EQ(h.style(kUin, kStyleKeys[k]), expected) << kStyleKeys[k];
    }
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
    // The undo back becomes what was current only when back was saved; the undo pen works the same
    // way.
    EXPECT_EQ(form.session().undoColors().back, c.ticked[0] ? current.back : undoBefore.back);
    EXPECT_EQ(form.session().undoColors().pen, c.ticked[1] ? current.pen : undoBefore.pen);
}

const std::array<bool, 4> kAll = {true, true, true, true};

INSTANTIATE_TEST_SUITE_P(
    Cases, Save,
    // The session's tests hold the table of versions, targets and ticks; these are the
    // wiring of the target options and of the "Saving Settings" boxes.
    ::testing::Values(
        SaveCase{"ChatBoxWritesIcqChatOnly", 2, true, kAll, {false, false, false, true}},
        SaveCase{"FontPartsOnly", 2, false, {false, false, true, true}, {true, true, true, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct EffectsCase {
    std::array<bool, 4> on;  // bold, italic, strikethru, underline
    std::uint32_t stored;
};

void PrintTo(const EffectsCase& c, std::ostream* os) {
    *os << "effects " << c.stored;
}

class Effects : public ::testing::TestWithParam<EffectsCase> {};

TEST_P(Effects, TogglesAreSavedAsOneNumberToEveryKey) {
    const EffectsCase& c = GetParam();
    FormHarness h;
    FormMain& form = startOnStyles(h, 2);
    for (int i = 0; i < 4; ++i)
        if (toggle(form, i)->Value() != c.on[i])
            click(toggle(form, i));
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    // Every message key gets the same number: bold with strikethru is 9, and italic with underline
    // is 6.
    for (const char* key : {"Windows\\SendMsg", "Windows\\Message", "Windows\\ReceiveMsg"})
        EXPECT_EQ(h.dword(ownerPath(kUin) + "\\" + key, "Font Effects"), c.stored) << key;

    // And a load gives the same toggles back.
    form.MnuRefresh_Click();
    EXPECT_EQ(toggles(form), c.on);
}

// The session's tests hold the table; the wiring of the four toggles, both ways.
INSTANTIATE_TEST_SUITE_P(Cases, Effects,
                         ::testing::Values(EffectsCase{{true, false, true, false}, 9},
                                           EffectsCase{{false, true, false, true}, 6}));

struct HeightCase {
    std::uint32_t stored;
    QString sizeBox;
    std::uint32_t savedBack;
};

void PrintTo(const HeightCase& c, std::ostream* os) {
    *os << "height " << c.stored;
}

class Height : public ::testing::TestWithParam<HeightCase> {};

TEST_P(Height, AHalfPointLoadsAsIsAndSavesRoundedToEven) {
    const HeightCase& c = GetParam();
    FormHarness h;
    StyleValues message = kMessage;
    message.height = c.stored;
    h.prepare(
        HiveText().lastOwner(kUin).owner(kUin, "Alice").style(kUin, "Windows\\Message", message),
        2);
    FormMain& form = h.start();
    // 190 twentieths is 9.5 points and is shown that way in the size box.
    EXPECT_EQ(control<QLineEdit>(&form, "TxtSize")->text(), c.sizeBox);
    // Selecting the style's font among the favorites applies the size box whole.
    EXPECT_DOUBLE_EQ(form.NewSettings().size, std::nearbyint(c.sizeBox.toDouble()));

    // Each message key receives 200, because 9.5 rounded to even is 10 points.
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    for (const char* key : {"Windows\\SendMsg", "Windows\\Message", "Windows\\ReceiveMsg"})
        EXPECT_EQ(h.dword(ownerPath(kUin) + "\\" + key, "New Font Height"), c.savedBack) << key;
}

// A font that is no favorite is not selected, so the preview keeps the loaded half point.
TEST(HalfPoint, StaysInNewSettingsWhenTheFontIsNoFavorite) {
    FormHarness h;
    // Only Arial is a favorite, so Tahoma is not selected and its size box is never applied whole.
    h.writeFonts("Arial");
    StyleValues message = kMessage;
    message.height = 170;
    h.prepare(
        HiveText().lastOwner(kUin).owner(kUin, "Alice").style(kUin, "Windows\\Message", message),
        2);
    FormMain& form = h.start();
    // 170 twentieths loads as 8.5 points, and the preview is one point smaller at 7.5.
    EXPECT_EQ(control<QLineEdit>(&form, "TxtSize")->text(), "8.5");
    EXPECT_DOUBLE_EQ(form.NewSettings().size, 8.5);
    EXPECT_DOUBLE_EQ(control<QLabel>(&form, "LblPreview(0)")->font().pointSizeF(), 7.5);
}

// The session's tests hold the table; the size box's wiring.
INSTANTIATE_TEST_SUITE_P(Cases, Height, ::testing::Values(HeightCase{190, "9.5", 200}));

// ---- Undo ----

TEST(Undo, SaveThenUndoThenUndoSwitchesBetweenTheLastTwoColors) {
    FormHarness h;
    FormMain& form = startOnStyles(h, 2);
    const std::string key = ownerPath(kUin) + "\\Windows\\Message";

    WindowStyle edited = form.NewSettings();
    edited.back = 0x00ABCDEF;
    edited.pen = 0x00201008;
    form.setNewSettings(edited);
    // The save writes the edit, and the undo colors keep the loaded ones.
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    EXPECT_EQ(h.dword(key, "Back Color"), 0x00ABCDEFu);

    struct Step {
        std::uint32_t back, pen;
    };
    // Each Undo swaps in the other pair of colors and saves it, so three presses go loaded,
    // edited, loaded.
    for (const Step step : {Step{kMessage.back, kMessage.pen}, Step{0x00ABCDEF, 0x00201008},
                            Step{kMessage.back, kMessage.pen}}) {
        click(control<OrvelBtn>(&form, "BtnUndo"));
        EXPECT_EQ(h.dword(key, "Back Color"), step.back);
        EXPECT_EQ(h.dword(key, "Pen Color"), step.pen);
        EXPECT_EQ(static_cast<std::uint32_t>(form.NewSettings().back), step.back);
        EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
    }
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(Undo, BeforeAnySavePutsBackTheLoadedColorsAndSavesTheEditedFont) {
    FormHarness h;
    FormMain& form = startOnStyles(h, 2);
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00ABCDEF;
    edited.fontName = "Georgia";
    form.setNewSettings(edited);
    // Undo before any save brings back the loaded back color but still writes the rest of New
    // Settings, here the Georgia font.
    click(control<OrvelBtn>(&form, "BtnUndo"));
    const auto saved = h.style(kUin, "Windows\\Message");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->back, kMessage.back);
    EXPECT_EQ(saved->font, "Georgia");
}

// ---- Failures ----

TEST(FailedSave, AHiveThatCantBeRewrittenIsToldAndNothingChanges) {
    FormHarness h;
    FormMain& form = startOnStyles(h, 2);
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00ABCDEF;
    form.setNewSettings(edited);
    const WindowStyle current = form.CurrentSettings();
    const UndoColors undo = form.session().undoColors();

    // Someone broke the file meanwhile: Wine would not load it, so it must not be written.
    std::string broken = readFile(h.hive());
    // Only the header's version is changed, which is enough for the store to refuse the file
    // before writing anything.
    broken.replace(0, std::string("WINE REGISTRY Version 2").size(), "WINE REGISTRY Version 1");
    writeFile(h.hive(), broken);

    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    // Exactly one message, and it starts with the failure text.
    ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
    EXPECT_TRUE(h.platform().dialogs().shown()[0].startsWith("The settings could not be saved."))
        << h.platform().dialogs().shown()[0].toStdString();
    // The file, Current Settings and undo colors are all as before the failed save.
    EXPECT_EQ(readFile(h.hive()), broken);
    EXPECT_EQ(form.CurrentSettings(), current);
    EXPECT_EQ(form.session().undoColors().back, undo.back);
    EXPECT_EQ(form.session().undoColors().pen, undo.pen);

    // Undo fails the same way and leaves the edit as it was.
    click(control<OrvelBtn>(&form, "BtnUndo"));
    // Undo adds a second message and changes neither the edit nor the file.
    EXPECT_EQ(h.platform().dialogs().shown().size(), 2);
    EXPECT_EQ(form.NewSettings().back, 0x00ABCDEF);
    EXPECT_EQ(readFile(h.hive()), broken);
}

// The Message Box of an ICQ version not chosen yet has no key: Save and Undo would go
// nowhere. The user is told and offered the version dialog; nothing is written and the
// previews stay as they were.
TEST(UnknownVersion, SaveAndUndoAreToldAndOfferTheVersionDialog) {
    const QString told =
        QString::fromUtf8(icq::kVersionNotChosen) + "\nChoose the version, then save again.";
    FormHarness h;
    // Version 0: no ICQ version has been chosen.
    FormMain& form = startOnStyles(h, 0);
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00123456;
    form.setNewSettings(edited);
    const std::string hive = readFile(h.hive());
    const WindowStyle current = form.CurrentSettings();
    const UndoColors undo = form.session().undoColors();

    struct Case {
        const char* what;
        std::function<void()> press;
    };
    // Three ways to save or undo, each of which must stop at the same question.
    const Case cases[] = {
        {"Save button", [&] { click(control<OrvelBtn>(&form, "BtnSaveSettings")); }},
        {"Ctrl+S", [&] { QTest::keyClick(form.windowHandle(), Qt::Key_S, Qt::ControlModifier); }},
        {"Undo button", [&] { click(control<OrvelBtn>(&form, "BtnUndo")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each press so that only that press's messages are checked.
        h.platform().dialogs().clearShown();
        // The offer of the version dialog is declined.
        h.platform().dialogs().setNextAnswer(false);
        c.press();
        EXPECT_EQ(h.platform().dialogs().shown(), QStringList{told});
        EXPECT_EQ(readFile(h.hive()), hive);
        EXPECT_EQ(form.CurrentSettings(), current);
        EXPECT_EQ(form.NewSettings(), edited);
        EXPECT_EQ(form.session().undoColors().back, undo.back);
        EXPECT_EQ(form.session().undoColors().pen, undo.pen);
    }
    // Declining leaves ICQVer at 0.
    EXPECT_EQ(h.ini("General", "ICQVer"), "0");
}

// Taking the offer: the version dialog, then the owner's style under that version in
// Current Settings, with the edit still in New Settings to be saved.
TEST(UnknownVersion, TheOfferedVersionDialogKeepsTheEditForTheNextSave) {
    FormHarness h;
    FormMain& form = startOnStyles(h, 0);
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00E0F0FF;
    form.setNewSettings(edited);
    click(toggle(form, 1));  // italic
    const std::string hive = readFile(h.hive());

    // Yes to the offer; the version dialog then picks option 2 and presses Done.
    h.platform().dialogs().setNextAnswer(true);
    h.platform().dialogs().setNextDialogAction([](QDialog& dialog) {
        click(control<QRadioButton>(&dialog, "OptVersion(2)"));
        click(control<QPushButton>(&dialog, "CmdDone"));
    });
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));

    EXPECT_EQ(form.session().icqVersion(), 2);
    EXPECT_EQ(h.ini("General", "ICQVer"), "2");
    EXPECT_EQ(readFile(h.hive()), hive) << "nothing is saved until the user saves again";
    // Current Settings are reloaded from Message under version 2, while New Settings and the
    // italic toggle keep the edit.
    EXPECT_EQ(form.CurrentSettings().back, static_cast<std::int32_t>(kMessage.back));
    EXPECT_EQ(form.CurrentSettings().fontName, kMessage.font);
    EXPECT_EQ(form.NewSettings().back, 0x00E0F0FF);
    EXPECT_TRUE(form.NewSettings().italic);
    EXPECT_TRUE(toggle(form, 1)->Value());
    EXPECT_EQ(form.session().undoColors().back, static_cast<std::int32_t>(kMessage.back));

    // The second save writes the edit to all three message keys; italic alone is effects 2.
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    for (const char* key : {"Windows\\SendMsg", "Windows\\Message", "Windows\\ReceiveMsg"}) {
        const auto saved = h.style(kUin, key);
        ASSERT_TRUE(saved) << key;
        EXPECT_EQ(saved->back, 0x00E0F0FFu) << key;
        EXPECT_EQ(saved->effects, 2u) << key;
    }
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
}

TEST(FailedSave, NoOwnerSelectedWritesNothingAndIsNoFailure) {
    FormHarness h;
    // Last owner 1 is not in the hive, which has only owner 2, so no owner is selected.
    h.prepare(HiveText().lastOwner(1).owner(2, "Two"), 2);
    FormMain& form = h.start();
    const std::string before = readFile(h.hive());
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00ABCDEF;
    form.setNewSettings(edited);
    const std::int32_t loadedBack = form.CurrentSettings().back;
    // A save with no owner writes nothing and shows nothing. Current Settings still take New
    // Settings, and the undo back stays as loaded.
    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
    EXPECT_EQ(readFile(h.hive()), before);
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
    EXPECT_EQ(form.session().undoColors().back, loadedBack);
}

}  // namespace
}  // namespace tintora::test
