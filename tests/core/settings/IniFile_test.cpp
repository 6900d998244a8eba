/*
 * Tests IniFile's in-memory parser and editor, its static load and write, and the textcodec
 * helpers they use. An edit must leave every byte outside the changed line unchanged and give new
 * lines the file's first line ending. It must also keep the encoding shown by a byte-order mark
 * and match section and key names case-insensitively, whether given as the file's bytes or as
 * UTF-8. Each test builds an IniFile from bytes, calls setValue, removeKey or removeSection (or
 * the static write on a temp file), and compares bytes(), entries() and value().
 */
#include "core/settings/IniFile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/platform/FileIdentity.h"
#include "core/settings/TextCodec.h"
#include "support/TestSupport.h"
#include "support/Utf16Le.h"

namespace tintora {
namespace {

using test::utf16le;

// before and after are whole-file bytes, and section and key match case-insensitively, so "a"
// finds [A] and "X" finds x.
struct EditCase {
    const char* name;
    std::string before;
    std::string section;
    std::optional<std::string> key;    // nullopt: remove the section
    std::optional<std::string> value;  // nullopt: remove the key
    std::string after;
};

// Files edited by hand: every byte outside the one changed line stays, and new lines use
// the file's own line ending.
TEST(IniFile, EditsAreSurgical) {
    // In the two mark cases, a key whose bytes would read as a byte-order mark at the file start
    // gets a line put before it. The resulting bytes then still read as unmarked.
    const EditCase cases[] = {
        {"LF file, new key", "[A]\nx=1\n", "A", "y", "2", "[A]\nx=1\ny=2\n"},
        {"CR file, new section", "[A]\rx=1\r", "B", "y", "2", "[A]\rx=1\r[B]\ry=2\r"},
        {"mixed: the first line end wins", "[A]\nx=1\r\n", "A", "y", "2", "[A]\nx=1\r\ny=2\n"},
        {"indent and blanks around '=' stay", "[A]\n\t x  =  old  \n", "A", "X", "new",
         "[A]\n\t x  =  new\n"},
        {"empty value with blanks after '='", "[A]\nx=   \n", "A", "x", "v", "[A]\nx=v\n"},
        {"bare line gets its value", "[A]\n  x  \n", "A", "X", "1", "[A]\n  x=1\n"},
        {"last line without an end keeps none", "[A]\nx=1", "A", "x", "2", "[A]\nx=2"},
        {"new section after trailing blank lines", "[A]\nx=1\n\n", "B", "y", "2",
         "[A]\nx=1\n\n[B]\ny=2\n"},
        {"header with junk keeps it", "[A] ; mine\nx=1\n", "a", "y", "2", "[A] ; mine\nx=1\ny=2\n"},
        {"new key in the unnamed part", "top=1\n\n[A]\nx=1\n", "", "k", "v",
         "top=1\nk=v\n\n[A]\nx=1\n"},
        {"only blank lines", "\n\n", "A", "x", "1", "\n\n[A]\nx=1\n"},
        {"a first line that would read as a byte-order mark", "", "", "\xFF\xFEk", "1",
         "\r\n\xFF\xFEk=1\r\n"},
        {"a first line that would read as a UTF-8 mark", "\n[A]\n", "", "\xEF\xBB\xBFk", "1",
         "\n\xEF\xBB\xBFk=1\n\n[A]\n"},
        {"remove a key keeps the rest", "[A]\n x = 1 \ny=2\n", "A", "X", std::nullopt,
         "[A]\ny=2\n"},
        {"remove the last line without an end", "[A]\ny=2\nx=1", "A", "x", std::nullopt,
         "[A]\ny=2\n"},
        {"remove a section with its blank lines", "[A]\nx=1\n\n[B]\ny=2\n", "a", std::nullopt,
         std::nullopt, "[B]\ny=2\n"},
        {"remove the unnamed part", "top=1\n[A]\nx=1\n", "", std::nullopt, std::nullopt,
         "[A]\nx=1\n"},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(c.before);
        bool changed = false;
        if (!c.key)
            changed = ini.removeSection(c.section);
        else if (!c.value)
            changed = ini.removeKey(c.section, *c.key);
        else
            changed = ini.setValue(c.section, *c.key, *c.value);
        EXPECT_TRUE(changed);
        EXPECT_EQ(ini.bytes(), c.after);
        // Re-parsing the edited bytes must detect the same encoding as the original, which is what
        // the prepended line in the mark cases protects.
        EXPECT_EQ(IniFile(ini.bytes()).encoding(), IniFile(c.before).encoding());
    }
}

TEST(IniFile, KnowsItsSectionsWithOrWithoutKeys) {
    // [Empty] holds only a comment, and top=1 lies before any header.
    const IniFile ini("top=1\r\n[Keys]\r\na=1\r\n[Empty]\r\n; note\r\n");
    EXPECT_TRUE(ini.hasSection("Keys"));
    EXPECT_TRUE(ini.hasSection("KEYS"));
    EXPECT_TRUE(ini.hasSection("empty"));
    EXPECT_FALSE(ini.hasSection("top"));
    EXPECT_FALSE(ini.hasSection("Missing"));
    // Without a header, "a=1" is a key and not a section.
    EXPECT_FALSE(ini.hasSection("")) << "the lines before the first header are no section";
    EXPECT_FALSE(IniFile("a=1\r\n").hasSection("a"));
}

TEST(IniFile, NothingToDoChangesNothing) {
    const std::string before = "[A]\n  x = 1 \n";
    IniFile ini(before);
    // The names differ only in case and the value matches the trimmed " 1 ", so there is nothing
    // to change. Leading blanks in " 1" also drop when read, so 500 is false too.
    EXPECT_FALSE(ini.setValue("a", "X", "1"));
    EXPECT_FALSE(ini.setValue("A", "x", " 1"));
    EXPECT_FALSE(ini.removeKey("A", "y"));
    EXPECT_FALSE(ini.removeKey("B", "x"));
    EXPECT_FALSE(ini.removeSection("B"));
    // The file starts with a header, so the unnamed part has no lines to remove.
    EXPECT_FALSE(ini.removeSection(""));
    EXPECT_EQ(ini.bytes(), before);
}

TEST(IniFile, AValueStoredInQuotesIsTheSameValueAndIsNotRewritten) {
    // Double and single quotes around a value both read as the bare value. Writing that same value
    // must therefore keep the bytes, and fileIdentity shows the file was not replaced either.
    for (const std::string before : {"[A]\r\nName=\"x\"\r\n", "[A]\r\nName='x'\r\n"}) {
        SCOPED_TRACE(before);
        test::TempDir dir;
        test::writeFile(dir / "tint.ini", before);
        const auto identity = fileIdentity(dir / "tint.ini");
        EXPECT_TRUE(IniFile::write(dir / "tint.ini", "A", "Name", "x"));
        EXPECT_EQ(test::readFile(dir / "tint.ini"), before);
        EXPECT_EQ(fileIdentity(dir / "tint.ini"), identity) << "the file was replaced";
    }
    // A value that reads differently is written, as given.
    IniFile ini("[A]\r\nName=\"x\"\r\n");
    EXPECT_TRUE(ini.setValue("A", "Name", "y"));
    // A new value is written bare, and the old quotes are dropped.
    EXPECT_EQ(ini.bytes(), "[A]\r\nName=y\r\n");
}

struct EncodingCase {
    const char* name;
    std::string before;
    std::string value;  // written to [A] y
    IniFile::Encoding encoding;
    std::string after;
    std::string readBack;  // value("A", "x")
};

TEST(IniFile, MarkedFilesKeepTheirEncoding) {
    // A code point above U+FFFF, so in UTF-16LE it is a surrogate pair.
    const std::string snowmanPair = utf16le(u"\U0001F600");
    // The readBack of the second case shows the pair turned into one UTF-8 sequence while the lone
    // units on z's line stay untouched. In the third case the odd last byte stays at the end,
    // after the appended line.
    const EncodingCase cases[] = {
        {"UTF-8 mark: a Windows-1252 value is stored as UTF-8",
         "\xEF\xBB\xBF[A]\r\nx=caf\xC3\xA9\r\n", "caf\xE9", IniFile::Encoding::Utf8,
         "\xEF\xBB\xBF[A]\r\nx=caf\xC3\xA9\r\ny=caf\xC3\xA9\r\n", "caf\xC3\xA9"},
        {"UTF-16LE with a pair and lone surrogates kept byte for byte",
         "\xFF\xFE" + utf16le(u"[A]\r\nx=\u00E9") + snowmanPair + utf16le(u"\r\nz=") +
             std::string("\x00\xD8", 2) + utf16le(u"\r\n") + std::string("\x00\xDC", 2),
         "\xE2\x82\xAC", IniFile::Encoding::Utf16Le,
         "\xFF\xFE" + utf16le(u"[A]\r\nx=\u00E9") + snowmanPair + utf16le(u"\r\nz=") +
             std::string("\x00\xD8", 2) + utf16le(u"\r\n") + std::string("\x00\xDC", 2) +
             utf16le(u"\r\ny=\u20AC\r\n"),
         "\xC3\xA9\xF0\x9F\x98\x80"},
        {"UTF-16LE with an odd last byte", "\xFF\xFE" + utf16le(u"[A]\r\nx=1\r\n") + "!", "2",
         IniFile::Encoding::Utf16Le, "\xFF\xFE" + utf16le(u"[A]\r\nx=1\r\ny=2\r\n") + "!", "1"},
    };
    for (const EncodingCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(c.before);
        EXPECT_EQ(ini.encoding(), c.encoding);
        EXPECT_EQ(IniFile(c.before).bytes(), c.before) << "a round trip changes nothing";
        EXPECT_EQ(ini.value("A", "x"), c.readBack);
        EXPECT_TRUE(ini.setValue("A", "y", c.value));
        EXPECT_EQ(ini.bytes(), c.after);
    }
}

struct NameCase {
    const char* name;
    std::string before;
    std::string section, key;  // as a caller gives them
};

// Names are found whether given as the file's own bytes (as entries() returns them) or as
// the same text in UTF-8; a write replaces the line rather than adding a second one.
TEST(IniFile, NamesThatAreNotUtf8AreFoundAgain) {
    // A surrogate unit with no partner. The caller names the key with it in the three-byte form
    // shown in the case.
    const std::string loneSurrogate("\x00\xD8", 2);
    const NameCase cases[] = {
        {"UTF-8 mark, Windows-1252 names given as they are",
         "\xEF\xBB\xBF[Gr\xFC\xDF]\r\nSch\xF6n=1\r\n", "Gr\xFC\xDF", "Sch\xF6n"},
        {"UTF-8 mark, Windows-1252 names given in UTF-8",
         "\xEF\xBB\xBF[Gr\xFC\xDF]\r\nSch\xF6n=1\r\n", "Gr\xC3\xBC\xC3\x9F", "Sch\xC3\xB6n"},
        {"UTF-16LE, a lone surrogate in the key",
         "\xFF\xFE" + utf16le(u"[A]\r\nk") + loneSurrogate + utf16le(u"=1\r\n"), "A",
         "k\xED\xA0\x80"},
        {"UTF-16LE, a name given in Windows-1252", "\xFF\xFE" + utf16le(u"[A]\r\nk\u00E9=1\r\n"),
         "a", "K\xE9"},
        {"no mark, Windows-1252 names given in UTF-8", "[Gr\xFC\xDF]\r\nSch\xF6n=1\r\n",
         "Gr\xC3\xBC\xC3\x9F", "Sch\xC3\xB6n"},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile ini(c.before);
        EXPECT_EQ(ini.value(c.section, c.key), "1");
        // Every name entries() returns must be found again by value(), whatever byte form it has.
        for (const IniFile::Entry& e : ini.entries())
            EXPECT_EQ(ini.value(e.section, e.key), "1") << "a name from entries() is not found";
        EXPECT_TRUE(ini.setValue(c.section, c.key, "2"));
        EXPECT_EQ(ini.value(c.section, c.key), "2");
        // setValue must overwrite the matched line, so the file still has one entry.
        EXPECT_EQ(ini.entries().size(), 1u) << "a second line was added";

        test::TempDir dir;
        test::writeFile(dir / "f.ini", c.before);
        EXPECT_TRUE(IniFile::write(dir / "f.ini", c.section, c.key, "3"));
        EXPECT_EQ(IniFile::load(dir / "f.ini").value(c.section, c.key), "3");
        EXPECT_EQ(IniFile::load(dir / "f.ini").entries().size(), 1u);
    }
}

// The write changes the target's content and leaves tint.ini a symbolic link.
TEST(IniFile, WriteThroughAFileLinkReplacesTheTarget) {
    test::TempDir dir;
    const auto target = dir / "real.ini";
    const auto link = dir / "tint.ini";
    test::writeFile(target, "[A]\nx=1\n");
    std::error_code ec;
    std::filesystem::create_symlink(target, link, ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(IniFile::write(link, "A", "x", "2"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::readFile(target), "[A]\nx=2\n");
}

// The link points at a file that does not exist, and removing a key there is a success with
// nothing to do. No real.ini is created.
TEST(IniFile, AWriteThatChangesNothingThroughALinkToNoFileKeepsTheLinkAndMakesNoFile) {
    test::TempDir dir;
    const auto link = dir / "tint.ini";
    std::error_code ec;
    std::filesystem::create_symlink("real.ini", link, ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_TRUE(IniFile::write(link, "A", "x", std::nullopt));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::folderContents(dir.path()), std::vector<std::string>{"tint.ini"});
}

TEST(TextCodec, ValidatesConvertsAndCutsWholeCharacters) {
    using namespace textcodec;
    EXPECT_TRUE(isValidUtf8("plain"));
    EXPECT_TRUE(isValidUtf8("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"));
    // Each of these byte strings breaks a UTF-8 rule, so each must fail validation.
    for (const char* bad :
         {"\xE9", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80"})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;

    EXPECT_EQ(windows1252ToUtf8("\x80\x81\x9F\xA0\xE9\xFF"),
              "\xE2\x82\xAC\xC2\x81\xC5\xB8\xC2\xA0\xC3\xA9\xC3\xBF");
    EXPECT_EQ(toUtf8("caf\xC3\xA9"), "caf\xC3\xA9");
    // toUtf8 leaves valid UTF-8 as it is and reads anything else as Windows-1252.
    EXPECT_EQ(toUtf8("caf\xE9"), "caf\xC3\xA9");

    EXPECT_EQ(characterCount("a\xC3\xA9\xE2\x82\xAC"), 3u);
    // A byte that is not valid UTF-8 counts as one character. firstCharacters cuts only between
    // whole characters and returns everything when asked for more than there are.
    EXPECT_EQ(characterCount("a\xE9\xE9"), 3u);
    EXPECT_EQ(firstCharacters("a\xC3\xA9\xE2\x82\xAC", 2), "a\xC3\xA9");
    EXPECT_EQ(firstCharacters("a\xE9\xE9", 2), "a\xE9");
    EXPECT_EQ(firstCharacters("ab", 5), "ab");

    const std::string odd = utf16le(u"x\U0001F600") + std::string("\x00\xDC\x3D\xD8", 4);
    // Converting to UTF-8 and back must keep the pair and both lone surrogates byte for byte.
    EXPECT_EQ(utf8ToUtf16Le(utf16LeToUtf8(odd)), odd);
}

}  // namespace
}  // namespace tintora
