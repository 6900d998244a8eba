// Start-up and shutdown of the main window on a temp program folder and a temp hive.
#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/registry/WineHiveStore.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/Pictures.h"
#include "gui/controls/Twips.h"
#include "gui/icq/VersionCheck.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

// One start: the tint ini's text if there is one, the version option the dialog action clicks,
// whether the dialog must appear, the ICQVer stored after start, and where the window opens.
struct StartCase {
    const char* name;
    std::optional<std::string> tintIni;  // nullopt: no file
    int dialogChoice;                    // option the user clicks; 0: none, -1: no user
    bool dialogExpected;
    std::string icqVerAfterStart;  // "<absent>" when the file has no such key
    int left, top;                 // twips the window opens at
};

// Gives each case its name in gtest output instead of the struct's bytes.
void PrintTo(const StartCase& c, std::ostream* os) {
    *os << c.name;
}

class StartUp : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartUp, ReadsGeneralAsksForVersionAndWritesPositionAtClose) {
    const StartCase& c = GetParam();
    FormHarness h;
    // The empty hive has no owner, so no owner is selected and the title stays empty.
    h.writeHive(HiveText());
    if (c.tintIni)
        h.writeTintIni(*c.tintIni);

    bool dialogShown = false;
    // With -1 no dialog action is set; that case expects no dialog and no ICQVer written.
    if (c.dialogChoice >= 0) {
        h.platform().dialogs().setNextDialogAction([&](QDialog& dialog) {
            dialogShown = true;
            EXPECT_EQ(dialog.windowTitle(), "ICQ Version Check");
            // The main window is not shown yet while the version is asked for.
            EXPECT_FALSE(h.form().isVisible());
            if (c.dialogChoice > 0) {
                // The options are found by object name with their index, OptVersion(1) and
                // OptVersion(2).
                const QByteArray name = QString("OptVersion(%1)").arg(c.dialogChoice).toLatin1();
                click(control<QRadioButton>(&dialog, name.constData()));
            }
            click(control<QPushButton>(&dialog, "CmdDone"));
        });
    }
    // WindowX before start, to show that starting leaves the position alone.
    const std::string storedX = h.ini("General", "WindowX");
    FormMain& form = h.start();

    EXPECT_EQ(dialogShown, c.dialogExpected);
    EXPECT_EQ(h.ini("General", "ICQVer"), c.icqVerAfterStart);
    EXPECT_EQ(h.ini("General", "WindowX"), storedX) << "only shutdown writes the position";
    // The window opens at the ini's twips, or at 45, 315 when they are absent or not a number,
    // converted to pixels.
    EXPECT_EQ(form.pos(), QPoint(twipsToPixels(c.left), twipsToPixels(c.top)));
    EXPECT_EQ(form.windowTitle(), "") << "no owner selected";

    // Closing writes the position back to General in twips and keeps the ICQVer that start left.
    h.close();
    EXPECT_EQ(h.ini("General", "WindowX"), std::to_string(c.left));
    EXPECT_EQ(h.ini("General", "WindowY"), std::to_string(c.top));
    EXPECT_EQ(h.ini("General", "ICQVer"), c.icqVerAfterStart);
}

// No ini means the dialog asks, and Done writes a version even with no option chosen (0). A stored
// 1 or 2 is used without asking, while a stored 3 asks again. A non-number WindowX or an empty
// WindowY falls back to 45, 315.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUp,
    ::testing::Values(
        StartCase{"FirstStartChoosesIcq2000", std::nullopt, 2, true, "2", 45, 315},
        StartCase{"FirstStartChoosesIcq99", std::nullopt, 1, true, "1", 45, 315},
        StartCase{"FirstStartNoChoiceIsWrittenAnyway", std::nullopt, 0, true, "0", 45, 315},
        // Nothing was asked, so nothing is stored: the next start asks again.
        StartCase{"NoDisplayKeepsTheVersion", std::nullopt, -1, false, "<absent>", 45, 315},
        StartCase{"StoredVersionAndPosition",
                  "[General]\r\nICQVer=1\r\nWindowX=1500\r\nWindowY=750\r\n", 2, false, "1", 1500,
                  750},
        StartCase{"StoredVersionThreeAsksAgain", "[General]\r\nICQVer=3\r\n", 2, true, "2", 45,
                  315},
        StartCase{"NotANumberTakesTheDefault",
                  "[General]\r\nICQVer=2\r\nWindowX=left\r\nWindowY=\r\n", 2, false, "2", 45, 315}),
    [](const auto& info) { return std::string(info.param.name); });

// Renders an icon at one square size so two icons can be compared by their pixels.
QImage image(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage();
}

TEST(StartUpSettings, IconChoiceReachesTheWindowAndTheVersionDialog) {
    struct Case {
        const char* stored;
        int shown;
    };
    // Stored Icon values 3 and 6 are shown as they are; 1, 7, 0, -1 and a word all show icon 1.
    for (const Case c : {Case{"3", 3}, Case{"6", 6}, Case{"1", 1}, Case{"7", 1}, Case{"0", 1},
                         Case{"-1", 1}, Case{"two", 1}}) {
        SCOPED_TRACE(c.stored);
        FormHarness h;
        h.writeHive(HiveText());
        h.writeTintIni(std::string("[General]\r\nIcon=") + c.stored + "\r\n");
        QImage inDialog;
        h.platform().dialogs().setNextDialogAction([&](QDialog& dialog) {
            inDialog = control<QLabel>(&dialog, "ImgIcon")->pixmap().toImage();
            click(control<QPushButton>(&dialog, "CmdDone"));
        });
        FormMain& form = h.start();
        for (int size : {16, 32})
            EXPECT_EQ(image(form.windowIcon(), size), image(appIcon(c.shown), size)) << size;
        // The dialog's icon label holds the icon scaled to 315 by 315 twips.
        const QSize label = twipsSize(315, 315);
        EXPECT_EQ(inDialog, appIcon(c.shown).pixmap(label).toImage());
        // Checks that the icons really differ, since otherwise the comparisons above would pass
        // for any choice.
        EXPECT_NE(image(appIcon(c.shown), 16), image(appIcon(c.shown == 1 ? 2 : 1), 16));
    }
}

