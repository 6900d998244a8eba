// The favorite fonts list of the main window: fonts.ini, the match with the loaded style
// and the question that offers to add a missing font.
#include <gtest/gtest.h>

#include <QComboBox>

#include "core/fonts/FontsIni.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/fonts/FontFrame.h"
#include "gui/fonts/SortedNames.h"
#include "gui/support/FormHarness.h"
#include "gui/support/OrvelBtnHarness.h"

namespace tintora::test {
namespace {

constexpr std::int32_t kUin = 12345;

// A main window whose owner's style uses `font`, with `list` as the favorites.
FormMain& startWith(FormHarness& h, const std::string& list, const std::string& font,
                    std::optional<bool> answer = std::nullopt) {
    h.writeFonts(list);
    h.prepare(HiveText()
                  .lastOwner(kUin)
                  .owner(kUin, "Alice")
                  .style(kUin, "Windows\\Message", {0xFFFFFF, 0, font, 160, 0}));
    if (answer)
        h.platform().dialogs().setNextAnswer(*answer);
    return h.start();
}

QString question(const QString& font) {
    return "The font '" + font +
           "' is present on your system, but not in your favorite fonts list.\n"
           "Would you like to add it and use it?";
}

std::string storedList(FormHarness& h) {
    return fontsini::joinList(fontsini::readList(h.home()));
}

TEST(FavoriteFonts, ListIsShownSortedAndProperCasedAndFollowsTheStyle) {
    struct Case {
        const char* list;
        const char* styleFont;
        QStringList entries;
        QString selected;
        QStringList shown;  // the window's own font is asked for at start-up
    };
    const Case cases[] = {
        {"arial,COURIER NEW", "Arial", {"Arial", "Courier New"}, "Arial", {question("Tahoma")}},
        {"Tahoma,arial", "ARIAL", {"Arial", "Tahoma"}, "Arial", {}},
        {"Arial,,Tahoma", "Tahoma", {"", "Arial", "Tahoma"}, "Tahoma", {}},
        {"MS Sans Serif,Arial,tahoma",
         "ms sans serif",
         {"Arial", "Ms Sans Serif", "Tahoma"},
         "Ms Sans Serif",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        FormHarness h;
        FormMain& form = startWith(h, c.list, c.styleFont);
        QComboBox* fonts = form.fontFrame()->CmbFont();
        EXPECT_EQ(entries(fonts), c.entries);
        EXPECT_EQ(fonts->currentText(), c.selected);
        // The chosen entry, as the list shows it, is the font of New Settings.
        EXPECT_EQ(QString::fromStdString(form.NewSettings().fontName), c.selected);
        EXPECT_EQ(h.platform().dialogs().shown(), c.shown);
    }
}

TEST(FavoriteFonts, AMissingFontIsAddedOnYesOnly) {
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        FormHarness h;
        FormMain& form = startWith(h, "Arial,Tahoma", "Garamond", yes);
        EXPECT_EQ(h.platform().dialogs().shown(), QStringList{question("Garamond")});
        QComboBox* fonts = form.fontFrame()->CmbFont();
        EXPECT_EQ(form.NewSettings().fontName, "Garamond");
        if (yes) {
            EXPECT_EQ(storedList(h), "Arial,Garamond,Tahoma");
            EXPECT_EQ(entries(fonts), (QStringList{"Arial", "Garamond", "Tahoma"}));
            EXPECT_EQ(fonts->currentText(), "Garamond");
        } else {
            EXPECT_EQ(storedList(h), "Arial,Tahoma");
            EXPECT_EQ(entries(fonts), (QStringList{"Arial", "Tahoma"}));
        }
    }
}

// Before any style is loaded, New Settings have the window's font; a style without a font
// name asks nothing and selects nothing.
TEST(FavoriteFonts, AnEmptyListAsksForTheWindowFontAndAnEmptyNameAsksNothing) {
    FormHarness h;
    h.writeFonts("");
    h.prepare(HiveText());
    FormMain& form = h.start();
    EXPECT_EQ(h.platform().dialogs().shown(), QStringList{question("Tahoma")});
    EXPECT_EQ(form.fontFrame()->CmbFont()->count(), 0);

    FormHarness empty;
    FormMain& second = startWith(empty, "Arial,Tahoma", "");
    EXPECT_TRUE(empty.platform().dialogs().shown().isEmpty());
    EXPECT_EQ(second.fontFrame()->CmbFont()->currentIndex(), -1);
    EXPECT_EQ(second.NewSettings().fontName, "");
}

// An ordinary INI read keeps 255 characters; the list is read whole, so a write after Yes
// keeps every name.
TEST(FavoriteFonts, AListLongerThan255CharactersSurvivesAnAddition) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i)
        names.push_back("Favorite Font " + std::to_string(10 + i));
    const std::string list = fontsini::joinList(names);
    ASSERT_GT(list.size(), 255u);

    // Yes to the question for the window's own font, at start-up.
    FormHarness h;
    FormMain& form = startWith(h, list, "Tahoma", true);
    EXPECT_EQ(form.fontFrame()->CmbFont()->count(), 31);
    names.push_back("Tahoma");
    EXPECT_EQ(fontsini::readList(h.home()), names);
}

TEST(FavoriteFonts, AFailedWriteAfterYesIsToldAndAddsNothing) {
    FormHarness h;
    // A folder where the file should be: it reads as an empty list and can't be replaced.
    std::filesystem::remove(h.fontsIni());
    std::filesystem::create_directory(h.fontsIni());
    h.prepare(HiveText()
                  .lastOwner(kUin)
                  .owner(kUin, "Alice")
                  .style(kUin, "Windows\\Message", {0xFFFFFF, 0, "Tahoma", 160, 0}));
    h.platform().dialogs().setNextAnswer(true);
    FormMain& form = h.start();
    const QStringList shown = h.platform().dialogs().shown();
    // Asked at start-up, told of the failure; asked again for the loaded style (no answer
    // set: No).
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0], question("Tahoma"));
    EXPECT_TRUE(shown[1].startsWith("The fonts list could not be saved to "))
        << shown[1].toStdString();
    EXPECT_EQ(shown[2], question("Tahoma"));
    EXPECT_EQ(form.fontFrame()->CmbFont()->count(), 0);
}

}  // namespace
}  // namespace tintora::test
