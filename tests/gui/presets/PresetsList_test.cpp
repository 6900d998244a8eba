// The presets list of the main window: filled from the presets folder, each entry applying
// the file it came from.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/color/ColorFrame.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/fonts/FontFrame.h"
#include "gui/presets/PresetsFrame.h"
#include "gui/support/PresetsHarness.h"

namespace tintora::test {
namespace {

// The four effect toggles in index order. The comparisons below pair them with bold, italic,
// strikethru and underline.
std::array<bool, 4> toggles(FormMain& form) {
    std::array<bool, 4> on{};
    for (int i = 0; i < 4; ++i)
        on[i] = form.fontFrame()->CheckFontSettings(i)->Value();
    return on;
}

TEST(PresetsList, ShowsThePresetsOfTheFolderSortedWithNoneChosen) {
    PresetsHarness h;
    h.preset("dark blue.ini", presetText({{"Preset_Name", "Dark Blue"}}));
    h.preset("NoName.ini", presetText({{"Back_Color", "255"}}));
    // The ".INI" in capitals is still read as a preset file, while notes.txt is not listed. The
    // list sorts its shown names regardless of case: "apple", "Dark Blue", "NoName.ini".
    h.preset("LOUD.INI", presetText({{"Preset_Name", "apple"}}));
    h.preset("notes.txt", presetText({{"Preset_Name", "Notes"}}));
    FormMain& form = h.start();

    EXPECT_EQ(h.listed(), QStringList({"apple", "Dark Blue", "NoName.ini"}));
    // Nothing is chosen after loading.
    EXPECT_EQ(h.CmbPreset()->currentIndex(), -1);
    const auto& entries = form.presetsFrame()->entries();
    ASSERT_EQ(entries.size(), 3u);
    // Each entry keeps the file it was read from: "apple", the first entry, comes from LOUD.INI.
    EXPECT_EQ(entries[0].file, h.folder() / "LOUD.INI");

    // A file added by hand shows at the next rebuild, and the choice is cleared.
    h.pick(1);
    h.preset("zebra.ini", presetText({{"Preset_Name", "Zebra"}}));
    // LoadPresets reads the folder again, which picks up zebra.ini and resets the choice to -1.
    form.LoadPresets();
    EXPECT_EQ(h.listed(), QStringList({"apple", "Dark Blue", "NoName.ini", "Zebra"}));
    EXPECT_EQ(h.CmbPreset()->currentIndex(), -1);
}

// Describes one preset file written on its own, and the style picking it should produce.
struct PickCase {
    const char* name;
    const char* file;
    std::string text;
    WindowStyle expected;  // back, pen, font name, size box number, effects
};

TEST(PickingAPreset, AppliesTheFileItCameFrom) {
    // The arguments follow the member order of the WindowStyle aggregate.
    const auto style = [](std::int32_t back, std::int32_t pen, const char* font, double size,
                          bool bold, bool italic, bool strike, bool under) {
        return WindowStyle{back, pen, font, size, bold, italic, strike, under};
    };
    // A half-way size rounds to the even number: 12.5 gives 12 and 13.5 gives 14. "True", "true",
    // "1" and "-1" turn an effect on, and "0" and "False" turn it off.
    const PickCase cases[] = {
        {"listed by Preset_Name", "dark blue.ini",
         presetText({{"Preset_Name", "Dark Blue"},
                     {"Back_Color", "8388608"},
                     {"Pen_Color", "16777215"},
                     {"Font_Name", "Verdana"},
                     {"Font_Size", "12.5"},
                     {"Font_Bold", "True"},
                     {"Font_Italic", "0"},
                     {"Font_Strikethru", "1"},
                     {"Font_Underline", "False"}}),
         style(8388608, 16777215, "Verdana", 12, true, false, true, false)},
        {"listed by its file name", "noname.ini",
         presetText({{"Back_Color", "255"},
                     {"Pen_Color", "65280"},
                     {"Font_Name", "Arial"},
                     {"Font_Size", "13.5"},
                     {"Font_Bold", "-1"},
                     {"Font_Italic", "true"},
                     {"Font_Strikethru", "0"},
                     {"Font_Underline", "1"}}),
         style(255, 65280, "Arial", 14, true, true, false, true)},
        {"renamed by hand", "renamed.ini",
         presetText({{"Preset_Name", "Original"},
                     {"Back_Color", "16777215"},
                     {"Pen_Color", "128"},
                     {"Font_Name", "Courier New"},
                     {"Font_Size", "25"}}),
         // The size box keeps 20; effects not stored keep the toggles as they were.
         style(16777215, 128, "Courier New", 20, true, false, false, false)},
    };
    for (const PickCase& c : cases) {
        SCOPED_TRACE(c.name);
        PresetsHarness h;
        h.preset(c.file, c.text);
        FormMain& form = h.start();
        // Bold is switched on before picking. The third case stores no effects, so its expected
        // bold shows that toggles are left as they were.
        form.fontFrame()->CheckFontSettings(0)->setValue(true);
        ASSERT_EQ(h.listed().size(), 1);

        h.pick(0);
        const WindowStyle& applied = form.NewSettings();
        EXPECT_EQ(applied.back, c.expected.back);
        EXPECT_EQ(applied.pen, c.expected.pen);
        EXPECT_EQ(applied.fontName, c.expected.fontName);
        EXPECT_EQ(applied.size, c.expected.size);
        // The size box shows the applied size as a plain number.
        EXPECT_EQ(form.fontFrame()->TxtSize()->text(), QString::number(c.expected.size));
        EXPECT_EQ(toggles(form),
                  (std::array<bool, 4>{c.expected.bold, c.expected.italic, c.expected.strikethru,
                                       c.expected.underline}));
        // The color panel shows the back color, which it edits now.
        EXPECT_EQ(form.colorFrame()->TxtRGB(0)->text(), QString::number(c.expected.back & 0xFF));
        // After a pick, the picked entry is shown as chosen.
        EXPECT_EQ(h.CmbPreset()->currentIndex(), 0);
        // Nothing reaches ICQ until a save.
        EXPECT_EQ(form.CurrentSettings(), (WindowStyle{0x00FFFFFF, 0, "Tahoma"}));
    }
}

TEST(PickingAPreset, WithAFontNotAmongTheFavoritesOffersToAddIt) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        PresetsHarness h;
        h.preset("old.ini", presetText({{"Preset_Name", "Old"}, {"Font_Name", "Garamond"}}));
        FormMain& form = h.start();
        // A snapshot of fonts.ini shows below whether the answer wrote to the favorites.
        const std::string before = readFile(h.home() / "fonts.ini");

