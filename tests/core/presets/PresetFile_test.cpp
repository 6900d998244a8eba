/*
 * Tests the preset file code: writePreset writes a [Preset] section, or updates one in place;
 * readPreset turns each key's text into a value or leaves it missing; presetRefusal decides
 * whether a file is a preset at all. applied and previewed combine a read Preset with the current
 * style, filling gaps and setting the size. Each test works on files in its own temporary folder.
 */
#include "core/presets/PresetFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "core/settings/IniFile.h"
#include "support/TestSupport.h"

namespace tintora::presets {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

WindowStyle sampleStyle() {
    WindowStyle s;
    s.back = static_cast<std::int32_t>(0x8000000F);  // a system color: negative when signed
    s.pen = 0x00FFFFFF;
    s.fontName = "Courier New";
    s.bold = true;
    s.underline = true;
    return s;
}

TEST(WritePreset, WritesEveryKeyInOrderWithItsTextForm) {
    TempDir dir;
    const auto file = dir / "dark blue.ini";
    ASSERT_TRUE(writePreset(file, "Dark Blue", sampleStyle(), "8.5"));
    // Keys come in a fixed order with CRLF line ends. True is written as -1 and false as 0, and
    // the back color as a signed number.
    EXPECT_EQ(readFile(file),
              "[Preset]\r\n"
              "Preset_Name=Dark Blue\r\n"
              "Back_Color=-2147483633\r\n"
              "Pen_Color=16777215\r\n"
              "Font_Name=Courier New\r\n"
              "Font_Size=8.5\r\n"
              "Font_Bold=-1\r\n"
              "Font_Italic=0\r\n"
              "Font_Strikethru=0\r\n"
              "Font_Underline=-1\r\n");
}

TEST(WritePreset, OverwritesInPlaceAndKeepsWhatElseTheFileHolds) {
    TempDir dir;
    const auto file = dir / "dark.ini";
    // Keys spelled in other letter cases are updated under their own spelling, and the comment,
    // the unknown key and the other section stay.
    writeFile(file,
              "; by hand\n[Preset]\npreset_name=dark\nFONT_SIZE=20\nNote=mine\n[Other]\nA=1\n");
    ASSERT_TRUE(writePreset(file, "Dark", sampleStyle(), "12"));
    const IniFile ini(readFile(file));
    EXPECT_EQ(ini.value("Preset", "Preset_Name"), "Dark");
    EXPECT_EQ(ini.value("Preset", "Font_Size"), "12");
    EXPECT_EQ(ini.value("Preset", "Note"), "mine");
    EXPECT_EQ(ini.value("Other", "A"), "1");
    // rfind(..., 0) == 0 checks that the file starts with this text. The values are replaced but
    // the key spellings stay as they were.
    EXPECT_EQ(readFile(file).rfind("; by hand\n[Preset]\npreset_name=Dark\nFONT_SIZE=12\n", 0), 0u);
}

TEST(WritePreset, WhatCannotBeWrittenFailsWithAReasonAndLeavesNothing) {
    TempDir dir;
    std::filesystem::create_directory(dir / "folder.ini");
    WindowStyle lineBreak = sampleStyle();
    // A newline would turn the font name into a second key line, so writing is refused.
    lineBreak.fontName = "Arial\nFont_Bold=0";
    struct Case {
        const char* name;
        std::filesystem::path file;
        WindowStyle style;
        FileResult::Kind kind;
    } const cases[] = {
        {"missing folder", dir / "missing" / "x.ini", sampleStyle(), FileResult::Kind::Io},
        {"a folder in the way", dir / "folder.ini", sampleStyle(), FileResult::Kind::Refused},
        {"a value that is no single line", dir / "x.ini", lineBreak, FileResult::Kind::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileResult written = writePreset(c.file, "X", c.style, "8");
        EXPECT_EQ(written.kind, c.kind);
        EXPECT_FALSE(written.why.empty());
    }
    // A failed write creates neither the missing folder nor the file, and it puts nothing into the
    // folder in the way.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
    EXPECT_FALSE(std::filesystem::exists(dir / "x.ini"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.ini"));
}

// One key's stored text and what it reads as; other keys missing.
struct ReadCase {
    const char* key;
    const char* text;
    Preset expected;
};

// A captureless lambda converts to this function pointer. It changes one field of a default Preset
// to give the expected value.
Preset with(void (*set)(Preset&)) {
    Preset p;
    set(p);
    return p;
}

TEST(ReadPreset, ConvertsEachKeyOrTreatsItAsMissing) {
    // Numbers have their blanks trimmed and are rounded half to even: 12.5 gives 12 and 13.5 gives
    // 14. Text that is not a number, an empty value, a color beyond the signed 32-bit range, a
    // blank font name or a size of 1e300 is left missing. Effects take True or true in any case,
    // or any number, where only zero is false, so 0.5 is true. Other words such as "yes" are left
    // missing.
    const ReadCase cases[] = {
        {"Back_Color", "16777215", with([](Preset& p) { p.back = 16777215; })},
        {"Back_Color", " -2147483633 ", with([](Preset& p) { p.back = -2147483633; })},
        {"Back_Color", "12.5", with([](Preset& p) { p.back = 12; })},
        {"Pen_Color", "13.5", with([](Preset& p) { p.pen = 14; })},
        {"Pen_Color", "2147483648", Preset{}},
        {"Pen_Color", "blue", Preset{}},
        {"Pen_Color", "", Preset{}},
        {"Font_Name", "Verdana", with([](Preset& p) { p.fontName = "Verdana"; })},
        {"Font_Name", "  ", Preset{}},
        {"Font_Size", "12.5", with([](Preset& p) { p.fontSize = 12.5; })},
        {"Font_Size", "big", Preset{}},
        {"Font_Size", "1e300", Preset{}},
        {"Font_Bold", "True", with([](Preset& p) { p.effects[0] = true; })},
        {"Font_Italic", "true", with([](Preset& p) { p.effects[1] = true; })},
        {"Font_Strikethru", "1", with([](Preset& p) { p.effects[2] = true; })},
        {"Font_Underline", "-1", with([](Preset& p) { p.effects[3] = true; })},
        {"Font_Bold", "False", with([](Preset& p) { p.effects[0] = false; })},
        {"Font_Bold", "0", with([](Preset& p) { p.effects[0] = false; })},
        {"Font_Bold", "0.5", with([](Preset& p) { p.effects[0] = true; })},
        {"Font_Bold", "yes", Preset{}},
    };
    TempDir dir;
    const auto file = dir / "p.ini";
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        // The file is rewritten for each case, so it holds only that case's key.
        writeFile(file, std::string("[Preset]\r\n") + c.key + "=" + c.text + "\r\n");
        EXPECT_EQ(readPreset(file), c.expected);
    }
    // A file that cannot be read gives an empty Preset.
    EXPECT_EQ(readPreset(dir / "missing.ini"), Preset{});
}

TEST(PresetRefusal, APresetFileIsOneWithAPresetSection) {
    struct Case {
        const char* what;
        std::string text;
        bool preset;
    };
    // The section name must be Preset in any letter case. A section that only starts with it, keys
    // outside any section and empty text are all refused.
    const Case cases[] = {
        {"keys", "[Preset]\r\nPreset_Name=Night\r\n", true},
        {"another letter case", "[PRESET]\nBack_Color=0\n", true},
        {"no keys", "[Preset]\r\n", true},
        {"after another section", "[Notes]\r\nx=1\r\n[Preset]\r\nPen_Color=1\r\n", true},
        {"a password file", "root:x:0:0:root:/root:/bin/bash\n", false},
        {"keys of a preset but no section", "Back_Color=255\r\nPen_Color=0\r\n", false},
        {"another section", "[Preset2]\r\nBack_Color=255\r\n", false},
        {"empty", "", false},
    };
    TempDir dir;
    const auto file = dir / "p.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(file, c.text);
        // The second argument is the name shown in the refusal message.
        const auto refusal = presetRefusal(file, "p.ini");
        if (c.preset)
            EXPECT_FALSE(refusal) << *refusal;
        else
            EXPECT_EQ(refusal, "p.ini is not a preset: it has no [Preset] section.");
    }
}

TEST(PresetRefusal, AMissingFileSaysItCantBeRead) {
    TempDir dir;
    EXPECT_EQ(presetRefusal(dir / "missing.ini", "missing.ini"), "missing.ini can't be read.");
}

TEST(AppliedPreset, RoundsTheSizeHalfToEvenAndFillsInWhatIsMissing) {
    WindowStyle current;
    current.fontName = "Tahoma";
    current.size = 8;
    const std::array<bool, 4> toggles = {true, false, true, false};

    Preset full;
    full.back = 1;
    full.pen = 2;
    full.fontName = "Arial";
    full.fontSize = 12.5;
    full.effects = {false, true, false, true};
    // 12.5 rounds half to even to "12". Values present in the preset replace the current style and
    // the toggles.
    EXPECT_EQ(applied(full, current, toggles),
              (Applied{1, 2, "Arial", "12", {false, true, false, true}}));
    full.fontSize = 13.5;
    EXPECT_EQ(applied(full, current, toggles).sizeText, "14");

    // Nothing stored: black on black, the current font and toggles, one point smaller.
    EXPECT_EQ(applied(Preset{}, current, toggles), (Applied{0, 0, "Tahoma", "7", toggles}));
    current.size = 8.5;  // a loaded half point: the preview draws 7.5
    // 8.5 minus one is 7.5, and rounding half to even gives "8".
    EXPECT_EQ(applied(Preset{}, current, toggles).sizeText, "8");
}

TEST(PreviewedPreset, DrawsAPointSmallerWithOwnDefaultsAndNeverBelowOnePoint) {
    const Look start{0x00FFFFFF, 0, "Tahoma", 8.25, {}};
    Preset full;
    full.back = 0x00112233;
    full.pen = 0x00445566;
    full.fontName = "Verdana";
    full.fontSize = 12;
    full.effects = {true, std::nullopt, true, std::nullopt};
    // Stored size 12 is drawn at 11. Effects left unset come out false.
    EXPECT_EQ(previewed(full, start),
              (Look{0x00112233, 0x00445566, "Verdana", 11, {true, false, true, false}}));

    // Colors left missing become 0 rather than the starting colors. The font comes from the start,
    // and 8.25 comes out as 7.
    EXPECT_EQ(previewed(Preset{}, start), (Look{0, 0, "Tahoma", 7, {}}));
    // Stored sizes of one point or less, zero and negatives included, are drawn at one point.
    for (double stored : {1.0, 0.0, -5.0}) {
        full.fontSize = stored;
        EXPECT_EQ(previewed(full, start).points, 1) << stored;
    }

    // Without a size each preview starts from the last one, down to the floor.
    Look look = start;
    std::vector<double> sizes;
    // Starting from 8.25, each call draws one point less: 7 down to 1, and then 1 again.
    for (int i = 0; i < 8; ++i) {
        look = previewed(Preset{}, look);
        sizes.push_back(look.points);
    }
    EXPECT_EQ(sizes, (std::vector<double>{7, 6, 5, 4, 3, 2, 1, 1}));
}

}  // namespace
}  // namespace tintora::presets
