// Saving New Settings as a preset through the "Save Preset as..." dialog.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "core/settings/IniFile.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/fonts/FontFrame.h"
#include "gui/presets/PresetsFrame.h"
#include "gui/presets/SavPreset.h"
#include "gui/support/PresetsHarness.h"

namespace tintora::test {
namespace {

// Reads one key of the file's [Preset] section. An absent key comes back as <missing>, which no
// expected value equals.
std::string value(const std::filesystem::path& file, const char* key) {
    return IniFile(readFile(file)).value("Preset", key).value_or("<missing>");
}

TEST(SavePreset, TheInitialNameWritesUntitledPresetWithNewSettings) {
    PresetsHarness h;
    h.preset("night.ini", presetText({{"Preset_Name", "Night"}}));
    FormMain& form = h.start();
    WindowStyle edited = form.NewSettings();
    // The system's gray text reads on black: no warning comes between.
    edited.back = 0;
    // 0x80000011 has its top bit set, so as a signed 32-bit value it is 2147483665 - 4294967296 =
    // -2147483631, the Pen_Color expected below.
    edited.pen = static_cast<std::int32_t>(0x80000011);
    edited.fontName = "Verdana";
    form.setNewSettings(edited);
    // Size and underline are set through the font frame's controls. CheckFontSettings(3) ends up
    // as Font_Underline -1, with true written as -1 as for Font_Bold.
    form.fontFrame()->TxtSize()->setText("11");
    form.fontFrame()->CheckFontSettings(3)->setValue(true);

    saveDialog(h, [&](SavPreset& d) {
        EXPECT_EQ(d.windowTitle(), "Save Preset as...");
        // The name box starts at Untitled Preset, while its list holds only the existing Night.
        EXPECT_EQ(d.cmbName()->currentText(), "Untitled Preset");
        EXPECT_EQ(d.cmbName()->count(), 1);
        EXPECT_EQ(d.cmbName()->itemText(0), "Night");
        // The save dialog is not kept above other windows.
        EXPECT_FALSE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        click(d.cmdSave());
        EXPECT_FALSE(d.isVisible());
    });

    // The file is named after the preset, in lower case.
    const auto file = h.folder() / "untitled preset.ini";
    EXPECT_EQ(readFile(file), presetText({{"Preset_Name", "Untitled Preset"},
                                          {"Back_Color", "0"},
                                          {"Pen_Color", "-2147483631"},
                                          {"Font_Name", "Verdana"},
                                          {"Font_Size", "11"},
                                          {"Font_Bold", "0"},
                                          {"Font_Italic", "0"},
                                          {"Font_Strikethru", "0"},
                                          {"Font_Underline", "-1"}}));
    EXPECT_EQ(h.listed(), QStringList({"Night", "Untitled Preset"}));
    // After the save, the main window's preset box selects nothing.
    EXPECT_EQ(h.CmbPreset()->currentIndex(), -1);
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(SavePreset, EnterSavesAndEscCancels) {
    PresetsHarness h;
    // The folder exists beforehand, so no create-folder question interrupts the saves.
    std::filesystem::create_directories(h.folder());
    h.start();
    saveDialog(h, [](SavPreset& d) {
        d.cmbName()->setEditText("By Enter");
        QTest::keyClick(d.cmbName(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    saveDialog(h, [](SavPreset& d) {
        d.cmbName()->setEditText("By Esc");
        QTest::keyClick(d.cmbName(), Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
    });
    saveDialog(h, [](SavPreset& d) {
        d.cmbName()->setEditText("By Cancel");
        click(d.cmdCancel());
    });
    // Only the Enter save wrote a file; Esc and the Cancel button write nothing.
    EXPECT_EQ(h.listed(), QStringList({"By Enter"}));
    EXPECT_EQ(tree(h.folder()).size(), 1u);
}

TEST(SavePreset, OverwritesWithoutAQuestionWhateverTheLetterCase) {
    PresetsHarness h;
    std::filesystem::create_directories(h.folder());
    FormMain& form = h.start();
    saveAs(h, "Dark");
    WindowStyle edited = form.NewSettings();
    edited.back = 0x00123456;
    edited.pen = 0x00FFFFFF;  // reads on the dark backs: the saves ask nothing
    form.setNewSettings(edited);
    // Typed over a listed name that differs in letter case only, and saved with Enter.
    saveDialog(h, [](SavPreset& d) {
        d.cmbName()->setEditText("dark");
        QTest::keyClick(d.cmbName(), Qt::Key_Return);
    });
    // "dark" replaces Dark without a question, and the list takes the letter case just typed.
    EXPECT_EQ(h.listed(), QStringList({"dark"}));
    // 0x00123456 is 1193046 in decimal, the form in which Back_Color is stored.
    EXPECT_EQ(value(h.folder() / "dark.ini", "Back_Color"), "1193046");

    // Chosen from the dialog's list.
    edited.back = 0x00000001;
    form.setNewSettings(edited);
    saveDialog(h, [](SavPreset& d) {
        // Index 0 is the only listed name, dark, so this saves over the same file.
        d.cmbName()->setCurrentIndex(0);
        click(d.cmdSave());
    });
    EXPECT_EQ(value(h.folder() / "dark.ini", "Back_Color"), "1");
    // Both saves reused dark.ini: one file and no messages.
    EXPECT_EQ(tree(h.folder()).size(), 1u);
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(SavePreset, AFileNamedByHandInCapitalsIsTheOneOverwritten) {
    PresetsHarness h;
    h.preset("Dark Blue.INI", presetText({{"Preset_Name", "Dark Blue"}}));
    h.start();
    // DARK BLUE finds the hand-named Dark Blue.INI without regard to case, so the folder keeps one
    // file and nothing is asked.
    saveAs(h, "DARK BLUE");
    EXPECT_EQ(h.platform().dialogs().shown(), QStringList());
    EXPECT_EQ(h.listed(), QStringList({"DARK BLUE"}));
    EXPECT_EQ(tree(h.folder()).size(), 1u);
}

TEST(SavePreset, AnEmptyNameWritesNothing) {
    PresetsHarness h;
    std::filesystem::create_directories(h.folder());
    h.start();
    // An empty name saves nothing and shows nothing.
    saveAs(h, "");
    EXPECT_TRUE(tree(h.folder()).empty());
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(SavePreset, AMissingFolderIsCreatedOnOkAndLeftAloneOnCancel) {
    const QString question =
        "The specified Presets Folder does not exist on local machine.\n"
        "Would you like Tintora to create it?";
    // No folder is made before start(), so saving asks the question, and the answer decides
    // whether the folder and the file both appear.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        PresetsHarness h;
        h.start();
        saveDialog(h, [&](SavPreset& d) {
            h.platform().dialogs().setNextAnswer(ok);
            click(d.cmdSave());
        });
        EXPECT_EQ(h.platform().dialogs().shown(), QStringList({question}));
        EXPECT_EQ(std::filesystem::exists(h.folder() / "untitled preset.ini"), ok);
        EXPECT_EQ(std::filesystem::exists(h.folder()), ok);
    }
}

TEST(SavePreset, NamesThatAreNoFileNameInTheFolderAreRefusedAndWriteNothing) {
    struct Case {
        QString name;
        const char* problem;
    } const cases[] = {
        {"../x", "holds a path separator (/ or \\)"},
        {"a/b", "holds a path separator (/ or \\)"},
        {"a\\b", "holds a path separator (/ or \\)"},
        {"..", "holds \"..\""},
        {"C:x", "holds a colon (:)"},
        {QString("bell") + QChar(7), "holds a control character"},
        {QString("nul") + QChar(0) + "x", "holds a control character"},
        {".", "begins with a dot, which would hide its file"},
        {" . ", "begins with a dot, which would hide its file"},
        {"\"Night\"", "is in quotation marks, which its file would not keep"},
    };
    // Each name is tried with and without a presets folder. Only one message is shown either way,
    // so the name is refused before the folder question would be asked.
    for (const bool folderExists : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString() + (folderExists ? "" : ", no folder"));
            PresetsHarness h;
            if (folderExists)
                std::filesystem::create_directories(h.folder());
            h.start();
            // The tree of home's parent is compared, so a refused name may create neither a preset
            // file nor the missing folder.
            const auto before = tree(h.home().parent_path());
            saveAs(h, c.name);
            EXPECT_EQ(tree(h.home().parent_path()), before);
            ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
            const QString told = h.platform().dialogs().shown()[0];
            // Each message names its problem after "it ", as in "it holds a colon (:)". " . " is
            // judged as "." because the blanks at its ends are dropped first.
            EXPECT_TRUE(told.contains(QString("it ") + c.problem)) << told.toStdString();
            EXPECT_TRUE(told.contains("cannot be a preset name")) << told.toStdString();
        }
    }
}

// After a refused name the dialog stays open with the name selected, so another can be
// typed over it.
TEST(SavePreset, ARefusedNameKeepsTheDialogOpenWithTheNameSelected) {
    PresetsHarness h;
    std::filesystem::create_directories(h.folder());
    h.start();
    saveDialog(h, [&](SavPreset& d) {
        d.cmbName()->setEditText(".");
        QTest::keyClick(d.cmbName(), Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.result(), 0) << "neither accepted nor rejected";
        // The refusal's message is the only one shown, and the name stays in the box, fully
        // selected.
        EXPECT_EQ(h.platform().dialogs().shown().size(), 1);
        EXPECT_EQ(d.cmbName()->currentText(), ".");
        EXPECT_EQ(d.cmbName()->lineEdit()->selectedText(), ".");

        // Typing replaces the selected name.
        QTest::keyClicks(d.cmbName()->lineEdit(), "Dots");
        QTest::keyClick(d.cmbName(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    EXPECT_EQ(h.listed(), QStringList({"Dots"}));
    EXPECT_EQ(tree(h.folder()).size(), 1u);
}

// Blanks at the ends of a name are not kept: the file and the list both have the name
// without them, and saving the name again replaces the same preset.
TEST(SavePreset, BlanksAtTheEndsOfANameAreDropped) {
    PresetsHarness h;
    std::filesystem::create_directories(h.folder());
    FormMain& form = h.start();
    // The name is trimmed to Dark Blue for both the list and the file, dark blue.ini.
    saveAs(h, "  Dark Blue ");
    EXPECT_EQ(h.listed(), QStringList({"Dark Blue"}));
    EXPECT_EQ(tree(h.folder()).size(), 1u);
    EXPECT_EQ(value(h.folder() / "dark blue.ini", "Preset_Name"), "Dark Blue");

    WindowStyle edited = form.NewSettings();
    edited.back = 0x00123456;
    edited.pen = 0x00FFFFFF;  // reads on the dark backs: the saves ask nothing
    form.setNewSettings(edited);
    // The same name, this time without blanks, finds that file and replaces it.
    saveAs(h, "Dark Blue");
    EXPECT_EQ(h.listed(), QStringList({"Dark Blue"}));
    EXPECT_EQ(tree(h.folder()).size(), 1u);
    EXPECT_EQ(value(h.folder() / "dark blue.ini", "Back_Color"), "1193046");
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(SavePreset, AFolderThatCannotBeMadeOrAFolderInTheFilesPlaceIsTold) {
    {
        SCOPED_TRACE("the folder's parent is a file");
        PresetsHarness h;
        // The configured folder lies below tint.ini, which is a file, so the folder cannot be
        // made. Answering Yes to the create question leads to a second message reporting the
        // failure.
        h.writeTintIni("[General]\r\nICQVer=2\r\nPresetsFolder=:\\tint.ini\\Presets\\\r\n");
        h.start();
        saveDialog(h, [&](SavPreset& d) {
            h.platform().dialogs().setNextAnswer(true);
            click(d.cmdSave());
        });
        ASSERT_EQ(h.platform().dialogs().shown().size(), 2);
        EXPECT_TRUE(h.platform().dialogs().shown()[1].startsWith(
            "The Presets Folder could not be created:"));
    }
    {
        SCOPED_TRACE("a folder in the place of the preset's file");
        PresetsHarness h;
        // A directory sits where the preset's file would go, so the save fails with a message and
        // the directory stays the folder's only entry.
        std::filesystem::create_directories(h.folder() / "untitled preset.ini");
        h.start();
        saveAs(h, "Untitled Preset");
        ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
        EXPECT_TRUE(h.platform().dialogs().shown()[0].startsWith(
            "The preset Untitled Preset could not be saved: "));
        EXPECT_EQ(tree(h.folder()).size(), 1u);
    }
}

}  // namespace
}  // namespace tintora::test
