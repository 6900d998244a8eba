// The owner list, the caption, the UIN box, ICQ's last owner and starting ICQ.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// items is the owner list in order; selected is its index, or -1 when nothing is selected; caption
// is the window title; uinBox is the UIN box text.
struct OwnersCase {
    const char* name;
    HiveText hive;
    QStringList items;
    int selected;
    QString caption;
    QString uinBox;
};

// Prints only the case name, so failure output stays short.
void PrintTo(const OwnersCase& c, std::ostream* os) {
    *os << c.name;
}

class Owners : public ::testing::TestWithParam<OwnersCase> {};

TEST_P(Owners, ListSelectsTheLastOwnerAndShowsIt) {
    const OwnersCase& c = GetParam();
    FormHarness h;
    h.prepare(c.hive);
    FormMain& form = h.start();

    auto* list = control<QComboBox>(&form, "CmbUserName");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(list->currentIndex(), c.selected);
    EXPECT_EQ(form.windowTitle(), c.caption);
    // Checks the title the native window really got, beside the QWidget title.
    EXPECT_EQ(form.windowHandle()->title().trimmed(), c.caption) << "the caption on the screen";
    EXPECT_EQ(control<QLineEdit>(&form, "TxtUserNumber")->text(), c.uinBox);
}

// Cases: an empty name lists as "(N/A)", and an owner with no name value lists as its UIN. "$app"
// becomes "Tintora" in the caption only, while "$u" is kept. Qt's "[*]" title placeholder must
// appear as written. Duplicate names are told apart by UIN. A LastOwner missing from the list
// selects nothing, leaves the caption empty and shows "ICQ UIN". The last argument names each
// instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, Owners,
    ::testing::Values(
        OwnersCase{
            "NameEmptyNameAndNoName",
            HiveText().lastOwner(222).owner(111, "First").owner(222, "").owner(333, std::nullopt),
            {"First", "(N/A)", "333"},
            1,
            "Tintora [(N/A)]",
            "222"},
        OwnersCase{"AppInANameIsReplacedButUIsNot",
                   HiveText().lastOwner(444).owner(444, "$app and $u"),
                   {"$app and $u"},
                   0,
                   "Tintora [Tintora and $u]",
                   "444"},
        OwnersCase{"MarksInANameAreShownAsWritten",
                   HiveText().lastOwner(555).owner(555, "A[*]l[*][*]"),
                   {"A[*]l[*][*]"},
                   0,
                   "Tintora [A[*]l[*][*]]",
                   "555"},
        OwnersCase{"SameNameTwice",
                   HiveText().lastOwner(2).owner(1, "Al").owner(2, "Al"),
                   {"Al", "Al"},
                   1,
                   "Tintora [Al]",
                   "2"},
        OwnersCase{"LastOwnerNamesNobody",
                   HiveText().lastOwner(9).owner(1, "One"),
                   {"One"},
                   -1,
                   "",
                   "ICQ UIN"},
        OwnersCase{"NoOwners", HiveText(), {}, -1, "", "ICQ UIN"}),
    [](const auto& info) { return std::string(info.param.name); });

// Choosing an owner in the list changes the caption and UIN box but leaves ICQ's LastOwner at 111;
// only the menu command writes the selected owner, here 222.
TEST(LastOwner, PickingAnOwnerAndSettingItWritesLastOwner) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(111).owner(111, "First").owner(222, "Second"));
    FormMain& form = h.start();

    auto* list = control<QComboBox>(&form, "CmbUserName");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(form.windowTitle(), "Tintora [Second]");
    EXPECT_EQ(control<QLineEdit>(&form, "TxtUserNumber")->text(), "222");
    EXPECT_EQ(h.dword("Software\\Mirabilis\\ICQ\\Owners", "LastOwner"), 111u);

    form.MnuLastOwner_Click();
    EXPECT_EQ(h.dword("Software\\Mirabilis\\ICQ\\Owners", "LastOwner"), 222u);
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

// A UIN that is not in the hive makes the call return false with one message and leaves the hive
// byte for byte unchanged.
TEST(LastOwner, AnUnknownOwnerIsToldAndNothingIsWritten) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(111).owner(111, "First"));
    FormMain& form = h.start();
    const std::string before = readFile(h.hive());

    EXPECT_FALSE(form.SetLastICQOwner(999));
    EXPECT_EQ(h.platform().dialogs().shown(),
              QStringList{"User 999 does not exist on local machine."});
    EXPECT_EQ(readFile(h.hive()), before);
}

// When user.reg cannot be used the list stays empty. The one message starts with a fixed line, a
// blank line, the hive's path and the reason. startsWith is used because the second reason
// continues past the expected text.
TEST(OwnerList, AUserRegThatCannotBeUsedIsToldWithWhichFileAndWhy) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string why;
    } cases[] = {
        {"a folder", [](const fs::path& hive) { fs::create_directory(hive); },
         " is a folder, not a registry file."},
        {"not Wine's", [](const fs::path& hive) { writeFile(hive, "REGEDIT4\r\n"); },
         " is not a Wine registry file (its first line is \"REGEDIT4\", not"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FormHarness h;
        h.writeTintIni("[General]\r\nICQVer=2\r\n");
        c.make(h.hive());
        FormMain& form = h.start();
        EXPECT_EQ(control<QComboBox>(&form, "CmbUserName")->count(), 0);
        const QStringList shown = h.platform().dialogs().shown();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("The ICQ owners could not be read.\n\n" +
                                        QString::fromStdString(h.hive().string() + c.why)))
            << shown[0].toStdString();
    }
}

