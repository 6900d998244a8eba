/*
 * Parses Wine registry hive text into a WineHive, looks up keys and values, edits them with
 * setValue, and writes the text back with serialize, checking the results against two fixtures.
 * Small helpers split a backslash path into UTF-16 key parts, build RegValue data in the form the
 * hive stores it, and read back one value or a list of subkey names. Every serialize call passes
 * the same kNow, so each key an edit touches gets a fixed stamp and the expected text can be
 * written out exactly. Fixtures that are not edited must come back byte for byte.
 */
#include "core/platform/WineHive.h"

#include <gtest/gtest.h>

#include "core/platform/Utf16.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using test::dataPath;
using test::readFile;

// 2026-12-13 00:00:00 UTC as a FILETIME.
constexpr std::uint64_t kNow = 116444736000000000ULL + 1797120000ULL * 10000000ULL;
// This is the text that follows a key name in its section header once an edit stamps the key with
// kNow. It holds the seconds count that kNow is built from and a #time line. The edit cases splice
// it in after each changed key name.
constexpr std::string_view kNowLines = "] 1797120000\n#time=1dd8a94e56e8000\n";

// Splits on backslashes and drops empty pieces, so a leading, trailing or doubled separator adds
// no part and an empty path gives an empty vector. For example, "A\B" finds a separator at 1 and
// pushes "A"; it then finds none, uses the end, 3, and pushes "B"; from becomes 4 and the loop
// stops.
std::vector<std::u16string> splitKey(std::string_view keyPath) {
    std::vector<std::u16string> out;
    std::size_t from = 0;
    while (from <= keyPath.size()) {
        std::size_t sep = keyPath.find('\\', from);
        if (sep == std::string_view::npos)
            sep = keyPath.size();
        if (sep > from)
            out.push_back(utf8ToUtf16(keyPath.substr(from, sep - from)));
        from = sep + 1;
    }
    return out;
}

// Returns nullopt both for a missing key and for a missing value. A test can therefore tell an
// absent value apart from one that holds an empty string, as with 4242 below.
std::optional<RegValue> get(const WineHive& hive, std::string_view key, std::string_view name) {
    const WineKey* k = hive.findKey(splitKey(key));
    if (!k)
        return std::nullopt;
    const WineValue* v = k->findValue(utf8ToUtf16(name));
    if (!v)
        return std::nullopt;
    return v->value;
}

// Lists names in the order the hive keeps its subkeys. A missing key gives an empty list, the same
// as a key that has no subkeys.
std::vector<std::string> subkeyNames(const WineHive& hive, std::string_view key) {
    std::vector<std::string> names;
    if (const WineKey* k = hive.findKey(splitKey(key)))
        for (const auto& sub : k->subkeys())
            names.push_back(utf16ToUtf8(sub->name()));
    return names;
}

// Stores the value as four little-endian bytes, the way a dword is kept. For example, 67890, which
// is 0x00010932, becomes 32 09 01 00.
RegValue dword(std::uint32_t v) {
    return {regtype::Dword,
            {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
             static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)}};
}

// Produces UTF-16LE text bytes followed by a two-byte terminator unless nul is false. For example,
// "5" becomes 35 00 00 00, or 35 00 without the terminator. The type parameter lets the same text
// stand for an expandable or multi-string value.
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

// Replaces only the first match. When from is missing, it records a test failure and returns the
// text unchanged, so an outdated expected change shows up as a failure.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

const std::vector<std::string> kFixtures = {"wine/owners-icq2000.reg", "wine/value-types.reg"};

// An unedited hive must serialize exactly to its input even though kNow is passed, so keys that
// were not edited keep the header stamps the fixture gave them. Both fixtures must also parse as
// writable.
TEST(WineHive, FixturesRoundTripByteForByte) {
    for (const auto& name : kFixtures) {
        const std::string original = readFile(dataPath(name));
        WineHive hive = WineHive::parse(original);
        EXPECT_TRUE(hive.writable()) << name;
        EXPECT_EQ(hive.serialize(kNow), original) << name;
    }
}

