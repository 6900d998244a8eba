/*
 * Tests the INI helpers ReadIni, WriteIni, FirstListItem, ReplaceText and RandomNumber, each
 * against a table of cases. Each file case runs in a fresh TempDir under a SCOPED_TRACE naming it,
 * so one failure names its case and cannot leak a file into the next. The only shared state is the
 * global before-replace hook, which one test sets and must clear before its counter leaves scope.
 */
#include "core/settings/Misc.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>

#include "core/platform/AtomicFile.h"
#include "support/TestSupport.h"
#include "support/Utf16Le.h"

namespace tintora {
namespace {

using test::utf16le;

// Builds long values by concatenation; zero or negative counts give an empty string.
std::string repeat(const std::string& piece, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += piece;
    return s;
}

// A nullopt file means no file is written at all, which differs from an empty string, which writes
// an empty file.
struct ReadCase {
    const char* name;
    std::optional<std::string> file;  // nullopt: no file
    std::string defaultValue;
    std::string expected;
};

// The limit is 255 characters. For example, 30 copies of "0123456789" keep 25 copies plus "01234".
// 255 copies of é keep 510 bytes. 'a' plus 254 euro signs keeps 255 characters without splitting a
// three-byte sequence. Bytes E9 and 80, read as Windows-1252, become é and the euro sign in UTF-8.
TEST(ReadIni, GivesUtf8TextOfAtMost255Characters) {
    const std::string e = "\xC3\xA9";  // é in UTF-8
    const ReadCase cases[] = {
        {"plain", "[General]\r\nKey=hello\r\n", "d", "hello"},
        {"300 characters: the first 255", "[General]\r\nKey=" + repeat("0123456789", 30) + "\r\n",
         "d", repeat("0123456789", 25) + "01234"},
        {"present but empty beats the default", "[General]\r\nKey=\r\n", "d", ""},
        {"missing file", std::nullopt, "d", "d"},
        {"empty file reads like a missing one", "", "d", "d"},
        {"missing key", "[General]\r\nOther=1\r\n", "d", "d"},
        {"long default is cut too", std::nullopt, repeat("x", 300), repeat("x", 255)},
        {"Windows-1252 text becomes UTF-8", "[General]\r\nKey=caf\xE9 \x80\r\n", "d",
         "caf" + e + " \xE2\x82\xAC"},
        {"UTF-8 text stays", "[General]\r\nKey=caf" + e + "\r\n", "d", "caf" + e},
        {"UTF-8 mark", "\xEF\xBB\xBF[General]\r\nKey=caf" + e + "\r\n", "d", "caf" + e},
        {"limit counts characters, not bytes", "[General]\r\nKey=" + repeat(e, 300) + "\r\n", "d",
         repeat(e, 255)},
        {"a sequence is never cut", "[General]\r\nKey=a" + repeat("\xE2\x82\xAC", 300) + "\r\n",
         "d", "a" + repeat("\xE2\x82\xAC", 254)},
        {"Windows-1252 limit", "[General]\r\nKey=" + repeat("\xE9", 300) + "\r\n", "d",
         repeat(e, 255)},
        {"UTF-16LE file", "\xFF\xFE" + utf16le(u"[General]\r\nKey=\u00E9\u20AC\r\n"), "d",
         e + "\xE2\x82\xAC"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "tint.ini";
        if (c.file)
            test::writeFile(file, *c.file);
        EXPECT_EQ(ReadIni(file, "General", "Key", c.defaultValue), c.expected);
        // Reading must not create a missing file, not even an empty one.
        EXPECT_EQ(std::filesystem::exists(file), c.file.has_value()) << "a read created a file";
    }
}

// 2147483648 does not fit a 32-bit int, so this checks that the long long default keeps all its
// digits.
TEST(ReadIni, NumericDefaultsComeBackAsTheirDigits) {
    test::TempDir dir;
    for (long long value : {0LL, 1LL, -1LL, 160LL, 2147483648LL})
        EXPECT_EQ(ReadIni(dir / "missing.ini", "General", "Key", value), std::to_string(value));
}

// An empty before means no file is written. The lambdas capture nothing, so they convert to this
// plain function pointer.
struct WriteCase {
    const char* name;
    std::string before;
    FileResult (*write)(const std::filesystem::path&);
    std::string after;
};

// Doubles are written without an exponent and without a trailing ".0", so 1e20 gives 21 digits and
// -0.0 gives 0. A rewritten line keeps its indentation and " = " but loses trailing blanks. A new
// key goes after the section's last key, before its blank lines. LF line ends and other
// Windows-1252 lines are kept byte for byte.
TEST(WriteIni, WritesTextFormsAndChangesOnlyItsLine) {
    const WriteCase cases[] = {
        {"new file", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "General", "Name", "hello"); },
         "[General]\r\nName=hello\r\n"},
        {"int", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "General", "Left", -1); },
         "[General]\r\nLeft=-1\r\n"},
        {"long long", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "General", "N", 160LL); },
         "[General]\r\nN=160\r\n"},
        {"half point", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "Preset", "Size", 8.5); },
         "[Preset]\r\nSize=8.5\r\n"},
        {"double, no exponent", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "P", "A", 1234.5); },
         "[P]\r\nA=1234.5\r\n"},
        {"whole double", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "P", "A", 20.0); },
         "[P]\r\nA=20\r\n"},
        {"large double", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "P", "A", 1e20); },
         "[P]\r\nA=100000000000000000000\r\n"},
        {"small double", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "P", "A", -0.0001); },
         "[P]\r\nA=-0.0001\r\n"},
        {"negative zero", "",
         [](const std::filesystem::path& f) { return WriteIni(f, "P", "A", -0.0); },
         "[P]\r\nA=0\r\n"},
        {"UTF-8 into an old Windows-1252 file", "[Fonts]\nA=caf\xE9\nB=x\n",
         [](const std::filesystem::path& f) {
             // The lower-case names still match [Fonts] and B, and the file keeps its own spelling
             // of both.
             return WriteIni(f, "fonts", "b", "\xC3\xA9t\xC3\xA9");
         },
         "[Fonts]\nA=caf\xE9\nB=\xC3\xA9t\xC3\xA9\n"},
        {"hand-edited file keeps its form", "; mine\n[General]\n  Top = 10  \n\n[Other]\nX=1",
         [](const std::filesystem::path& f) { return WriteIni(f, "General", "Top", 20); },
         "; mine\n[General]\n  Top = 20\n\n[Other]\nX=1"},
        {"new key before the blank lines", "[General]\nTop=10\n\n\n[Other]\nX=1\n",
         [](const std::filesystem::path& f) { return WriteIni(f, "General", "Left", 5); },
         "[General]\nTop=10\nLeft=5\n\n\n[Other]\nX=1\n"},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "tint.ini";
        if (!c.before.empty())
            test::writeFile(file, c.before);
        EXPECT_TRUE(c.write(file));
        EXPECT_EQ(test::readFile(file), c.after);
    }
}