        h.platform().dialogs().setNextAnswer(yes);
        h.pick(0);
        // Exactly one dialog appears: the offer to add the font.
        ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
        EXPECT_TRUE(h.platform().dialogs().shown()[0].startsWith(
            "The font 'Garamond' is not installed on your system, and not in your favorite"));
        // New Settings take the preset's font whichever answer is given.
        EXPECT_EQ(form.NewSettings().fontName, "Garamond");
        // Either way the list shows the font of New Settings: chosen after Yes, as the
        // list's text with no favorite chosen after No.
        QComboBox* fonts = form.fontFrame()->CmbFont();
        EXPECT_EQ(fonts->currentText(), yes ? "Garamond" : "");
        EXPECT_EQ(fonts->currentIndex() < 0 ? fonts->placeholderText() : fonts->currentText(),
                  "Garamond");
        // fonts.ini changes only after Yes.
        EXPECT_EQ(readFile(h.home() / "fonts.ini") != before, yes);
    }
}

// A file without a [Preset] section is listed (under its file name) but is no preset:
// picking it is refused with the reason and changes nothing.
TEST(PickingAPreset, AFileThatIsNoPresetIsRefusedAndChangesNothing) {
    // Three contents without a [Preset] section: unrelated text, a section of another name that
    // holds a preset key, and an empty file.
    for (const std::string& text : {std::string("root:x:0:0:root:/root:/bin/bash\n"),
                                    std::string("[Other]\r\nBack_Color=255\r\n"), std::string()}) {
        SCOPED_TRACE(text);
        PresetsHarness h;
        h.preset("passwd.ini", text);
        FormMain& form = h.start();
        // Each is still listed, under its file name.
        ASSERT_EQ(h.listed(), QStringList{"passwd.ini"});
        const WindowStyle before = form.NewSettings();
        const QString sizeBefore = form.fontFrame()->TxtSize()->text();

        h.pick(0);
        EXPECT_EQ(h.platform().dialogs().shown(),
                  QStringList{"passwd.ini is not a preset: it has no [Preset] section."});
        EXPECT_EQ(form.NewSettings(), before);
        EXPECT_EQ(form.fontFrame()->TxtSize()->text(), sizeBefore);
        EXPECT_EQ(h.CmbPreset()->currentIndex(), -1) << "nothing shown as chosen";
    }
}

