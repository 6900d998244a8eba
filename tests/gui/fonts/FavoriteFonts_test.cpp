// The favorite fonts list of the main window: fonts.ini, the match with the loaded style
// and the question that offers to add a missing font.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QTest>

#include "core/fonts/FontsIni.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/fonts/FontFrame.h"
#include "gui/fonts/InstalledFonts.h"
#include "gui/fonts/SortedNames.h"
#include "gui/icq/PreviewFrame.h"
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

QString presentQuestion(const QString& font) {
    return "The font '" + font +
           "' is present on your system, but not in your favorite fonts list.\n"
           "Would you like to add it and use it?";
}

QString missingQuestion(const QString& font) {
    return "The font '" + font +
           "' is not installed on your system, and not in your favorite fonts list.\n"
           "Would you like to add it and use it?";
}

// For the tests that are not about whether the font is installed.
QString question(const QString& font) {
    return fontInstalled(font) ? presentQuestion(font) : missingQuestion(font);
}

// What the list shows: its chosen entry, or with none chosen its text.
QString shownFont(const QComboBox* fonts) {
    return fonts->currentIndex() >= 0 ? fonts->currentText() : fonts->placeholderText();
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
    };
    const Case cases[] = {
        {"arial,COURIER NEW", "Arial", {"Arial", "Courier New"}, "Arial"},
        {"Tahoma,arial", "ARIAL", {"Arial", "Tahoma"}, "Arial"},
        {"Arial,,Tahoma", "Tahoma", {"", "Arial", "Tahoma"}, "Tahoma"},
        {"MS Sans Serif,Arial,tahoma",
         "ms sans serif",
         {"Arial", "Ms Sans Serif", "Tahoma"},
         "Ms Sans Serif"},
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
        // The window's own font, which New Settings hold before the style is loaded, is no
        // question: the first list lacks Tahoma.
        EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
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
            // No favorite is chosen; the list shows the font New Settings keep.
            EXPECT_EQ(fonts->currentIndex(), -1);
            EXPECT_EQ(shownFont(fonts), "Garamond");
        }
    }
}

// After No, the list shows the font that Save writes, not the favorite chosen before.
TEST(FavoriteFonts, AfterNoTheListShowsTheFontASaveWrites) {
    FormHarness h;
    FormMain& form = startWith(h, "Arial,Tahoma", "Tahoma");
    QComboBox* fonts = form.fontFrame()->CmbFont();
    ASSERT_EQ(fonts->currentText(), "Tahoma");
    const auto preset = h.home() / "book.ini";
    writeFile(preset,
              "[Preset]\r\nPreset_Name=Book\r\nBack_Color=16777215\r\nFont_Name=Garamond\r\n");
    h.platform().dialogs().setNextAnswer(false);
    form.SetPresetValues(preset);
    EXPECT_EQ(h.platform().dialogs().shown(), QStringList{question("Garamond")});

    click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    const auto saved = h.style(kUin, "Windows\\Message");
    ASSERT_TRUE(saved);
    EXPECT_EQ(shownFont(fonts).toStdString(), saved->font);
    EXPECT_EQ(saved->font, "Garamond");

    // Picking a favorite afterwards chooses it as usual.
    QTest::keyClick(fonts, Qt::Key_Down);
    EXPECT_EQ(form.NewSettings().fontName, "Arial");
    EXPECT_EQ(shownFont(fonts), "Arial");
}

// The question says a font is on the system only when it is: Qt draws a missing family
// with another one, which does not make it installed.
TEST(FavoriteFonts, OnlyAnInstalledFontIsSaidToBePresent) {
    const QString installed = "DejaVu Sans";
    const QString missing = "Nonesuch Grotesk";
    ASSERT_TRUE(installedFonts().contains(installed)) << "fonts-dejavu-core is installed";
    ASSERT_NE(QFontInfo(QFont(missing)).family(), missing) << "Qt substitutes it";
    for (const auto& [font, text] : {std::pair{installed, presentQuestion(installed)},
                                     std::pair{missing, missingQuestion(missing)}}) {
        SCOPED_TRACE(font.toStdString());
        FormHarness h;
        startWith(h, "Arial,Tahoma", font.toStdString());
        EXPECT_EQ(h.platform().dialogs().shown(), QStringList{text});
    }
}