// Every refused write must give Kind::Refused with a reason and leave the file byte for byte as it
// was.
TEST(WriteIni, RefusesWhatItCannotStoreAndChangesNothing) {
    struct Refused {
        const char* name;
        std::string section, key, value;
    };
    // A line break or '=' would change how the stored line splits on reading, and "[Evil]" shows a
    // value that would add a section.
    const Refused cases[] = {
        {"line break in the value", "General", "Name", "a\r\n[Evil]\r\nx=1"},
        {"lone LF in the value", "General", "Name", "a\nb"},
        {"line break in the key", "General", "Na\nme", "v"},
        {"line break in the section", "Gen\reral", "Name", "v"},
        {"'=' in the key", "General", "a=b", "v"},
        {"key that makes a header", "General", "[x", "y]"},
        // Such a line is a header as soon as a later write puts a ']' in its value.
        {"key beginning with '['", "General", "[x", "y"},
        {"key beginning with '[' after blanks", "General", " \t[x", "y"},
        {"']' in the section", "Gen]eral", "Name", "v"},
        {"']' ending the section", "General]", "Name", "v"},
    };
    const std::string before = "[General]\r\nName=old\r\n";
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "tint.ini";
        test::writeFile(file, before);
        const FileResult written = WriteIni(file, c.section, c.key, c.value);
        EXPECT_EQ(written.kind, FileResult::Kind::Refused);
        EXPECT_NE(written.why, "") << "no reason given";
        EXPECT_EQ(test::readFile(file), before);
    }
    // A fresh folder shows that an infinite value is refused before any file is created.
    test::TempDir dir;
    const FileResult infinite =
        WriteIni(dir / "tint.ini", "P", "A", std::numeric_limits<double>::infinity());
    EXPECT_EQ(infinite.kind, FileResult::Kind::Refused);
    EXPECT_NE(infinite.why, "");
    EXPECT_FALSE(std::filesystem::exists(dir / "tint.ini"));
}