// Names match the stored ones regardless of case, and the data equals what is stored, so setValue
// reports no change. changed() then stays false and no header is restamped with kNow.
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
    EXPECT_EQ(get(hive, owners, "LastOwner"), dword(67890));
    EXPECT_EQ(subkeyNames(hive, owners),
              (std::vector<std::string>{"100200300", "12345", "4242", "67890", "8080"}));
    EXPECT_EQ(get(hive, owners + "\\100200300", "Name"), str("Zoë Ørsted 日本"));
    EXPECT_EQ(get(hive, owners + "\\12345", "Name"), str("Alice"));
    // Owner 4242 has no Name value, but its unnamed default value holds an empty string. Owner
    // 67890 has a Name that is empty, which still consists of the two terminator bytes.
    EXPECT_EQ(get(hive, owners + "\\4242", "Name"), std::nullopt);
    EXPECT_EQ(get(hive, owners + "\\4242", ""), str(""));
    EXPECT_EQ(get(hive, owners + "\\67890", "Name"), str(""));
    EXPECT_EQ(get(hive, owners + "\\8080", "Name"), str("Say \"hi\" C:\\Temp\\ a=b"));
    // Keys with subkeys only have no section and still exist.
    EXPECT_EQ(subkeyNames(hive, owners + "\\12345"),
              (std::vector<std::string>{"ICQ Chat", "Windows"}));
    EXPECT_EQ(subkeyNames(hive, owners + "\\12345\\Windows"),
              (std::vector<std::string>{"Message", "ReceiveMsg", "SendMsg"}));
    EXPECT_EQ(subkeyNames(hive, "Software\\Mirabilis"), (std::vector<std::string>{"ICQ"}));

    // Every style key under owner 12345 has the same five values; each row lists what the fixture
    // holds for one key.
    struct Style {
        std::string key;
        std::uint32_t back, pen;
        std::string font;
        std::uint32_t height, effects;
    };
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
    std::vector<std::uint8_t> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.push_back(static_cast<std::uint8_t>(i));
    std::string longText;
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
    // Comparing the count makes sure the parser read no values from this section beyond the listed
    // ones.
    EXPECT_EQ(hive.findKey(splitKey(key))->values().size(), std::size(cases));

    // Subkeys are ordered ignoring case, with digits compared as text. So "10" comes before "9",
    // and "A" and "a1" fall between "`g" and "b", because 'a' sorts after '_' and '`'.
    EXPECT_EQ(subkeyNames(hive, "Software\\Tintora Scratch\\Order"),
              (std::vector<std::string>{"10", "9", "^c", "_u", "`g", "A", "a1", "b", "br[ack]et",
                                        "E", "Grüße", "q\"uoted", "sl/ash", "Z", "~t", "é"}));
    // Each Order subkey holds a value n whose text is its own name, which ties every listed name
    // to its own section.
    for (const auto& name : subkeyNames(hive, "Software\\Tintora Scratch\\Order"))
        EXPECT_EQ(get(hive, "Software\\Tintora Scratch\\Order\\" + name, "n"), str(name));
    EXPECT_EQ(subkeyNames(hive, "Software\\Tintora Scratch"),
              (std::vector<std::string>{"Empty Leaf", "MiXeD CaSe Key", "Only Subkeys", "Order"}));
    EXPECT_TRUE(subkeyNames(hive, "Software\\Tintora Scratch\\Empty Leaf").empty());
    EXPECT_EQ(get(hive, "Software\\Tintora Scratch\\Only Subkeys\\Child", "c"), dword(1));

    const std::string owners = "Software\\Mirabilis\\ICQ\\Owners\\";
    // These values are stored without a terminator, and str is told so. The match shows that the
    // parser keeps the data as stored and adds nothing to it.
    EXPECT_EQ(get(hive, owners + "13579", "Name"), str("Bob", regtype::Sz, false));
    EXPECT_EQ(get(hive, owners + "13579\\Windows\\Message", "New Font Name"),
              str("Arial", regtype::Sz, false));
    EXPECT_EQ(get(hive, owners + "24680", "Name"), str("Expand Name", regtype::ExpandSz));
    // A value's type comes from the file, not from its name. Here Back Color is a string and Pen
    // Color is binary, while under owner 12345 both are dwords.
    EXPECT_EQ(get(hive, owners + "24680\\Windows\\Message", "Back Color"), str("5"));
    EXPECT_EQ(get(hive, owners + "24680\\Windows\\Message", "Pen Color"),
              bytes(regtype::Binary, {0xff, 0, 0, 0}));
    // A string with an embedded NUL keeps both of its halves.
    EXPECT_EQ(get(hive, owners + "24680\\Windows\\Message", "New Font Name"),
              str(std::string("ab\0cd", 5)));
}

