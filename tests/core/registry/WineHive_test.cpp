/*
 * Tests how WineHive reads Wine registry text, finds keys and values, applies setValue edits and
 * writes the text back with serialize. Small helpers split backslash paths into UTF-16 parts,
 * fetch one value or a key's subkey names, and build the RegValue a test expects. Most tests parse
 * a fixture or inline text, may call setValue, then compare serialize(kNow) with the input. That
 * input is either unchanged or altered by exact substring swaps, and the output is often parsed
 * again to check that the values read back. Passing the fixed kNow to every serialize call makes
 * the timestamps of changed sections predictable.
 */
#include "core/registry/WineHive.h"

#include <gtest/gtest.h>

#include "core/platform/Utf16.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using test::dataPath;
using test::dword;
using test::readFile;

// 2026-12-13 00:00:00 UTC as a FILETIME.
constexpr std::uint64_t kNow = 116444736000000000ULL + 1797120000ULL * 10000000ULL;
// The header tail that serialize(kNow) gives each section it rewrites: the closing bracket, the
// same seconds count that kNow is built from, and a #time line. Tests append it to "[Key" to spell
// out a rewritten section header.
constexpr std::string_view kNowLines = "] 1797120000\n#time=1dd8a94e56e8000\n";

// Turns "A\B\C" into one UTF-16 part per name and drops empty parts, so "\x\\y\" gives {"x", "y"}.
// An empty path gives no parts, which findKey treats as the root, as subkeyNames(hive, "") relies
// on.
std::vector<std::u16string> splitKey(std::string_view keyPath) {
    std::vector<std::u16string> out;
    std::size_t from = 0;
    while (from <= keyPath.size()) {
        // No further separator means the last part runs to the end of the path.
        std::size_t sep = keyPath.find('\\', from);
        if (sep == std::string_view::npos)
            sep = keyPath.size();
        // Equal positions mean two separators in a row, or one at either end, so nothing is added.
        if (sep > from)
            out.push_back(utf8ToUtf16(keyPath.substr(from, sep - from)));
        from = sep + 1;
    }
    return out;
}

// Gives nullopt both when the key is missing and when the key has no such value, so tests cannot
// tell these two cases apart. Matching ignores case through findKey and findValue, as the
// mixed-case lookups below rely on.
std::optional<RegValue> get(const WineHive& hive, std::string_view key, std::string_view name) {
    const WineKey* k = hive.findKey(splitKey(key));
    if (!k)
        return std::nullopt;
    const WineValue* v = k->findValue(utf8ToUtf16(name));
    if (!v)
        return std::nullopt;
    return v->value;
}

// A missing key gives an empty list, the same as a key with no subkeys. The names come in the
// order subkeys() keeps, which the tests expect to be sorted.
std::vector<std::string> subkeyNames(const WineHive& hive, std::string_view key) {
    std::vector<std::string> names;
    if (const WineKey* k = hive.findKey(splitKey(key)))
        for (const auto& sub : k->subkeys())
            names.push_back(utf16ToUtf8(sub->name()));
    return names;
}

// Builds an expected string value from UTF-8 as UTF-16 bytes, low byte first (the "Bob" case
// writes 42,00,6f,00,62,00). By default two zero bytes end it, so str("5") holds 35,00,00,00.
// Passing nul=false leaves out that terminator, which matches data Wine stores without one.
RegValue str(std::string_view text, std::uint32_t type = regtype::Sz, bool nul = true) {
    auto data = utf16ToBytes(utf8ToUtf16(text));
    if (nul) {
        data.push_back(0);
        data.push_back(0);
    }
    return {type, data};
}

RegValue bytes(std::uint32_t type, std::vector<std::uint8_t> data) {
    return {type, std::move(data)};
}

// Swaps only the first match. A missing `from` fails the test but still returns the text
// unchanged, so the later checks in the same case still run.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

const std::vector<std::string> kFixtures = {"wine/owners-icq2000.reg", "wine/value-types.reg"};

// Nothing is edited here, so the output must match the original byte for byte, including its
// timestamps, line layout and escapes.
TEST(WineHive, FixturesRoundTripByteForByte) {
    for (const auto& name : kFixtures) {
        const std::string original = readFile(dataPath(name));
        WineHive hive = WineHive::parse(original);
        EXPECT_TRUE(hive.writable()) << name;
        EXPECT_EQ(hive.serialize(kNow), original) << name;
    }
}

// setValue returns false when the stored data is already equal, and then changed() stays false and
// the output is the original.
TEST(WineHive, SettingIdenticalDataChangesNothing) {
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    WineHive hive = WineHive::parse(original);
    // Names in another case match the stored ones.
    EXPECT_FALSE(
        hive.setValue(splitKey("SOFTWARE\\mirabilis\\ICQ\\owners"), u"lastowner", dword(67890)));
    EXPECT_FALSE(hive.setValue(splitKey("Software\\Mirabilis\\ICQ\\Owners\\12345\\ICQ Chat"),
                               u"New Font Name", str("Courier New")));
    EXPECT_FALSE(hive.changed());
    EXPECT_EQ(hive.serialize(kNow), original);
}

