// The presets editor: preview, delete, and the dialogs' stacking.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/platform/Dialogs.h"
#include "gui/presets/PresetsEdit.h"
#include "gui/presets/PresetsFrame.h"
#include "gui/presets/SavPreset.h"
#include "gui/support/PresetsHarness.h"

namespace tintora::test {
namespace {

// A file without a [Preset] section is refused with the reason; the preview keeps the look
// of the last preset.
TEST(PresetsEditor, AFileThatIsNoPresetIsNotPreviewed) {
    PresetsHarness h;
    h.preset("amber.ini", presetText({{"Preset_Name", "Amber"},
                                      {"Back_Color", "0"},
                                      {"Pen_Color", "45311"},
                                      {"Font_Size", "12"}}));
    // This file has no [Preset] section, so it is listed under its file name, after "Amber".
    h.preset("zz notes.ini", "Remember the milk.\n");
    h.start();
    editor(h, [&](PresetsEdit& d) {
        ASSERT_EQ(items(d.LstPresets()), QStringList({"Amber", "zz notes.ini"}));
        const QColor back = backOf(d.LblPreview());
        const QColor pen = penOf(d.LblPreview());
        const QFont font = d.LblPreview()->font();
        // Clearing the record means the expectation below sees only what the click itself
        // produced.
        h.platform().dialogs().clearShown();
        // Previewing row 1 is refused, and the preview keeps the colors and font it had for Amber.
        clickRow(d.LstPresets(), 1);
        EXPECT_EQ(h.platform().dialogs().shown(),
                  QStringList{"zz notes.ini is not a preset: it has no [Preset] section."});
        EXPECT_EQ(backOf(d.LblPreview()), back);
        EXPECT_EQ(penOf(d.LblPreview()), pen);
        EXPECT_EQ(d.LblPreview()->font(), font);
        d.accept();
    });
}

// Named presets are listed by Preset_Name and unnamed ones by file name, all in one sorted list.
TEST(PresetsEditor, OpensOnTheFirstPresetAndPreviewsEachFromItsOwnFile) {
    PresetsHarness h;
    h.preset("amber.ini", presetText({{"Preset_Name", "Amber"},
                                      {"Back_Color", "0"},
                                      {"Pen_Color", "45311"},
                                      {"Font_Name", "Courier New"},
                                      {"Font_Size", "12"},
                                      {"Font_Bold", "-1"}}));
    // No name, font or effects are stored here, so this preset shows which values fall back and
    // which carry over.
    h.preset("noname.ini", presetText({{"Back_Color", "255"}, {"Pen_Color", "16777215"}}));
    h.preset("renamed.ini", presetText({{"Preset_Name", "Original"},
                                        {"Back_Color", "65280"},
                                        {"Font_Size", "1"},
                                        {"Font_Italic", "True"}}));
    h.start();
    editor(h, [](PresetsEdit& d) {
        EXPECT_EQ(d.windowTitle(), "Presets Editor");
        EXPECT_EQ(items(d.LstPresets()), QStringList({"Amber", "noname.ini", "Original"}));
        // Rename stays disabled when the editor opens.
        EXPECT_FALSE(d.cmdRen()->isEnabled());
        EXPECT_EQ(d.LstPresets()->currentRow(), 0);
        const QLabel* preview = d.LblPreview();
        EXPECT_EQ(preview->text(), "New Settings");
        EXPECT_EQ(backOf(preview), rgb(0));
        EXPECT_EQ(penOf(preview), rgb(45311));
        EXPECT_EQ(preview->font().family(), "Courier New");
        // A stored Font_Size of 12 previews at 11 points, one below the stored size; Font_Bold
        // "-1" reads as bold.
        EXPECT_EQ(preview->font().pointSizeF(), 11);
        EXPECT_TRUE(preview->font().bold());

        // No size stored: one point below the label's own; effects default to off.
        clickRow(d.LstPresets(), 1);
        EXPECT_EQ(backOf(preview), rgb(255));
        EXPECT_EQ(penOf(preview), rgb(16777215));
        // With no Font_Name stored, the family is not reset: it stays at Amber's "Courier New".
        EXPECT_EQ(preview->font().family(), "Courier New");
        EXPECT_EQ(preview->font().pointSizeF(), 10);
        EXPECT_FALSE(preview->font().bold());

        // Its own file, not one named after "Original"; a size of 1 stays at one point.
        clickRow(d.LstPresets(), 2);
        EXPECT_EQ(backOf(preview), rgb(65280));
        // With no Pen_Color stored, the pen falls back to 0.
        EXPECT_EQ(penOf(preview), rgb(0));
        // Taking one point off stops at 1, so a stored 1 previews at 1 point, not 0.
        EXPECT_EQ(preview->font().pointSizeF(), 1);
        EXPECT_TRUE(preview->font().italic());
        click(d.cmdOK());
    });
    // None of the three files raised a dialog while being previewed.
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
}

TEST(PresetsEditor, DeleteAsksAndRemovesOnlyThatPresetsFile) {
    PresetsHarness h;
    for (const char* name : {"a", "b", "c"})
        h.preset(std::string(name) + ".ini", presetText({{"Preset_Name", name}}));
    h.start();
    editor(h, [&](PresetsEdit& d) {
        clickRow(d.LstPresets(), 1);
        // Answering no leaves both the list and the files untouched; the Delete key asks the same
        // question as the button.
        h.platform().dialogs().setNextAnswer(false);
        QTest::keyClick(d.LstPresets(), Qt::Key_Delete);
        EXPECT_EQ(h.platform().dialogs().shown(),
                  QStringList({"Are you sure you want to delete the preset b?"}));
        EXPECT_EQ(items(d.LstPresets()), QStringList({"a", "b", "c"}));

        h.platform().dialogs().setNextAnswer(true);
        // After a yes, the entry goes and the current row moves to the first row, "a", not to the
        // row that followed.
        click(d.cmdDel());
        EXPECT_EQ(items(d.LstPresets()), QStringList({"a", "c"}));
        EXPECT_EQ(d.LstPresets()->currentRow(), 0);
        // Return accepts the editor.
        QTest::keyClick(d.LstPresets(), Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    });
    // Only b.ini is removed from disk, and the main window's list is rebuilt to match.
    EXPECT_FALSE(std::filesystem::exists(h.folder() / "b.ini"));
    EXPECT_EQ(tree(h.folder()).size(), 2u);
    EXPECT_EQ(h.listed(), QStringList({"a", "c"}));
}

TEST(PresetsEditor, DeletingTheLastPresetLeavesAnEmptyListAndEscCloses) {
    PresetsHarness h;
    h.preset("only.ini", presetText({{"Preset_Name", "Only"}, {"Back_Color", "255"}}));
    h.start();
    editor(h, [&](PresetsEdit& d) {
        // Deleting the only preset leaves an empty list with no current row (-1).
        h.platform().dialogs().setNextAnswer(true);
        click(d.cmdDel());
        EXPECT_EQ(d.LstPresets()->count(), 0);
        EXPECT_EQ(d.LstPresets()->currentRow(), -1);
        EXPECT_EQ(backOf(d.LblPreview()), rgb(255));  // keeps its last look
        // With nothing chosen there is nothing to ask about.
        click(d.cmdDel());
        // The count stays at 1: it holds only the first deletion's question.
        EXPECT_EQ(h.platform().dialogs().shown().size(), 1);
        // Escape rejects the editor and hides it.
        QTest::keyClick(d.LstPresets(), Qt::Key_Escape);
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_FALSE(d.isVisible());
    });
    // The folder is empty afterwards, and so is the main window's list.
    EXPECT_TRUE(tree(h.folder()).empty());
    EXPECT_TRUE(h.listed().isEmpty());
}

TEST(PresetsEditor, AnEntryWhoseFileWentAwayIsToldAndTheListRebuilt) {
    PresetsHarness h;
    for (const char* name : {"Gone", "Kept", "Later"})
        h.preset(std::string(name) + ".ini", presetText({{"Preset_Name", name}}));
    h.start();
    editor(h, [&](PresetsEdit& d) {
        const Dialogs& dialogs = h.platform().dialogs();
        // The file is removed while the editor is still listing it, so the deletion finds it gone.
        std::filesystem::remove(h.folder() / "Gone.ini");
        h.platform().dialogs().setNextAnswer(true);
        click(d.cmdDel());
        // Two texts are recorded: the delete question, then the notice that the file has gone. The
        // list is then rebuilt from the folder.
        ASSERT_EQ(dialogs.shown().size(), 2);
        EXPECT_TRUE(
            dialogs.shown()[1].startsWith("The preset Gone is no longer in the presets folder."));
        EXPECT_EQ(items(d.LstPresets()), QStringList({"Kept", "Later"}));

        // Previewing one that went away is told the same way.
        std::filesystem::remove(h.folder() / "Later.ini");
        // After the rebuild "Later" is row 1. Previewing it finds its file gone and rebuilds the
        // list again, leaving only "Kept" and making row 0 current.
        clickRow(d.LstPresets(), 1);
        ASSERT_EQ(dialogs.shown().size(), 3);
        EXPECT_TRUE(
            dialogs.shown()[2].startsWith("The preset Later is no longer in the presets folder."));
        EXPECT_EQ(items(d.LstPresets()), QStringList({"Kept"}));
        EXPECT_EQ(d.LstPresets()->currentRow(), 0);
        click(d.cmdOK());
    });
    // The main window's list is rebuilt in the same way.
    EXPECT_EQ(h.listed(), QStringList({"Kept"}));
}

TEST(PresetsEditor, ACraftedPresetNameReachesNothingOutsideTheFolder) {
    PresetsHarness h;
    // Two levels above the presets folder: where "../../victim" would lead.
    const auto victim = h.folder().parent_path().parent_path() / "victim.ini";
    const std::string victimText =
        presetText({{"Preset_Name", "Victim"}, {"Back_Color", "255"}, {"Pen_Color", "255"}});
    writeFile(victim, victimText);
    // The crafted name is only a Preset_Name inside crafted.ini; the file itself sits in the
    // presets folder.
    h.preset("crafted.ini", presetText({{"Preset_Name", "../../victim"}, {"Back_Color", "65280"}}));
    FormMain& form = h.start();
    // The name is listed exactly as stored.
    ASSERT_EQ(h.listed(), QStringList({"../../victim"}));

    // Picking applies crafted.ini's back color (65280), not victim.ini's 255. The entry is
    // resolved to the file it was read from, not to a path built from its name.
    h.pick(0);
    EXPECT_EQ(form.NewSettings().back, 65280);
    editor(h, [&](PresetsEdit& d) {
        EXPECT_EQ(backOf(d.LblPreview()), rgb(65280));
        h.platform().dialogs().setNextAnswer(true);
        // Deleting removes crafted.ini, and victim.ini keeps its exact text.
        click(d.cmdDel());
        click(d.cmdOK());
    });
    EXPECT_FALSE(std::filesystem::exists(h.folder() / "crafted.ini"));
    EXPECT_EQ(readFile(victim), victimText);
}

TEST(PresetDialogs, PutThemselvesOnTopWhenTheMainWindowIs) {
    for (const bool onTop : {false, true}) {
        SCOPED_TRACE(onTop ? "on top" : "not on top");
        PresetsHarness h;
        h.preset("a.ini", presetText({{"Preset_Name", "A"}}));
        FormMain& form = h.start();
        // The on-top box is set before any dialog opens, so both dialogs below must follow its
        // current value.
        control<OrvelBtn>(&form, "CheckOnTop")->setValue(onTop);
        // The save dialog runs through Dialogs::exec, so this action sees it: parented to the main
        // window, modal, and on top only when the box is on. Rejecting it saves nothing.
        h.platform().dialogs().setNextDialogAction([&](QDialog& d) {
            EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            EXPECT_EQ(d.parentWidget(), &form);
            EXPECT_TRUE(d.isModal());
            d.reject();
        });
        click(form.presetsFrame()->BtnSavePreset());
        // Each action runs once, so the editor opened next needs an action of its own.
        h.platform().dialogs().setNextDialogAction([&](QDialog& d) {
            EXPECT_EQ(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop);
            d.reject();
        });
        click(form.presetsFrame()->BtnPresets());
    }
}

}  // namespace
}  // namespace tintora::test
