// Names as Wine's registry reads them: letter case by Wine's own table, the longest key and
// value names its loader keeps, and bytes that are not UTF-8. Each case is a small file
// and what Wine makes of it.
#include <gtest/gtest.h>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHive.h"
#include "support/NotUtf8.h"
#include "support/RegValues.h"

namespace tintora {
namespace {

using test::dword;

constexpr std::uint64_t kNow = 116444736000000000ULL + 1797120000ULL * 10000000ULL;
constexpr std::string_view kNowLines = "] 1797120000\n#time=1dd8a94e56e8000\n";
const std::string kHeader = "WINE REGISTRY Version 2\n";

std::vector<std::u16string> path(std::string_view keyPath) {
    return *keyPathComponents(keyPath);
}

// A key's values as (name, data) in the hive's order.
using Values = std::vector<std::pair<std::u16string, RegValue>>;

Values valuesOf(const WineHive& hive, std::string_view key) {
    Values out;
    if (const WineKey* k = hive.findKey(path(key)))
        for (const WineValue& v : k->values())
            out.emplace_back(v.name, v.value);
    return out;
}

std::vector<std::u16string> subkeysOf(const WineHive& hive, std::string_view key) {
    std::vector<std::u16string> out;
    if (const WineKey* k = hive.findKey(path(key)))
        for (const WineKey* sub : k->subkeys())
            out.push_back(sub->name());
    return out;
}

// Pairs of names, each as Wine's file escapes it and as text. `first` sorts first where
// the two are different names.
struct NamePair {
    std::string first, second;
    std::u16string firstText, secondText;
    bool same;
};

const NamePair kPairs[] = {
    // Wine's table leaves these as they are, where Unicode lower-cases them.
    {"k", "\\x212a", u"k", u"\u212a", false},            // Kelvin sign
    {"\\xe5", "\\x212b", u"\u00e5", u"\u212b", false},   // Angstrom sign
    {"\\x3c9", "\\x2126", u"\u03c9", u"\u2126", false},  // ohm sign
    {"\\xdf", "\\x1e9e", u"\u00df", u"\u1e9e", false},   // capital sharp s
    {"i", "\\x130", u"i", u"\u0130", false},             // capital I with dot
    {"j", "\\x130", u"j", u"\u0130", false},             // sorted as itself, after j
    {"\\x3b8", "\\x3f4", u"\u03b8", u"\u03f4", false},   // capital theta symbol
    {"\\x1c5", "\\x1c6", u"\u01c5", u"\u01c6", false},   // title-case digraphs
    {"\\x1c8", "\\x1c9", u"\u01c8", u"\u01c9", false},
    {"\\x1cb", "\\x1cc", u"\u01cb", u"\u01cc", false},
    {"\\x1f2", "\\x1f3", u"\u01f2", u"\u01f3", false},
    // What both fold together.
    {"K", "k", u"K", u"k", true},
    {"\\x1c4", "\\x1c6", u"\u01c4", u"\u01c6", true},
    {"\\xc5", "\\xe5", u"\u00c5", u"\u00e5", true},
    {"\\x3a9", "\\x3c9", u"\u03a9", u"\u03c9", true},
    {"\\x1e9e", "\\x1e9e", u"\u1e9e", u"\u1e9e", true},
    // Lower case, not upper: '_' sorts before the letters.
    {"_", "A", u"_", u"A", false},
};

TEST(WineHiveNames, ValueNamesMatchAndSortByWinesCaseTable) {
    for (const NamePair& p : kPairs) {
        SCOPED_TRACE(p.first + " / " + p.second);
        // The second name comes first in the file: its spelling is kept, the last data wins.
        const std::string text =
            kHeader + "[K]\n\"" + p.second + "\"=dword:1\n\"" + p.first + "\"=dword:2\n";
        const WineHive hive = WineHive::parse(text);
        const Values want = p.same ? Values{{p.secondText, dword(2)}}
                                   : Values{{p.firstText, dword(2)}, {p.secondText, dword(1)}};
        EXPECT_EQ(valuesOf(hive, "K"), want);
        const WineKey* key = hive.findKey(path("K"));
        ASSERT_NE(key, nullptr);
        ASSERT_NE(key->findValue(p.secondText), nullptr);
        EXPECT_EQ(key->findValue(p.secondText)->value, p.same ? dword(2) : dword(1));
    }
}

TEST(WineHiveNames, KeyNamesMatchAndSortByWinesCaseTable) {
    for (const NamePair& p : kPairs) {
        SCOPED_TRACE(p.first + " / " + p.second);
        const std::string text = kHeader + "[K\\\\" + p.second + "]\n\"v\"=dword:1\n[K\\\\" +
                                 p.first + "]\n\"v\"=dword:2\n";
        const WineHive hive = WineHive::parse(text);
        const auto want = p.same ? std::vector<std::u16string>{p.secondText}
                                 : std::vector<std::u16string>{p.firstText, p.secondText};
        EXPECT_EQ(subkeysOf(hive, "K"), want);
        const WineKey* second = hive.findKey({u"K", p.secondText});
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->findValue(u"v")->value, p.same ? dword(2) : dword(1));
    }
}

// A write finds the value Wine would find: a name Wine keeps apart is a value of its own.
TEST(WineHiveNames, AWriteTakesTheValueWineWouldTake) {
    const std::string now(kNowLines);
    const struct {
        std::u16string name;
        std::string want;
    } cases[] = {
        {u"\u212a", "\"k\"=\"1\"\n\"\\x212a\"=dword:00000002\n"},
        {u"K", "\"k\"=dword:00000002\n"},
        {u"\u0130", "\"k\"=\"1\"\n\"\\x130\"=dword:00000002\n"},
    };
    for (const auto& c : cases) {
        WineHive hive = WineHive::parse(kHeader + "\n[A] 1\n\"k\"=\"1\"\n");
        EXPECT_TRUE(hive.setValue(path("A"), c.name, dword(2)));
        EXPECT_EQ(hive.serialize(kNow), kHeader + "\n[A" + now + c.want);
    }
}

struct Expect {
    std::string key;
    std::u16string name;
    std::optional<RegValue> value;  // nullopt: no such value; a missing key has none
};

std::optional<RegValue> get(const WineHive& hive, std::string_view key, std::u16string_view name) {
    const WineKey* k = hive.findKey(path(key));
    const WineValue* v = k ? k->findValue(name) : nullptr;
    return v ? std::optional<RegValue>(v->value) : std::nullopt;
}

std::string withoutBlankLines(std::string text) {
    for (std::size_t at; (at = text.find("\n\n")) != std::string::npos;)
        text.erase(at, 1);
    return text;
}

// Files whose names Wine's loader drops or reads in its own way; each is written back as it
// was, and a write elsewhere keeps its bytes.
TEST(WineHiveNames, LongNamesAndBytesThatAreNotUtf8ReadAsWineReadsThem) {
    const std::string k256(256, 'k');
    const std::string k257(257, 'k');
    const std::string smiles128 = [] {
        std::string s;
        for (int i = 0; i < 128; ++i)
            s += "\\xd83d\\xde00";
        return s;
    }();
    const std::u16string smiles128Text = [] {
        std::u16string s;
        for (int i = 0; i < 128; ++i)
            s += u"\U0001F600";
        return s;
    }();
    const std::string v16383(16383, 'v');
    const std::string v16384(16384, 'v');
    const RegValue one = dword(1);
    const struct {
        std::string what, text;
        std::vector<Expect> expects;
        std::vector<std::string> absentKeys;
    } cases[] = {
        {"a key name of 256 units is kept, one of 257 dropped with its values",
         kHeader + "[A\\\\" + k256 + "]\n\"v\"=dword:1\n[A\\\\" + k257 + "]\n\"w\"=dword:1\n",
         {{"A\\" + k256, u"v", one}},
         {"A\\" + k257}},
        {"the keys before a name too long are made; those below it are dropped too",
         kHeader + "[B\\\\C\\\\" + k257 + "\\\\D]\n\"v\"=dword:1\n",
         {{"B\\C", u"v", std::nullopt}},
         {"B\\C\\" + k257, "B\\C\\" + k257 + "\\D"}},
        {"continued hex data after a dropped key does not take the next key line",
         kHeader + "[E\\\\" + k257 + "]\n\"h\"=hex:01,\\\n[F]\n\"f\"=dword:1\n",
         {{"F", u"f", one}},
         {"E\\" + k257}},
        {"a character beyond the BMP counts as two units",
         kHeader + "[J\\\\" + smiles128 + "]\n\"e\"=dword:1\n[J\\\\" + smiles128 +
             "\\xd83d\\xde00]\n\"e\"=dword:2\n",
         {{"J\\" + utf16ToUtf8(smiles128Text), u"e", one}},
         {"J\\" + utf16ToUtf8(smiles128Text + u"\U0001F600")}},
        {"a value name of 16383 units is kept, one of 16384 dropped before its data",
         kHeader + "[G]\n\"" + v16383 + "\"=dword:1\n\"" + v16384 + "\"=hex:01,\\\n[H]\n" +
             "\"h\"=dword:1\n",
         {{"G", utf8ToUtf16(v16383), one},
          {"G", utf8ToUtf16(v16384), std::nullopt},
          {"H", u"h", one}},
         {}},
        {"bytes that are not UTF-8 are dropped, encoded surrogates kept",
         kHeader + "[U" + test::kLoneByte + "V]\n\"a" + test::kLoneByte + "b\"=\"x" +
             test::kLoneByte + "y\"\n" + "\"c" + test::kSurrogate + "d\"=dword:1\n\"e" +
             test::kOverlongNul + "f\"=dword:1\n" + "\"g" + test::kCutShort + "h\"=dword:1\n" +
             "\"i" + test::kOverlong + "j" + test::kPastUnicode + "k\"=dword:1\n",
         {{"UV", u"ab", test::sz(u"xy")},
          {"UV", std::u16string{u'c', 0xD800, u'd'}, one},
          {"UV", u"ef", one},
          {"UV", u"gh", one},
          {"UV", u"ijk", one}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const WineHive hive = WineHive::parse(c.text);
        for (const Expect& e : c.expects) {
            EXPECT_EQ(get(hive, e.key, e.name), e.value) << e.key;
            EXPECT_NE(hive.findKey(path(e.key)), nullptr) << e.key;
        }
        for (const std::string& key : c.absentKeys)
            EXPECT_EQ(hive.findKey(path(key)), nullptr) << key;
        EXPECT_EQ(hive.serialize(kNow), c.text);

        // Another key written: the file is the same but for that key's section.
        WineHive edited = WineHive::parse(c.text);
        EXPECT_TRUE(edited.setValue(path("Other"), u"n", dword(9)));
        std::string written = edited.serialize(kNow);
        const std::string section = "[Other" + std::string(kNowLines) + "\"n\"=dword:00000009\n";
        const auto at = written.find(section);
        ASSERT_NE(at, std::string::npos);
        written.erase(at, section.size());
        EXPECT_EQ(withoutBlankLines(written), withoutBlankLines(c.text));
    }
}

// A key that is written anew gets its names as Wine read them, which is what Wine itself
// writes when it saves.
TEST(WineHiveNames, ARewrittenKeyHasItsNamesAsWineReadThem) {
    WineHive hive =
        WineHive::parse(kHeader + "\n[U] 1\n\"a" + test::kLoneByte + "b\"=\"x" + test::kLoneByte +
                        "y\"\n\"c" + test::kSurrogate + "d\"=dword:1\n");
    EXPECT_TRUE(hive.setValue(path("U"), u"n", dword(2)));
    EXPECT_EQ(hive.serialize(kNow), kHeader + "\n[U" + std::string(kNowLines) +
                                        "\"ab\"=\"xy\"\n\"c\\xd800d\"=dword:00000001\n"
                                        "\"n\"=dword:00000002\n");
}

// Wine's own save would drop the last NUL of "a\0" and give two values one name.
TEST(WineHiveNames, ANameEndingInNulStaysItselfWhenItsKeyIsRewritten) {
    const std::string file = kHeader + "\n[U] 1\n\"a\\0\"=dword:1\n\"a\"=dword:2\n";
    WineHive hive = WineHive::parse(file);
    EXPECT_TRUE(hive.setValue(path("U"), u"n", dword(3)));
    const WineHive again = WineHive::parse(hive.serialize(kNow));
    EXPECT_EQ(get(again, "U", std::u16string(u"a\0", 2)), dword(1));
    EXPECT_EQ(get(again, "U", u"a"), dword(2));
    EXPECT_EQ(get(again, "U", u"n"), dword(3));
}

}  // namespace
}  // namespace tintora
