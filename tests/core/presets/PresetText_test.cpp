/*
 * Tests the one-line text form of a text preset and how it travels to and from an INI preset file.
 * presetLine writes a TextPreset as pipe-separated fields after a tintora-preset:1 tag, ending in
 * an upper-case check. parsePresetLine finds such a line inside larger text and returns a TextRead
 * that holds either the preset or, in why, a sentence saying what is wrong. writeTextPreset and
 * textPreset carry the same preset to a file and back, and textPreset's second argument is the
 * name its refusals use.
 */
#include "core/presets/PresetText.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TestSupport.h"

namespace tintora::presets {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Colors are held as 0x00BBGGRR and written as RRGGBB, so the back color 0x00800000 appears as
// 000080 in the line and as 8388608 in the file; only bold is set, which is written B.
TextPreset darkBlue() {
    return {"Dark Blue", 0x00800000, 0x00FFFFFF, "Tahoma", "10", {true, false, false, false}};
}

TEST(PresetText, LinesThatHoldAPreset) {
    const std::string dark = "tintora-preset:1|Dark Blue|000080|FFFFFF|Tahoma|10|B|2FC57447";
    // Effects run bold, italic, strike, underline, so {false, true, false, true} is written IU;
    // the % and | in the name become %25 and %7C, so they can neither end nor split a field.
    const TextPreset gray{"50% Gray | Mono", 0x00808080, 0,
                          "Courier New",     "12.5",     {false, true, false, true}};
    const std::string grayLine =
        "tintora-preset:1|50%25 Gray %7C Mono|808080|000000|Courier New|12.5|IU|BCC79D8B";
    const TextPreset plain{"Plain", 0x00FFFFFF, 0, "Tahoma", "9", {}};
    // Each case must be found by parsePresetLine even inside other text, such as a post where a
    // quote mark comes before the line and spaces and CRLF come after it; a preset with no effects
    // writes -.
    const struct {
        const char* what;
        std::string text;
        TextPreset preset;
    } cases[] = {
        {"the line itself", dark, darkBlue()},
        {"quoted in a post", "Try mine:\r\n> " + dark + "  \r\nEnjoy", darkBlue()},
        {"a name and font with % and |", grayLine, gray},
        {"no effects", "tintora-preset:1|Plain|FFFFFF|000000|Tahoma|9|-|7A3E0AD8", plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TextRead read = parsePresetLine(c.text);
        ASSERT_TRUE(read.preset) << read.why;
        EXPECT_EQ(*read.preset, c.preset);
    }
    EXPECT_EQ(presetLine(darkBlue()), dark);
    EXPECT_EQ(presetLine(gray), grayLine);
    // A font name holding |, % and a tab, with effects given as 1s, must come back unchanged; the
    // last check shows a written line holds no tab, CR or LF.
    const TextPreset odd{"100% Odd", 0x00123456, 0x00654321, "Font|With%\tTab", "20", {1, 1, 1, 1}};
    const TextRead back = parsePresetLine(presetLine(odd));
    ASSERT_TRUE(back.preset) << back.why;
    EXPECT_EQ(*back.preset, odd);
    EXPECT_EQ(presetLine(odd).find_first_of("\t\r\n"), std::string::npos);
}

// Each why text is compared whole, so any change to a message's wording breaks this test. The
// cases show the rules: the version must be 1, the line needs exactly seven fields after it, and
// the check is compared in upper case only. A name may not be blank or hold a path separator, and
// every % must be followed by two hex digits. Colors are six hex digits, sizes run from 1 to 100
// with a dot as the decimal mark, and effects are B, I, S and U in that order, or a single -.
TEST(PresetText, TextThatIsNoPresetIsRefusedWithWhatIsWrong) {
    const struct {
        const char* text;
        const char* why;
    } cases[] = {
        {"", "It does not hold tintora-preset:, which begins a preset's text."},
        {"#000080 on white, Tahoma 10",
         "It does not hold tintora-preset:, which begins a preset's text."},
        {"tintora-preset:2|Dark Blue|000080|FFFFFF|Tahoma|10|B|622D7420",
         "Its version is \"2\"; this Tintora reads version 1."},
        {"tintora-preset:1|Dark Blue|000080|FFFFFF|Tah",
         "It holds 4 of the 7 fields name|back|pen|font|size|effects|check: it was cut or "
         "changed."},
        {"tintora-preset:1|Dark Blue|000080|FFFFFF|Tahoma|10|B|X|8258BB96",
         "It holds 8 of the 7 fields name|back|pen|font|size|effects|check: it was cut or "
         "changed."},
        {"tintora-preset:1|Dark Blue|000080|FFFFFE|Tahoma|10|B|2FC57447",
         "Its check does not match: the text was changed or cut after it was copied."},
        {"tintora-preset:1|Dark Blue|000080|FFFFFF|Tahoma|10|B|2fc57447",
         "Its check does not match: the text was changed or cut after it was copied."},
        {"tintora-preset:1|../x|000080|FFFFFF|Tahoma|10|B|5A22C33D",
         "\"../x\" cannot be a preset name: it holds a path separator (/ or \\). A preset name "
         "is the name of its file in the presets folder."},
        {"tintora-preset:1|  |000080|FFFFFF|Tahoma|10|B|E6803B89", "It has no name."},
        {"tintora-preset:1|50%ZZ|000080|FFFFFF|Tahoma|10|B|244742E0",
         "Its name holds a % that is not followed by two hex digits."},
        {"tintora-preset:1|Dark|00008G|FFFFFF|Tahoma|10|B|9FB4D62B",
         "Its back color \"00008G\" is not six hex digits RRGGBB."},
        {"tintora-preset:1|Dark|000080|FFF|Tahoma|10|B|04F5AFA1",
         "Its pen color \"FFF\" is not six hex digits RRGGBB."},
        {"tintora-preset:1|Dark|000080|FFFFFF| |10|B|59F672A1", "It has no font name."},
        {"tintora-preset:1|Dark|000080|FFFFFF|Tahoma|12,5|B|3032EAFC",
         "Its size \"12,5\" is not a number of points from 1 to 100."},
        {"tintora-preset:1|Dark|000080|FFFFFF|Tahoma|101|B|AF23090E",
         "Its size \"101\" is not a number of points from 1 to 100."},
        {"tintora-preset:1|Dark|000080|FFFFFF|Tahoma|10|UB|F1C1F481",
         "Its effects \"UB\" are not some of B, I, S and U, in that order, or - for none."},
        {"tintora-preset:1|Dark|000080|FFFFFF|Tahoma|10||EBBF1E1C",
         "Its effects \"\" are not some of B, I, S and U, in that order, or - for none."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const TextRead read = parsePresetLine(c.text);
        EXPECT_FALSE(read.preset);
        EXPECT_EQ(read.why, c.why);
    }
}

// A preset file becomes a line, and the line a file that lists and applies as the first.
TEST(PresetText, FromAFileAndBackToOne) {
    TempDir dir;
    const auto file = dir / "dark blue.ini";
    ASSERT_TRUE(writeTextPreset(file, darkBlue()));
    // The file has CRLF line ends, colors in decimal, and each effect as -1 for on and 0 for off.
    EXPECT_EQ(readFile(file),
              "[Preset]\r\nPreset_Name=Dark Blue\r\nBack_Color=8388608\r\n"
              "Pen_Color=16777215\r\nFont_Name=Tahoma\r\nFont_Size=10\r\nFont_Bold=-1\r\n"
              "Font_Italic=0\r\nFont_Strikethru=0\r\nFont_Underline=0\r\n");
    const TextRead read = textPreset(file, "Dark Blue");
    ASSERT_TRUE(read.preset) << read.why;
    EXPECT_EQ(*read.preset, darkBlue());

    // The refusals name the file by textPreset's second argument, x here. In the missing-value
    // case the refusal names Font_Size, even though the italic, strike and underline keys are also
    // absent.
    const struct {
        const char* what;
        std::string text;
        std::string why;
    } refusals[] = {
        {"not a preset", "hello\n", "x is not a preset: it has no [Preset] section."},
        {"a value missing", "[Preset]\nBack_Color=0\nPen_Color=255\nFont_Name=Arial\nFont_Bold=0\n",
         "x has no usable Font_Size, which its text must hold."},
        {"a system color",
         "[Preset]\nBack_Color=-2147483633\nPen_Color=0\nFont_Name=Arial\nFont_Size=9\n"
         "Font_Bold=0\nFont_Italic=0\nFont_Strikethru=0\nFont_Underline=0\n",
         "x uses a system color, which follows the desktop and has no RRGGBB."},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.what);
        const auto other = dir / (std::string(r.what) + ".ini");
        writeFile(other, r.text);
        const TextRead refused = textPreset(other, "x");
        EXPECT_FALSE(refused.preset);
        EXPECT_EQ(refused.why, r.why);
    }
}

}  // namespace
}  // namespace tintora::presets