// Italic is switched on before loading. A missing file sets back and pen to 0, keeps the font name
// and the effects, and lowers the size box by one, here to 7.
TEST(SetPresetValues, AMissingFileGivesBlackOnBlackOnePointSmaller) {
    PresetsHarness h;
    FormMain& form = h.start();
    form.fontFrame()->CheckFontSettings(1)->setValue(true);
    const WindowStyle before = form.NewSettings();

    form.SetPresetValues(h.folder() / "none.ini");
    EXPECT_EQ(form.NewSettings().back, 0);
    EXPECT_EQ(form.NewSettings().pen, 0);
    EXPECT_EQ(form.NewSettings().fontName, before.fontName);
    EXPECT_EQ(form.fontFrame()->TxtSize()->text(), "7");
    EXPECT_EQ(form.NewSettings().size, 7);
    EXPECT_EQ(toggles(form), (std::array<bool, 4>{false, true, false, false}));

    // At the size box's floor the size stays.
    form.fontFrame()->TxtSize()->setText("6");
    // At 6 the size box stays, because one less would fall below its range.
    form.SetPresetValues(h.folder() / "none.ini");
    EXPECT_EQ(form.fontFrame()->TxtSize()->text(), "6");
}

TEST(PickingAPreset, WhoseFileWentAwayIsToldAndTheListIsRebuilt) {
    PresetsHarness h;
    h.preset("gone.ini", presetText({{"Preset_Name", "Gone"}, {"Back_Color", "255"}}));
    h.preset("kept.ini", presetText({{"Preset_Name", "Kept"}, {"Back_Color", "255"}}));
    FormMain& form = h.start();
    const WindowStyle before = form.NewSettings();
    // The file is removed after start, so the list still holds its entry.
    std::filesystem::remove(h.folder() / "gone.ini");

    // Sorted, "Gone" is row 0. Picking it reports the file as gone, leaves New Settings unchanged
    // and rebuilds the list from the folder.
    h.pick(0);
    ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
    EXPECT_TRUE(h.platform().dialogs().shown()[0].startsWith(
        "The preset Gone is no longer in the presets folder."));
    EXPECT_EQ(form.NewSettings(), before);
    EXPECT_EQ(h.listed(), QStringList({"Kept"}));
}

TEST(PresetsList, ListsTheShippedPresetsOfTheDemo) {
    // As ./run.sh lays the demo out: demo/ and the shipped presets in its Presets folder.
    PresetsHarness h;
    // The demo's files go into the home folder, and the shipped presets into the presets folder.
    std::filesystem::copy(dataPath("../../demo"), h.home(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy(dataPath("../../presets"), h.folder(),
                          std::filesystem::copy_options::recursive);
    // Not copy_file's overwrite_existing: MinGW's takes any two files for the same one.
    std::filesystem::remove(h.hive());
    // The hive is replaced by the demo's user.reg, so the window starts from the demo's settings.
    std::filesystem::copy_file(h.home() / "user.reg", h.hive());
    FormMain& form = h.start();
    // At least ten shipped presets are expected, "Night" among them.
    EXPECT_GE(h.listed().size(), 10);
    EXPECT_TRUE(h.listed().contains("Night"));

    // The entry is found by its name rather than by a fixed row, so adding more shipped presets
    // does not move it.
    h.pick(static_cast<int>(h.listed().indexOf("Night")));
    EXPECT_EQ(form.NewSettings().back, 0);
    EXPECT_EQ(form.NewSettings().pen, 65280);
    EXPECT_EQ(form.NewSettings().fontName, "Courier New");
}

}  // namespace
}  // namespace tintora::test