// The first line where two texts differ, to keep failure output short.
std::string firstDifference(const std::string& a, const std::string& b) {
    // i stops at the first differing byte or at the end of the shorter text. Equal texts give an
    // empty result, which the test compares against "".
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    if (i == a.size() && i == b.size())
        return {};
    // Searching from i - 1 finds the newline before the line that holds byte i, not a newline at i
    // itself. Both texts are then shown from that line's start to 60 bytes past the difference.
    // For example, "x\nab" against "x\nac" gives i = 3, the newline at 1, start 2, and shows "ab"
    // and "ac".
    const std::size_t from = a.rfind('\n', i == 0 ? 0 : i - 1);
    const std::size_t start = from == std::string::npos ? 0 : from + 1;
    return "at byte " + std::to_string(i) + ":\n  got:  " + a.substr(start, i - start + 60) +
           "\n  want: " + b.substr(start, i - start + 60);
}

// Each edit on a fixture, and the exact changes it makes to the file.
TEST(WineHive, EditsChangeOnlyTheirKeys) {
    // Key names are written with doubled backslashes in the file, so the expected text doubles
    // them as well.
    const std::string owners = "[Software\\\\Mirabilis\\\\ICQ\\\\Owners";
    const std::string now(kNowLines);
    // This is the Owners header as the fixture stamps it. An edit that touches Owners replaces it
    // with the same key name followed by kNowLines.
    const std::string ownersTouched = owners + "] 1797120817\n#time=1dd8a96ccf8fea4\n";
    // Describes one setValue call: the key path in the form splitKey accepts, the value name and
    // the value.
    struct Edit {
        std::string key, name;
        RegValue value;
    };
    using Changes = std::vector<std::pair<std::string, std::string>>;
    // In the first case, 12345 is 0x3039 and the old 67890 is 0x10932, so the LastOwner line
    // changes from dword:00010932 to dword:00003039 and Owners gets the kNow stamp. A new value
    // goes among its key's values in sorted order. A new key keeps the stored case of its existing
    // parents, restamps Owners, and is placed before the 67890 section. Non-ASCII text is written
    // as \x escapes of UTF-16 units. When a key that had no values gains a subkey, its own header
    // is dropped.
    const struct {
        std::string what;
        std::string fixture;
        std::vector<Edit> edits;
        // These are (from, to) pairs applied in order, each replacing only its first match in the
        // fixture.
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
    // Every edit must report a change. The expected text is the fixture with only the listed pairs
    // replaced, so any other difference in the output fails the test.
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
        // Each edited value must read back from the written text. Serializing the reparsed hive
        // with the same kNow must then give the same text again.
        for (const auto& e : c.edits)
            EXPECT_EQ(get(again, e.key, e.name), e.value) << c.what;
        EXPECT_EQ(again.serialize(kNow), written) << c.what;
    }
}

}  // namespace
}  // namespace tintora
