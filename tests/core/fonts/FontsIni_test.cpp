/*
 * Tests the fonts.ini helpers: a comma list of font names is split and joined, names are put in
 * proper case, compared and sorted without regard to case, and the whole list is read from and
 * written to fonts.ini in a given folder. Writes use a [Fonts] section and a Fonts_List key with
 * CRLF line ends, reads accept other letter case and bare LF, and a refused or failed write gives
 * a reason.
 */
#include "core/fonts/FontsIni.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/TestSupport.h"

namespace tintora {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;
using Names = std::vector<std::string>;

TEST(FontsIni, ListSplitsAtEveryCommaButTheLast) {
    struct Case {
        const char* value;
        Names names;
    };
    // Only one trailing empty entry is dropped, so "Arial," gives one name while "," still gives
    // one empty name; empty entries elsewhere are kept in place.
    const Case cases[] = {
        {"Arial,Tahoma,Verdana", {"Arial", "Tahoma", "Verdana"}},
        {"Arial", {"Arial"}},
        {"", {}},
        {"Arial,,Tahoma", {"Arial", "", "Tahoma"}},
        {",Arial", {"", "Arial"}},
        {"Arial,", {"Arial"}},
        {",", {""}},
        {"MS Sans Serif,Courier New", {"MS Sans Serif", "Courier New"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fontsini::splitList(c.value), c.names);
    }
    EXPECT_EQ(fontsini::joinList({"Arial", "Garamond", "Tahoma"}), "Arial,Garamond,Tahoma");
    EXPECT_EQ(fontsini::joinList({"Arial"}), "Arial");
    EXPECT_EQ(fontsini::joinList({}), "");
}

TEST(FontsIni, ProperCaseAndCaseBlindMatching) {
    struct Case {
        const char* name;
        const char* proper;
    };
    // Each word starts upper case and the rest goes lower, and only a blank starts a word, so
    // "3d-font x" keeps "font" lower; UTF-8 letters such as É change case like ASCII ones, and a
    // caseless first character such as × still starts the word, so the X after it goes lower.
    const Case cases[] = {
        {"arial", "Arial"},
        {"COURIER NEW", "Courier New"},
        {"MS Sans Serif", "Ms Sans Serif"},
        {"", ""},
        {"  two  blanks", "  Two  Blanks"},
        {"3d-font x", "3d-font X"},
        {"\xC3\xA9"
         "COLE \xC3\x89"
         "T\xC3\x89",
         "\xC3\x89"
         "cole \xC3\x89t\xC3\xA9"},  // École Été
        {"\xC3\x97"
         "X",
         "\xC3\x97"
         "x"},  // the multiplication sign has no case
        {"\xE6\x96\x87\xE5\xAD\x97"
         " ab",
         "\xE6\x96\x87\xE5\xAD\x97"
         " Ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fontsini::ProperCase(c.name), c.proper);
        EXPECT_TRUE(fontsini::sameName(c.name, c.proper));
    }
    EXPECT_TRUE(fontsini::sameName("ARIAL", "Arial"));
    EXPECT_FALSE(fontsini::sameName("Arial", "Arial Black"));

    // nameLess orders without regard to case with the empty name first; Arial and arial, equal
    // apart from case, come out with the capital form first.
    Names sorted = {"verdana", "Tahoma", "", "arial", "Arial", "Courier New"};
    std::sort(sorted.begin(), sorted.end(), fontsini::nameLess);
    EXPECT_EQ(sorted, (Names{"", "Arial", "arial", "Courier New", "Tahoma", "verdana"}));
}

TEST(FontsIni, ReadsAndWritesTheWholeList) {
    TempDir dir;
    EXPECT_EQ(fontsini::readList(dir.path()), Names{});

    // Longer than the 255 characters an ordinary read keeps: nothing is cut.
    Names many;
    for (int i = 0; i < 40; ++i)
        many.push_back("Font Number " + std::to_string(100 + i));
    // The joined list must pass 255 characters, or this would not show that nothing is cut.
    ASSERT_GT(fontsini::joinList(many).size(), 255u);
    ASSERT_TRUE(fontsini::writeList(dir.path(), many));
    EXPECT_EQ(fontsini::readList(dir.path()), many);
    EXPECT_EQ(readFile(dir / "fonts.ini"),
              "[Fonts]\r\nFonts_List=" + fontsini::joinList(many) + "\r\n");

    // Section and key names are matched without regard to case, and LF line ends are read as well.
    writeFile(dir / "fonts.ini", "[fonts]\nfonts_list=arial,COURIER NEW\n");
    EXPECT_EQ(fontsini::readList(dir.path()), (Names{"arial", "COURIER NEW"}));

    // A name holding a newline cannot sit on the one Fonts_List line, so the write is refused with
    // a reason; a folder that does not exist gives an Io failure.
    const FileResult badName = fontsini::writeList(dir.path(), {"Bad\nName"});
    EXPECT_EQ(badName.kind, FileResult::Kind::Refused);
    EXPECT_FALSE(badName.why.empty());
    const FileResult noFolder = fontsini::writeList(dir / "missing", {"Arial"});
    EXPECT_EQ(noFolder.kind, FileResult::Kind::Io);
    EXPECT_FALSE(noFolder.why.empty());
}

}  // namespace
}  // namespace tintora