// Before any style is loaded, New Settings have the window's font: nothing is asked for it.
// A style without a font name asks nothing and selects nothing.
TEST(FavoriteFonts, NothingIsAskedBeforeAStyleIsLoadedOrForAnEmptyName) {
    FormHarness h;
    h.writeFonts("");
    h.prepare(HiveText());
    FormMain& form = h.start();
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty());
    EXPECT_EQ(form.fontFrame()->CmbFont()->count(), 0);
    EXPECT_EQ(shownFont(form.fontFrame()->CmbFont()), "Tahoma");

    FormHarness empty;
    FormMain& second = startWith(empty, "Arial,Tahoma", "");
    EXPECT_TRUE(empty.platform().dialogs().shown().isEmpty());
    EXPECT_EQ(second.fontFrame()->CmbFont()->currentIndex(), -1);
    EXPECT_EQ(shownFont(second.fontFrame()->CmbFont()), "");
    EXPECT_EQ(second.NewSettings().fontName, "");
}

// A first start has no fonts.ini: the question comes once, for the loaded style's font.
TEST(FavoriteFonts, AFirstStartAsksOnce) {
    for (const char* font : {"Garamond", "Tahoma"}) {
        SCOPED_TRACE(font);
        FormHarness h;
        std::filesystem::remove(h.fontsIni());
        startWith(h, "", font);
        EXPECT_EQ(h.platform().dialogs().shown(), QStringList{question(font)});
    }
}

// An ordinary INI read keeps 255 characters; the list is read whole, so a write after Yes
// keeps every name.
TEST(FavoriteFonts, AListLongerThan255CharactersSurvivesAnAddition) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i)
        names.push_back("Favorite Font " + std::to_string(10 + i));
    const std::string list = fontsini::joinList(names);
    ASSERT_GT(list.size(), 255u);

    // Yes to the question for the loaded style's font.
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
    // Asked for the loaded style's font, then told of the failure.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0], question("Tahoma"));
    EXPECT_TRUE(shown[1].startsWith("The fonts list could not be saved to "))
        << shown[1].toStdString();
    EXPECT_EQ(form.fontFrame()->CmbFont()->count(), 0);
    EXPECT_EQ(shownFont(form.fontFrame()->CmbFont()), "Tahoma");
}

TEST(FavoriteFonts, EachShowsInAFontOfItsKindAlsoWhereItIsNotInstalled) {
    // Under Wine the Windows fonts that styles name are missing: each must still show as
    // a sans, serif or fixed-pitch font, not as whichever font the system lists first.
    enum class Kind { Sans, Serif, Fixed };
    const struct {
        const char* font;
        Kind kind;
    } cases[] = {{"Arial", Kind::Sans},       {"Verdana", Kind::Sans},
                 {"Tahoma", Kind::Sans},      {"Times New Roman", Kind::Serif},
                 {"Courier New", Kind::Fixed}};
    FormHarness h;
    FormMain& form = startWith(h, "Arial,Courier New,Tahoma,Times New Roman,Verdana", "Arial");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.font);
        WindowStyle style = form.NewSettings();
        style.fontName = c.font;
        form.setNewSettings(style);
        const QFontInfo shown(form.previewFrame()->LblPreview(PreviewFrame::kNew)->font());
        EXPECT_EQ(shown.fixedPitch(), c.kind == Kind::Fixed) << shown.family().toStdString();
        EXPECT_EQ(shown.family().contains("Serif"), c.kind == Kind::Serif)
            << shown.family().toStdString();
        EXPECT_FALSE(shown.family().contains("Math")) << shown.family().toStdString();
    }
}

}  // namespace
}  // namespace tintora::test