// With the parent folder missing, the write fails and creates neither the folder nor any temp or
// lock file.
TEST(WriteIni, MissingFolderFailsAndCreatesNothing) {
    test::TempDir dir;
    const auto folder = dir / "Presets";
    EXPECT_FALSE(WriteIni(folder / "Blue.ini", "Preset", "Back Color", 0));
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// "general"/"TOP" match the stored names case-insensitively, and "  10" matches the stored " 10 "
// value, so neither write replaces the file. Only 11 triggers a replace, which keeps the blanks
// before the value but drops the trailing one.
TEST(WriteIni, SameValueWritesNothing) {
    test::TempDir dir;
    const auto file = dir / "tint.ini";
    const std::string before = "[General]\n  Top =  10 \n";
    test::writeFile(file, before);
    int replaces = 0;
    // The hook is global and captures replaces by reference, so it is reset before replaces goes
    // out of scope.
    setBeforeReplaceHook([&](const std::filesystem::path&) { ++replaces; });
    EXPECT_TRUE(WriteIni(file, "general", "TOP", 10));
    EXPECT_TRUE(WriteIni(file, "General", "Top", "  10"));
    EXPECT_EQ(replaces, 0);
    EXPECT_TRUE(WriteIni(file, "General", "Top", 11));
    EXPECT_EQ(replaces, 1);
    setBeforeReplaceHook(nullptr);
    EXPECT_EQ(test::readFile(file), "[General]\n  Top =  11\n");
}

// One file is reused, so each write replaces the last value. Commas, '=', ';', '#', quotes, UTF-8
// and the empty string all read back untouched.
TEST(WriteIni, ValuesReadBackAsWritten) {
    test::TempDir dir;
    const auto file = dir / "fonts.ini";
    const std::string values[] = {
        "Arial,Tahoma,Courier New", "", "x=y;z #w", "\xE2\x82\xAC uro", "-1", "'single'x",
    };
    for (const std::string& v : values) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(WriteIni(file, "Fonts", "Fonts_List", v));
        EXPECT_EQ(ReadIni(file, "Fonts", "Fonts_List", "default"), v);
    }
}

// Text without a comma comes back whole, and a leading comma gives the empty string.
TEST(FirstListItem, StopsAtTheFirstComma) {
    const std::pair<std::string, std::string> cases[] = {
        {",", ""},          {"", ""},
        {"Arial", "Arial"}, {"Arial,Tahoma", "Arial"},
        {",Arial", ""},     {"Courier New, Arial", "Courier New"},
        {"a,b,c", "a"},
    };
    for (const auto& [text, first] : cases)
        EXPECT_EQ(FirstListItem(text), first) << text;
}

// Scanning resumes after each match in the original text. For example, in "aab" the match "ab" at
// index 1 gives "a"+"b" = "ab", which is not rescanned. In "aaa", "aa" matches at 0 and the last
// 'a' stays, giving "ba". Every colon is replaced, so "C:" turns into "CD:\Tools".
TEST(ReplaceText, ScansOnceLeftToRightWithoutRescanningReplacements) {
    struct Case {
        std::string text, search, replacement, expected;
    };
    const Case cases[] = {
        {"$app [$u]", "$u", "Bob $u", "$app [Bob $u]"},
        {"$app [$u]", "$app", "Tintora", "Tintora [$u]"},
        {"aaa", "aa", "b", "ba"},
        {"aab", "ab", "b", "ab"},  // the new "ab" starts before the replacement
        {"abab", "ab", "", ""},
        {"aaaa", "a", "aa", "aaaaaaaa"},
        {":\\Presets\\", ":", "D:\\Tools", "D:\\Tools\\Presets\\"},
        {"C:\\Presets\\", ":", "D:\\Tools", "CD:\\Tools\\Presets\\"},
        {"ABC", "b", "x", "ABC"},  // letter case matters
        {"abc", "abc", "abc", "abc"},
        {"", "x", "y", ""},
        {"abc", "", "x", "abc"},  // an empty search replaces nothing
        {"abc", "c", "", "ab"},
        {"abcd", "abcde", "x", "abcd"},
        {"caf\xC3\xA9 caf\xC3\xA9", "\xC3\xA9", "e", "cafe cafe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.search + " / " + c.replacement);
        EXPECT_EQ(ReplaceText(c.text, c.search, c.replacement), c.expected);
    }
}

// The first argument is the upper bound and the second the lower. When high < low the result is
// low, as (9, 10) giving 10 shows.
TEST(RandomNumber, StaysInRangeAndReachesEveryValue) {
    for (std::int32_t v : {INT_MIN, -5, 0, 7, INT_MAX})
        EXPECT_EQ(RandomNumber(v, v), v);
    EXPECT_EQ(RandomNumber(-1, 0), 0);  // an empty range gives low
    EXPECT_EQ(RandomNumber(9, 10), 10);

    std::set<std::int32_t> seen;
    // 100000 tries bound the loop, which stops as soon as all six values have appeared.
    for (int i = 0; i < 100000 && seen.size() < 6; ++i) {
        const std::int32_t r = RandomNumber(6, 1);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 6);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 6u);

    for (int i = 0; i < 1000; ++i) {
        // The span from INT_MIN to INT_MAX holds 2^32 values. Only overflow-free completion is
        // checked, since any int32 result lies in range.
        const std::int32_t wide = RandomNumber(INT_MAX, INT_MIN);  // span beyond 32 bits
        (void)wide;
        const std::int32_t negative = RandomNumber(-10, -20);
        ASSERT_GE(negative, -20);
        ASSERT_LE(negative, -10);
    }
}

}  // namespace
}  // namespace tintora