TEST(VersionDialog, OpensWithNothingChosenAndEnterPressesDone) {
    FormHarness h;
    h.writeHive(HiveText());
    bool closed = false;
    // The dialog opens with neither option checked, with Done as the default button and without a
    // close button.
    h.platform().dialogs().setNextDialogAction([&](QDialog& dialog) {
        EXPECT_FALSE(control<QRadioButton>(&dialog, "OptVersion(1)")->isChecked());
        EXPECT_FALSE(control<QRadioButton>(&dialog, "OptVersion(2)")->isChecked());
        EXPECT_TRUE(control<QPushButton>(&dialog, "CmdDone")->isDefault());
        EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(dialog.size(), twipsSize(3315, 1455));
        // Return on an option button activates the default Done, which closes the dialog with no
        // choice and stores ICQVer 0.
        QTest::keyClick(control<QRadioButton>(&dialog, "OptVersion(1)"), Qt::Key_Return);
        closed = !dialog.isVisible();
    });
    h.start();
    EXPECT_TRUE(closed);
    EXPECT_EQ(h.ini("General", "ICQVer"), "0");
}

// Closing the dialog without Done would store no version and leave the window black on
// black: Esc and the window's close button don't close it.
TEST(VersionDialog, NeitherEscNorTheCloseButtonDismissesIt) {
    FormHarness h;
    h.writeHive(HiveText());
    h.platform().dialogs().setNextDialogAction([&](QDialog& dialog) {
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible()) << "Esc";
        // close() returning false means the close was refused, as it would be from the title bar's
        // button.
        EXPECT_FALSE(dialog.close()) << "close button";
        EXPECT_TRUE(dialog.isVisible());
        click(control<QRadioButton>(&dialog, "OptVersion(1)"));
        click(control<QPushButton>(&dialog, "CmdDone"));
        EXPECT_FALSE(dialog.isVisible()) << "Done";
    });
    h.start();
    EXPECT_EQ(h.ini("General", "ICQVer"), "1");
}

// Each colon in PresetsFolder becomes the program folder, so ":\My:Presets\" gives home, then My,
// home and Presets joined. The trailing empty part makes each path end with a separator.
TEST(StartUpSettings, PathsReplaceEveryColonByTheProgramFolder) {
    FormHarness h;
    h.writeHive(HiveText());
    h.writeTintIni("[General]\r\nICQVer=2\r\nPresetsFolder=:\\My:Presets\\\r\nDebugMode=1\r\n");
    FormMain& form = h.start();
    const std::string home = h.home().string();
    EXPECT_EQ(form.subMain().presetsFolder, h.home() / ("My" + home + "Presets") / "");
    // With no setting, the help path is Help under the program folder.
    EXPECT_EQ(form.subMain().helpPath, h.home() / "Help" / "");
    EXPECT_TRUE(form.subMain().debug);
    // With DebugMode=1, DebugMsg shows its text through the dialogs.
    form.DebugMsg("diagnostic");
    EXPECT_EQ(h.platform().dialogs().shown().value(0), "diagnostic");
}

TEST(StartUpSettings, AnInstalledProgramOpensItsInstalledHelpPages) {
    FormHarness h;
    h.prepare(HiveText());
    const auto installed = h.home().parent_path() / "share" / "tintora" / "Help" / "";
    // When the platform reports installed help pages, they replace the Help folder under the
    // program folder.
    h.platform().installedHelp = installed;
    EXPECT_EQ(h.start().subMain().helpPath, installed);
}

TEST(StartUpSettings, DebugMessagesAreSilentWithoutDebugMode) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    form.DebugMsg("diagnostic");
    // Without DebugMode the same call shows nothing.
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(StartUpSettings, ClosingWithoutAnOwnerWritesNoOwnerSection) {
    FormHarness h;
    h.prepare(HiveText());
    h.start();
    h.close();
    // With no owner selected, closing writes the General position but no AutoValues section.
    const std::string ini = readFile(h.tintIni());
    EXPECT_EQ(ini.find("AutoValues"), std::string::npos) << ini;
    EXPECT_NE(ini.find("WindowX"), std::string::npos) << ini;
}

TEST(StartUpSettings, TheWindowHasTheDesignedClientSizeAndNoCaption) {
    FormHarness h;
    h.prepare(HiveText());
    FormMain& form = h.start();
    // The client size is 4950 by 3795 twips. The window can be minimized but not maximized, and
    // its title is empty while no owner is selected.
    EXPECT_EQ(form.size(), QSize(twipsToPixels(4950), twipsToPixels(3795)));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_EQ(form.windowTitle(), "");
}

}  // namespace
}  // namespace tintora::test