TEST(WineHive, ReadsTheOwnersFixture) {
    const WineHive hive = WineHive::parse(readFile(dataPath("wine/owners-icq2000.reg")));
    const std::string owners = "Software\\Mirabilis\\ICQ\\Owners";
    // LastOwner stays 67890 here, while the edit test below writes 12345 into it.
    EXPECT_EQ(get(hive, owners, "LastOwner"), dword(67890));
    EXPECT_EQ(subkeyNames(hive, owners),
              (std::vector<std::string>{"100200300", "12345", "4242", "67890", "8080"}));
    EXPECT_EQ(get(hive, owners + "\\100200300", "Name"), str("Zoë Ørsted 日本"));
    EXPECT_EQ(get(hive, owners + "\\12345", "Name"), str("Alice"));
    // Owner 4242 has no "Name" value, but its default value (empty name) holds an empty string.
    EXPECT_EQ(get(hive, owners + "\\4242", "Name"), std::nullopt);
    EXPECT_EQ(get(hive, owners + "\\4242", ""), str(""));
    EXPECT_EQ(get(hive, owners + "\\67890", "Name"), str(""));
    // The fixture stores quotes and backslashes escaped, and they come back as plain characters.
    EXPECT_EQ(get(hive, owners + "\\8080", "Name"), str("Say \"hi\" C:\\Temp\\ a=b"));
    // Keys with subkeys only have no section and still exist.
    EXPECT_EQ(subkeyNames(hive, owners + "\\12345"),
              (std::vector<std::string>{"ICQ Chat", "Windows"}));
    EXPECT_EQ(subkeyNames(hive, owners + "\\12345\\Windows"),
              (std::vector<std::string>{"Message", "ReceiveMsg", "SendMsg"}));
    EXPECT_EQ(subkeyNames(hive, "Software\\Mirabilis"), (std::vector<std::string>{"ICQ"}));

    struct Style {
        std::string key;
        std::uint32_t back, pen;
        std::string font;
        std::uint32_t height, effects;
    };
    // Each row is one style subkey of owner 12345, checked for all five of its values.
    const Style styles[] = {
        {"Windows\\SendMsg", 0x00FFFFFF, 0x00000000, "Tahoma", 160, 0},
        {"Windows\\Message", 0x00FFFFFF, 0x00000000, "Tahoma", 160, 0},
        {"Windows\\ReceiveMsg", 0x00E6D8AD, 0x00800000, "Arial", 180, 1},
        {"ICQ Chat", 0x00000000, 0x0000FF00, "Courier New", 200, 12},
    };
    for (const auto& s : styles) {
        const std::string key = owners + "\\12345\\" + s.key;
        EXPECT_EQ(get(hive, key, "Back Color"), dword(s.back)) << key;
        EXPECT_EQ(get(hive, key, "Pen Color"), dword(s.pen)) << key;
        EXPECT_EQ(get(hive, key, "New Font Name"), str(s.font)) << key;
        EXPECT_EQ(get(hive, key, "New Font Height"), dword(s.height)) << key;
        EXPECT_EQ(get(hive, key, "Font Effects"), dword(s.effects)) << key;
    }
}