// Only tint.ini exists, so a missing user.reg is treated as no ICQ at all, not as an error.
TEST(OwnerList, NoUserRegIsNoIcqAndNoMessage) {
    FormHarness h;
    h.writeTintIni("[General]\r\nICQVer=2\r\n");
    FormMain& form = h.start();
    EXPECT_EQ(control<QComboBox>(&form, "CmbUserName")->count(), 0);
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

// LastOwner 5 is not among the owners, so nothing is selected and the menu command neither writes
// nor speaks.
TEST(LastOwner, WithNoOwnerSelectedNothingHappens) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(5).owner(111, "First"));
    FormMain& form = h.start();
    const std::string before = readFile(h.hive());
    form.MnuLastOwner_Click();
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
    EXPECT_EQ(readFile(h.hive()), before);
}

// Leaving an owner writes its whole section, including the untouched AutoValues and OnTop. The
// next owner, with no section, starts with every box ticked. Closing writes the current owner's
// section too.
TEST(OwnerOptions, EachOwnerKeepsItsOwnOptions) {
    FormHarness h;
    h.prepare(HiveText().lastOwner(111).owner(111, "First").owner(222, "Second"));
    FormMain& form = h.start();
    auto* backBox = control<QWidget>(&form, "ChkSave(0)");
    auto* list = control<QComboBox>(&form, "CmbUserName");

    click(backBox);  // untick "Back Color" for the first owner
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);  // to the second, which has no section yet
    EXPECT_EQ(h.ini("111", "SaveBackColor"), "0");
    EXPECT_EQ(h.ini("111", "AutoValues"), "-1");
    EXPECT_EQ(h.ini("111", "OnTop"), "0");
    EXPECT_TRUE(backBox->property("checked").toBool()) << "a new owner starts with every box";

    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_FALSE(backBox->property("checked").toBool());
    h.close();
    EXPECT_EQ(h.ini("111", "SaveBackColor"), "0");
    EXPECT_EQ(h.ini("222", "SaveBackColor"), "1");
}

// Choosing the Chat Box reloads its stored style and drops the unsaved back colour. Changing owner
// then returns to the Message Box and loads the new owner's Message style, leaving nothing
// unsaved.
TEST(OwnerChange, EndsOnTheMessageBoxOfTheNewOwnerAndDropsEdits) {
    FormHarness h;
    h.prepare(HiveText()
                  .lastOwner(111)
                  .owner(111, "First")
                  .style(111, "ICQ Chat", {0x010101, 0x020202, "Arial", 160, 0})
                  .style(111, "Windows\\Message", {0x030303, 0x040404, "Arial", 160, 0})
                  .owner(222, "Second")
                  .style(222, "ICQ Chat", {0x050505, 0x060606, "Arial", 160, 0})
                  .style(222, "Windows\\Message", {0x070707, 0x080808, "Verdana", 200, 0}));
    FormMain& form = h.start();
    auto* messageBox = control<QRadioButton>(&form, "OptSave(0)");
    auto* chatBox = control<QRadioButton>(&form, "OptSave(1)");

    WindowStyle edited = form.NewSettings();
    edited.back = 0x00ABCDEF;
    form.setNewSettings(edited);
    click(chatBox);
    EXPECT_EQ(form.NewSettings().back, 0x010101) << "choosing the Chat Box loads its style";
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());

    auto* list = control<QComboBox>(&form, "CmbUserName");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(messageBox->isChecked());
    EXPECT_FALSE(chatBox->isChecked());
    EXPECT_EQ(form.NewSettings().back, 0x070707);
    EXPECT_EQ(form.NewSettings().fontName, "Verdana");
    EXPECT_EQ(form.CurrentSettings(), form.NewSettings());
    EXPECT_EQ(form.session().ownerKey(), "Software\\Mirabilis\\ICQ\\Owners\\222");
}

// The second argument writes ICQVer=2 into tint.ini. With version 2 the form reads the
// Windows\Message key; after version 1 is picked and the owners reload, the same owner's style
// comes from Windows\SendMsg.
TEST(IcqVersion, SelectingAVersionWritesItAndReloadsTheOwners) {
    FormHarness h;
    h.prepare(HiveText()
                  .lastOwner(111)
                  .owner(111, "First")
                  .style(111, "Windows\\SendMsg", {0x111111, 0x222222, "Arial", 200, 0})
                  .style(111, "Windows\\Message", {0x333333, 0x444444, "Tahoma", 160, 0}),
              2);
    FormMain& form = h.start();
    EXPECT_EQ(form.NewSettings().back, 0x333333);

    h.platform().dialogs().setNextDialogAction([](QDialog& dialog) {
        auto* icq2000 = control<QRadioButton>(&dialog, "OptVersion(2)");
        // The dialog's radio buttons must reflect the version from tint.ini when it opens.
        EXPECT_TRUE(icq2000->isChecked()) << "the dialog opens on the current version";
        click(control<QRadioButton>(&dialog, "OptVersion(1)"));
        click(control<QPushButton>(&dialog, "CmdDone"));
    });
    form.MnuICQVer_Click();
    EXPECT_EQ(h.ini("General", "ICQVer"), "1");
    EXPECT_EQ(form.session().icqVersion(), 1);
    EXPECT_EQ(form.NewSettings().back, 0x111111) << "ICQ99 loads the SendMsg key";
    EXPECT_EQ(form.windowTitle(), "Tintora [First]");
}

}  // namespace
}  // namespace tintora::test