TEST(WineHive, ReadsTheValueTypesFixture) {
    const WineHive hive = WineHive::parse(readFile(dataPath("wine/value-types.reg")));
    const std::string key = "Software\\Tintora Scratch\\mixed case KEY";
    // Bytes 0 to 99, long enough that the fixture's hex line wraps onto several lines.
    std::vector<std::uint8_t> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(static_cast<std::uint8_t>(i));
    std::string longText;
    // 300 characters, long enough to test a string that is not wrapped.
    for (int i = 0; i < 30; ++i)
        longText += "abcdefghij";
    const struct {
        std::string name;
        RegValue value;
    } cases[] = {
        {"", str("default text")},
        {"Bin100", bytes(regtype::Binary, hundred)},
        {"Bin4", bytes(regtype::Binary, {0xde, 0xad, 0xbe, 0xef})},
        {"Cafe1", str("café1 caféz")},
        {"DwordMax", dword(0xFFFFFFFF)},
        {"DwordNeg", dword(0x8000000F)},
        {"Emoji", str("\xF0\x9F\x98\x80")},
        {"EmptyBin", bytes(regtype::Binary, {})},
        {"EmptySz", str("")},
        {"Expand", str("%USERPROFILE%\\Fonts", regtype::ExpandSz)},
        {"Five", str("5")},
        {"LongText", str(longText)},
        {"Multi", str(std::string("Arial\0Courier New\0Tahoma\0", 25), regtype::MultiSz)},
        {"NoneType", bytes(regtype::None, {0x78, 0, 0, 0})},
        {"q\"uote\\back=eq", str("odd name")},
        {"Qword", bytes(regtype::Qword, {0xf0, 0xde, 0xbc, 0x9a, 0x78, 0x56, 0x34, 0x12})},
        {"Tabbed", str("a\tb")},
        {"value with spaces", str("x y")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(get(hive, key, c.name), c.value) << c.name;
    // The count must match the table, so the parser invents no extra values from the fixture.
    EXPECT_EQ(hive.findKey(splitKey(key))->values().size(), std::size(cases));

    // Letters are compared folded to lower case. That is why "^c", "_u" and "`g", whose bytes fall
    // between the upper- and lower-case ASCII letters, come before "A", and "10" comes before "9".
    EXPECT_EQ(subkeyNames(hive, "Software\\Tintora Scratch\\Order"),
              (std::vector<std::string>{"10", "9", "^c", "_u", "`g", "A", "a1", "b", "br[ack]et",
                                        "E", "Grüße", "q\"uoted", "sl/ash", "Z", "~t", "é"}));
    // Each Order subkey holds "n" equal to its own name, which checks that escaped and non-ASCII
    // key names decode the same way as value text.
    for (const auto& name : subkeyNames(hive, "Software\\Tintora Scratch\\Order"))
        EXPECT_EQ(get(hive, "Software\\Tintora Scratch\\Order\\" + name, "n"), str(name));
    // Mixed case keeps the key's stored spelling, while the lookup at 140 finds the same key in
    // another spelling.
    EXPECT_EQ(subkeyNames(hive, "Software\\Tintora Scratch"),
              (std::vector<std::string>{"Empty Leaf", "MiXeD CaSe Key", "Only Subkeys", "Order"}));
    EXPECT_TRUE(subkeyNames(hive, "Software\\Tintora Scratch\\Empty Leaf").empty());
    EXPECT_EQ(get(hive, "Software\\Tintora Scratch\\Only Subkeys\\Child", "c"), dword(1));

    const std::string owners = "Software\\Mirabilis\\ICQ\\Owners\\";
    // Stored without a terminator, so the value is compared with nul=false.
    EXPECT_EQ(get(hive, owners + "13579", "Name"), str("Bob", regtype::Sz, false));
    EXPECT_EQ(get(hive, owners + "13579\\Windows\\Message", "New Font Name"),
              str("Arial", regtype::Sz, false));
    EXPECT_EQ(get(hive, owners + "24680", "Name"), str("Expand Name", regtype::ExpandSz));
    // Data keeps the type it has in the file even where the other owners hold a dword.
    EXPECT_EQ(get(hive, owners + "24680\\Windows\\Message", "Back Color"), str("5"));
    EXPECT_EQ(get(hive, owners + "24680\\Windows\\Message", "Pen Color"),
              bytes(regtype::Binary, {0xff, 0, 0, 0}));
    EXPECT_EQ(get(hive, owners + "24680\\Windows\\Message", "New Font Name"),
              str(std::string("ab\0cd", 5)));
}

// The first line where two texts differ, to keep failure output short.
std::string firstDifference(const std::string& a, const std::string& b) {
    // Counts the leading bytes the two texts share. Equal texts return an empty string, which the
    // callers compare against.
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    // Searching from i-1 keeps start at or before i. If it searched from i and a[i] were a
    // newline, start would pass i and i - start would wrap around. The i == 0 guard avoids i - 1
    // underflowing.
    const std::size_t from = a.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    // Shows from the start of the differing line to 60 bytes past the difference. The same start
    // works for b because both texts agree up to i.
    return "at byte " + std::to_string(i) + ":\n  got:  " + a.substr(start, i - start + 60) +
           "\n  want: " + b.substr(start, i - start + 60);
}

// Each edit on a fixture, and the exact changes it makes to the file.
TEST(WineHive, EditsChangeOnlyTheirKeys) {
    // The file writes each backslash in a key name twice, so these C++ literals hold four
    // backslashes for each separator.
    const std::string owners = "[Software\\\\Mirabilis\\\\ICQ\\\\Owners";
    const std::string now(kNowLines);
    // The Owners section header as the fixture has it. Touching that key replaces its time lines
    // with kNowLines.
    const std::string ownersTouched = owners + "] 1797120817\n#time=1dd8a96ccf8fea4\n";
    struct Edit {
        std::string key, name;
        RegValue value;
    };
    using Changes = std::vector<std::pair<std::string, std::string>>;
    const struct {
        std::string what;
        std::string fixture;
        std::vector<Edit> edits;
        Changes changes;
    } cases[] = {
        {"changed dword",
         "wine/owners-icq2000.reg",
         {{"Software\\Mirabilis\\ICQ\\Owners", "LastOwner", dword(12345)}},
         {{ownersTouched + "\"LastOwner\"=dword:00010932\n",
           owners + now + "\"LastOwner\"=dword:00003039\n"}}},
        {"new value at its sorted place",
         "wine/owners-icq2000.reg",
         {{"Software\\Mirabilis\\ICQ\\Owners\\12345\\Windows\\Message", "Italic", dword(1)}},
         {{owners + "\\\\12345\\\\Windows\\\\Message] 1797120819\n#time=1dd8a96cddd73a4\n"
                    "\"Back Color\"=dword:00ffffff\n\"Font Effects\"=dword:00000000\n",
           owners + "\\\\12345\\\\Windows\\\\Message" + now +
               "\"Back Color\"=dword:00ffffff\n\"Font Effects\"=dword:00000000\n"
               "\"Italic\"=dword:00000001\n"}}},
        {"new key below missing parents, in another case",
         "wine/owners-icq2000.reg",
         {{"software\\MIRABILIS\\icq\\owners\\55555\\Windows\\Message", "Back Color", dword(0xFF)},
          {"Software\\Mirabilis\\ICQ\\Owners\\55555\\windows\\message", "Pen Color", dword(0)}},
         {{ownersTouched, owners + now},
          {"\n" + owners + "\\\\67890]",
           "\n" + owners + "\\\\55555\\\\Windows\\\\Message" + now +
               "\"Back Color\"=dword:000000ff\n\"Pen Color\"=dword:00000000\n\n" + owners +
               "\\\\67890]"}}},
        {"non-ASCII key, name and text below a key without section",
         "wine/value-types.reg",
         {{"Software\\Tintora Scratch\\Order\\Ärger", "Zoë", str("Zoë 日本 \xF0\x9F\x98\x80")}},
         {{"\n[Software\\\\Tintora Scratch\\\\Order\\\\\\xe9]",
           "\n[Software\\\\Tintora Scratch\\\\Order\\\\\\xc4rger" + now +
               "\"Zo\\xeb\"=\"Zo\\xeb \\x65e5\\x672c \\xd83d\\xde00\"\n"
               "\n[Software\\\\Tintora Scratch\\\\Order\\\\\\xe9]"}}},
        {"new key after the last key",
         "wine/value-types.reg",
         {{"ZZZ", "", str("end")}},
         {{"\"USERPROFILE\"=\"C:\\\\users\\\\root\"\n",
           "\"USERPROFILE\"=\"C:\\\\users\\\\root\"\n\n[ZZZ" + now + "@=\"end\"\n"}}},
        {"a bare key that gets a subkey loses its section, as in Wine",
         "wine/value-types.reg",
         {{"Software\\Tintora Scratch\\Empty Leaf\\Sub", "v", dword(2)}},
         {{"[Software\\\\Tintora Scratch\\\\Empty Leaf] 1797120840\n#time=1dd8a96da3b4478\n",
           "[Software\\\\Tintora Scratch\\\\Empty Leaf\\\\Sub" + now + "\"v\"=dword:00000002\n"}}},
    };
    for (const auto& c : cases) {
        const std::string original = readFile(dataPath(c.fixture));
        WineHive hive = WineHive::parse(original);
        for (const auto& e : c.edits)
            EXPECT_TRUE(hive.setValue(splitKey(e.key), utf8ToUtf16(e.name), e.value)) << c.what;
        std::string expected = original;
        for (const auto& [from, to] : c.changes)
            expected = replaced(expected, from, to);
        const std::string written = hive.serialize(kNow);
        EXPECT_EQ(firstDifference(written, expected), "") << c.what;
        // What was written reads back, and a second rewrite changes nothing.
        WineHive again = WineHive::parse(written);
        for (const auto& e : c.edits)
            EXPECT_EQ(get(again, e.key, e.name), e.value) << c.what;
        // Serializing the re-read text at the same kNow must give the same bytes, so the
        // timestamps that were written also parse back.
        EXPECT_EQ(again.serialize(kNow), written) << c.what;
    }
}

// Hand-written files that Wine loads, and what it reads from them.
TEST(WineHive, ReadsWhatWineAccepts) {
    const std::string h = "WINE REGISTRY Version 2\n";
    // What Wine reads for malformed data: the value exists, with type None and no data.
    const RegValue none{regtype::None, {}};
    struct Expect {
        std::string key, name;
        std::optional<RegValue> value;
    };
    const struct {
        std::string what, text;
        std::vector<Expect> expects;
    } cases[] = {
        {"CRLF everywhere",
         "WINE REGISTRY Version 2\r\n\r\n[A\\\\B] 1\r\n#time=1\r\n\"V\"=dword:5\r\n",
         {{"A\\B", "V", dword(5)}}},
        {"CRLF on the header only",
         "WINE REGISTRY Version 2\r\n[A]\n\"v\"=\"x\"\n",
         {{"A", "v", str("x")}}},
        {"no line end at the end", h + "[A]\n\"v\"=\"x\"", {{"A", "v", str("x")}}},
        {"raw UTF-8",
         h + "[Gr\xC3\xBC\xC3\x9F"
             "e]\n\"Zo\xC3\xAB\"=\"Zo\xC3\xAB\"\n",
         {{"GRÜSSE", "zoË", std::nullopt}, {"grüße", "ZOË", str("Zoë")}}},
        {"blanks",
         h + "  [A]\n \t\"v\" \t=  dword:7\n\t@ = \"d\"\n",
         {{"A", "v", dword(7)}, {"A", "", str("d")}}},
        {"sections of one key merged, last line wins",
         h + "[Soft\\\\Key]\n\"Back Color\"=dword:1\n\"x\"=dword:1\n"
             "[soft\\\\KEY]\n\"BACK COLOR\"=dword:2\n",
         {{"soft\\key", "back color", dword(2)}, {"Soft\\Key", "x", dword(1)}}},
        {"implied parents and any order",
         h + "[b\\\\c\\\\d]\n\"v\"=dword:1\n[a]\n",
         {{"b\\c\\d", "v", dword(1)}, {"b\\c", "v", std::nullopt}}},
        {"empty path parts skipped",
         h + "[\\\\x\\\\\\\\y\\\\]\n\"v\"=dword:3\n",
         {{"x\\y", "v", dword(3)}}},
        {"junk times, unknown options, comments",
         h + "[A] junk\n#TIME=zz\n#foo=bar\n;comment\n\"v\"=dword:1\n",
         {{"A", "v", dword(1)}}},
        {"escapes read leniently",
         h + "[A]\n\"v\"=\"\\x41\\101\\q\\x\\t\\x00e91\\xe9z\\e\"\n",
         {{"A", "v", str("AAqx\té1éz\x1b")}}},
        {"string forms",
         h + "[A]\n\"s\"=str:\"x\"\n\"e\"=str(2):\"%T%\"\n\"m\"=str(7):\"a\\0b\"\n"
             "\"t\"=\"y\" trailing junk\n",
         {{"A", "s", str("x")},
          {"A", "e", str("%T%", regtype::ExpandSz)},
          {"A", "m", str(std::string("a\0b", 3), regtype::MultiSz)},
          {"A", "t", str("y")}}},
        {"dword like strtoul",
         h + "[A]\n\"a\"=dword:FFff\n\"b\"=dword:123456789\n"
             "\"c\"=dword:-1\n\"d\"=dword:zz12\n\"e\"=dword:0x10\n",
         {{"A", "a", dword(0xFFFF)},
          {"A", "b", dword(0x23456789)},
          {"A", "c", dword(0xFFFFFFFF)},
          {"A", "d", dword(0)},
          {"A", "e", dword(0x10)}}},
        {"hex forms",
         h + "[A]\n\"a\"=hex:1,2,\\\n  3\n\"b\"=hex(4):01,02,03\n"
             "\"c\"=hex(b):01,00,00,00,00,00,00,00\n\"d\"=hex(1):41,00\n",
         {{"A", "a", bytes(regtype::Binary, {1, 2, 3})},
          {"A", "b", bytes(regtype::Dword, {1, 2, 3})},
          {"A", "c", bytes(regtype::Qword, {1, 0, 0, 0, 0, 0, 0, 0})},
          {"A", "d", str("A", regtype::Sz, false)}}},
        {"hex continued by an empty line ends there",
         h + "[A]\n\"a\"=hex:01,02,\\\n\n\"b\"=dword:1\n",
         {{"A", "a", bytes(regtype::Binary, {1, 2})}, {"A", "b", dword(1)}}},
        {"unrecognised line skipped",
         h + "[A]\ngarbage line here\n\"v\"=dword:1\n",
         {{"A", "v", dword(1)}}},
        {"malformed data: typeless and empty",
         h + "[A]\n\"u\"=\"no closing quote\n\"t\"=foo:\"x\"\n\"g\"=str(1):\"x\"\n"
             "\"x\"=hex:zz,01\n\"r\"=dword:1\n\"R\"=foo\n\"ok\"=dword:1\n",
         {{"A", "u", none},
          {"A", "t", none},
          {"A", "g", none},
          {"A", "x", none},
          {"A", "r", none},
          {"A", "ok", dword(1)}}},
        {"malformed value name ignored",
         h + "[A]\n\"NoEquals\" \"x\"\n\"open=1\n\"v\"=dword:1\n",
         {{"A", "NoEquals", std::nullopt}, {"A", "v", dword(1)}}},
        {"malformed key drops its values",
         h + "[A\\\\7005\n\"v\"=dword:1\n[B]\n\"w\"=dword:2\n",
         {{"A\\7005", "v", std::nullopt}, {"A", "v", std::nullopt}, {"B", "w", dword(2)}}},
        {"value before the first key ignored",
         h + "\"v\"=dword:1\n[A]\n",
         {{"", "v", std::nullopt}}},
    };
    // Every hand-written text must also write back unchanged, since nothing is edited.
    for (const auto& c : cases) {
        const WineHive hive = WineHive::parse(c.text);
        EXPECT_TRUE(hive.writable()) << c.what;
        for (const auto& e : c.expects)
            EXPECT_EQ(get(hive, e.key, e.name), e.value)
                << c.what << ": " << e.key << " " << e.name;
        EXPECT_EQ(hive.serialize(kNow), c.text) << c.what;
    }
}

TEST(WineHive, KeepsTheFirstSpellingOfNames) {
    const WineHive hive = WineHive::parse(
        "WINE REGISTRY Version 2\n[Soft\\\\Key]\n\"Back Color\"=dword:1\n[SOFT\\\\key]\n"
        "\"BACK COLOR\"=dword:2\n[b\\\\C]\n[B]\n");
    // [b\\C] names the key "b" first, and the later [B] does not respell it. Root keys sort
    // ignoring case, so "b" comes before "Soft".
    EXPECT_EQ(subkeyNames(hive, ""), (std::vector<std::string>{"b", "Soft"}));
    EXPECT_EQ(subkeyNames(hive, "soft"), (std::vector<std::string>{"Key"}));
    ASSERT_EQ(hive.findKey(splitKey("soft\\key"))->values().size(), 1u);
    EXPECT_EQ(hive.findKey(splitKey("soft\\key"))->values()[0].name, u"Back Color");
}

// A new key must not change how the keys above it are spelled, even when the section that
// spelled them first goes, or is a parent's that Wine itself would not have written.
TEST(WineHive, NewKeysKeepTheSpellingOfTheKeysAboveThem) {
    // Each case adds value "n" under key, writes, reads back and checks the spelling of each
    // listed parent's subkeys.
    const struct {
        std::string what, file, key;
        std::vector<std::pair<std::string, std::vector<std::string>>> names;
    } cases[] = {
        {"a parent with subkeys and a section of its own",
         "[a\\\\B]\n\n[A\\\\b\\\\c]\n\"v\"=dword:1\n", "A\\B\\d",
         {{"", {"a"}}, {"a", {"B"}}, {"a\\b", {"c", "d"}}}},
        {"a parent with subkeys and a value Wine does not read",
         "[a\\\\B]\n\"v=dword:1\n\n[A\\\\b\\\\c]\n\"v\"=dword:1\n", "A\\B\\d",
         {{"", {"a"}}, {"a", {"B"}}}},
        {"a bare key that gets a subkey, before a sibling spelled otherwise",
         "[c\\\\Leaf]\n\n[C\\\\a]\n\"v\"=dword:1\n", "C\\LEAF\\Sub",
         {{"", {"c"}}, {"c", {"a", "Leaf"}}, {"c\\leaf", {"Sub"}}}},
    };
    for (const auto& c : cases) {
        const std::string file = "WINE REGISTRY Version 2\n\n" + c.file;
        WineHive hive = WineHive::parse(file);
        ASSERT_TRUE(hive.setValue(splitKey(c.key), u"n", dword(7))) << c.what;
        const WineHive again = WineHive::parse(hive.serialize(kNow));
        EXPECT_EQ(get(again, c.key, "n"), dword(7)) << c.what;
        for (const auto& [key, subkeys] : c.names)
            EXPECT_EQ(subkeyNames(again, key), subkeys) << c.what << ": " << key;
    }
}

// Only text that starts with exactly this header line, or is empty, may be rewritten. Anything
// else stays read-only, with a reason that names the expected header.
TEST(WineHive, OnlyTheExactHeaderMakesAWritableFile) {
    const struct {
        std::string text;
        bool writable;
    } cases[] = {
        {"WINE REGISTRY Version 2\n", true},
        {"WINE REGISTRY Version 2\r\n[A]\n", true},
        {"WINE REGISTRY Version 2", true},
        {"", true},  // no file yet
        {"WINE REGISTRY Version 1\n", false},
        {"wine registry version 2\n", false},
        {"WINE REGISTRY Version 2 \n", false},
        {"\xEF\xBB\xBFWINE REGISTRY Version 2\n", false},
        {"\nWINE REGISTRY Version 2\n", false},
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n", false},
    };
    for (const auto& c : cases) {
        const WineHive hive = WineHive::parse(c.text);
        EXPECT_EQ(hive.writable(), c.writable) << c.text;
        if (!c.writable) {
            EXPECT_NE(hive.unwritableReason().find("WINE REGISTRY Version 2"), std::string::npos);
        }
    }
}

// Value lines as Wine writes them, in a new file.
TEST(WineHive, WritesValueLinesAsWine) {
    // Bytes 0 to 99 give a hex value long enough to wrap four times.
    std::vector<std::uint8_t> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(static_cast<std::uint8_t>(i));
    const std::string longName(70, 'n');
    const struct {
        std::string name;
        RegValue value;
        std::string line;
    } cases[] = {
        {"v", dword(0x8000000F), "\"v\"=dword:8000000f"},
        {"", str("default text"), "@=\"default text\""},
        {"v", str(""), "\"v\"=\"\""},
        {"v", str("Say \"hi\" C:\\Temp\\ a=b"), "\"v\"=\"Say \\\"hi\\\" C:\\\\Temp\\\\ a=b\""},
        {"q\"uote\\back=eq", str("odd name"), "\"q\\\"uote\\\\back=eq\"=\"odd name\""},
        {"v", str("café1 caféz"), "\"v\"=\"caf\\x00e91 caf\\xe9z\""},
        {"v", str("\xF0\x9F\x98\x80"), "\"v\"=\"\\xd83d\\xde00\""},
        {"v", str("a\tb\x1b\a\b\n\v\f\r"), "\"v\"=\"a\\tb\\e\\a\\b\\n\\v\\f\\r\""},
        {"v",
         str("\x01"
             "7\x01x\x7f/=;#@[]"),
         "\"v\"=\"\\0017\\1x\x7f/=;#@[]\""},
        {"v",
         str(std::string("ab\0cd\0"
                         "1",
                         7)),
         "\"v\"=\"ab\\0cd\\0001\""},
        {"v", str("%USERPROFILE%\\Fonts", regtype::ExpandSz),
         "\"v\"=str(2):\"%USERPROFILE%\\\\Fonts\""},
        {"v", str(std::string("Arial\0Tahoma\0", 13), regtype::MultiSz),
         "\"v\"=str(7):\"Arial\\0Tahoma\\0\""},
        {"v", str("Bob", regtype::Sz, false), "\"v\"=hex(1):42,00,6f,00,62,00"},
        {"v", bytes(regtype::Sz, {0x41, 0, 0}), "\"v\"=hex(1):41,00,00"},
        {"v", bytes(regtype::Sz, {}), "\"v\"=hex(1):"},
        {"v", bytes(regtype::ExpandSz, {0x41, 0}), "\"v\"=hex(2):41,00"},
        {"v", bytes(regtype::Dword, {1, 2, 3}), "\"v\"=hex(4):01,02,03"},
        {"v", bytes(regtype::Binary, {}), "\"v\"=hex:"},
        {"v", bytes(regtype::Binary, {0xde, 0xad, 0xbe, 0xef}), "\"v\"=hex:de,ad,be,ef"},
        {"v", bytes(regtype::None, {0x78, 0, 0, 0}), "\"v\"=hex(0):78,00,00,00"},
        {"v", bytes(regtype::Qword, {0xf0, 0xde, 0xbc, 0x9a, 0x78, 0x56, 0x34, 0x12}),
         "\"v\"=hex(b):f0,de,bc,9a,78,56,34,12"},
        {"v", bytes(0x2a, {1}), "\"v\"=hex(2a):01"},
        {"Bin100", bytes(regtype::Binary, hundred),
         "\"Bin100\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
         "  16,17,18,19,1a,1b,1c,1d,1e,1f,20,21,22,23,24,25,26,27,28,29,2a,2b,2c,2d,2e,\\\n"
         "  2f,30,31,32,33,34,35,36,37,38,39,3a,3b,3c,3d,3e,3f,40,41,42,43,44,45,46,47,\\\n"
         "  48,49,4a,4b,4c,4d,4e,4f,50,51,52,53,54,55,56,57,58,59,5a,5b,5c,5d,5e,5f,60,\\\n"
         "  61,62,63"},
        // The escaped name counts towards the first line's length.
        {longName, bytes(regtype::Binary, {1, 2, 3}), "\"" + longName + "\"=hex:01,\\\n  02,03"},
        {"\xC3\xA9" + std::string(66, 'n'), bytes(regtype::Binary, {1, 2, 3}),
         "\"\\xe9" + std::string(66, 'n') + "\"=hex:01,\\\n  02,03"},
    };
    for (const auto& c : cases) {
        // Parsing "" starts a new file, so the output gets the header, the relative-keys comment
        // line and a blank line before [K.
        WineHive hive = WineHive::parse("");
        EXPECT_TRUE(hive.setValue(splitKey("K"), utf8ToUtf16(c.name), c.value));
        EXPECT_EQ(hive.serialize(kNow),
                  "WINE REGISTRY Version 2\n"
                  ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
                  "\n[K" +
                      std::string(kNowLines) + c.line + "\n")
            << c.line;
        // And Wine's reading gives the same value back.
        EXPECT_EQ(get(WineHive::parse(hive.serialize(kNow)), "K", c.name), c.value) << c.line;
    }
}

// When A changes, [A] and [a] are written as one section at A's place. It keeps #class and drops
// the old #time and ;note, sorts all values, writes dwords in full form, and removes the [a]
// section.
TEST(WineHive, ChangedKeyKeepsItsOptionsAndIsWrittenWhole) {
    const std::string text =
        "WINE REGISTRY Version 2\n;; c\n\n#arch=win64\n\n"
        "[A] 1\n#time=1\n#class=\"cls\"\n;note\n\"z\"=dword:1\n\"a\"=\"x\"\n\n"
        "[B] 2\n#time=2\n\"v\"=\"old\"\n\n"
        "[a] 3\n#time=3\n\"m\"=dword:2\n";
    WineHive hive = WineHive::parse(text);
    EXPECT_TRUE(hive.setValue(splitKey("A"), u"n", dword(3)));
    const std::string now(kNowLines);
    EXPECT_EQ(firstDifference(hive.serialize(kNow),
                              "WINE REGISTRY Version 2\n;; c\n\n#arch=win64\n\n"
                              "[A" +
                                  now +
                                  "#class=\"cls\"\n\"a\"=\"x\"\n\"m\"=dword:00000002\n"
                                  "\"n\"=dword:00000003\n\"z\"=dword:00000001\n\n"
                                  "[B] 2\n#time=2\n\"v\"=\"old\"\n"),
              "");
}

// A hand-edited file keeps its own bytes outside the changed keys: CRLF lines, comments,
// keys out of order, no line end at the end. A new key follows the nearest key before it.
TEST(WineHive, EditsAHandMadeFileSurgically) {
    // CRLF lines, a comment between sections, Zeta out of order and no line end after the last
    // line.
    const std::string text =
        "WINE REGISTRY Version 2\r\n;; mine\r\n\r\n"
        "[Zeta] 5\r\n#time=1\r\n\"z\"=dword:1\r\n\r\n\r\n"
        "; a comment\r\n"
        "[Alpha\\\\Beta]\r\n#odd option\r\n\"b\"=\"x\"\r\n\r\n"
        "[Mid]\r\n\"m\"=dword:1";
    const std::string now(kNowLines);
    const struct {
        std::string key, name;
        RegValue value;
        std::string want;
    } cases[] = {
        {"Alpha\\Beta", "a", dword(2),
         "WINE REGISTRY Version 2\r\n;; mine\r\n\r\n"
         "[Zeta] 5\r\n#time=1\r\n\"z\"=dword:1\r\n\r\n\r\n"
         "; a comment\r\n"
         "[Alpha\\\\Beta" +
             now +
             "#odd option\n\"a\"=dword:00000002\n\"b\"=\"x\"\n\r\n"
             "[Mid]\r\n\"m\"=dword:1"},
        {"Mid", "m", dword(3),
         "WINE REGISTRY Version 2\r\n;; mine\r\n\r\n"
         "[Zeta] 5\r\n#time=1\r\n\"z\"=dword:1\r\n\r\n\r\n"
         "; a comment\r\n"
         "[Alpha\\\\Beta]\r\n#odd option\r\n\"b\"=\"x\"\r\n\r\n"
         "[Mid" +
             now + "\"m\"=dword:00000003\n"},
        // Placed before the first section that follows it in tree order.
        {"Mid\\Sub", "s", dword(4),
         "WINE REGISTRY Version 2\r\n;; mine\r\n\r\n"
         "[Zeta] 5\r\n#time=1\r\n\"z\"=dword:1\r\n\r\n\r\n"
         "; a comment\r\n"
         "[Alpha\\\\Beta]\r\n#odd option\r\n\"b\"=\"x\"\r\n\r\n"
         "[Mid" +
             now +
             "\"m\"=dword:00000001\n\n"
             "[Mid\\\\Sub" +
             now + "\"s\"=dword:00000004\n"},
        {"Beta", "n", dword(5),
         "WINE REGISTRY Version 2\r\n;; mine\r\n\r\n"
         "[Zeta] 5\r\n#time=1\r\n\"z\"=dword:1\r\n\r\n\r\n"
         "; a comment\r\n"
         "[Alpha\\\\Beta]\r\n#odd option\r\n\"b\"=\"x\"\r\n\r\n"
         "[Beta" +
             now +
             "\"n\"=dword:00000005\n\n"
             "[Mid]\r\n\"m\"=dword:1"},
        {"Aardvark", "n", dword(6),
         "WINE REGISTRY Version 2\r\n;; mine\r\n\r\n"
         "[Aardvark" +
             now +
             "\"n\"=dword:00000006\n\n"
             "[Zeta] 5\r\n#time=1\r\n\"z\"=dword:1\r\n\r\n\r\n"
             "; a comment\r\n"
             "[Alpha\\\\Beta]\r\n#odd option\r\n\"b\"=\"x\"\r\n\r\n"
             "[Mid]\r\n\"m\"=dword:1"},
    };
    for (const auto& c : cases) {
        WineHive hive = WineHive::parse(text);
        EXPECT_TRUE(hive.setValue(splitKey(c.key), utf8ToUtf16(c.name), c.value));
        EXPECT_EQ(firstDifference(hive.serialize(kNow), c.want), "") << c.key;
        // Checks that the expected text itself reads back to the edited value.
        EXPECT_EQ(get(WineHive::parse(c.want), c.key, c.name), c.value);
    }
}

}  // namespace
}  // namespace tintora
