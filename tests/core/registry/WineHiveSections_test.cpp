// Where a hive file's sections begin and end, and what a write keeps of them: the cases
// that a reader which finds key lines without reading every value could get wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <random>
#include <set>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHive.h"
#include "support/RegValues.h"

namespace tintora {
namespace {

using test::dword;
using test::sz;

// Tests that WineHive::parse puts section boundaries where Wine's loader would, and that serialize
// gives back every untouched byte while rewriting only what a write touched. Each test parses
// literal or generated hive text and queries it through findKey and findValue, directly or via the
// get and subkeyNames helpers. It then compares serialize(kNow) with the text it expects. kNow
// fixes the written timestamp so that rewritten key lines can be compared exactly. The last two
// tests stress size, with a million nested keys and a million entries in reverse order.
constexpr std::uint64_t kNow = 116444736000000000ULL + 1797120000ULL * 10000000ULL;
// kNow is 1797120000 seconds in 100-nanosecond ticks, added to the FILETIME offset of the Unix
// epoch. A key line that serialize(kNow) rewrites ends with those seconds and is followed by a
// #time line. This string is that tail, from the closing bracket on, for concatenating into
// expected text.
constexpr std::string_view kNowLines = "] 1797120000\n#time=1dd8a94e56e8000\n";
// Prepended to most cases because the parser takes a file's first line as the header. Without it,
// the first key line would be consumed, as the last case of the first test shows.
const std::string kHeader = "WINE REGISTRY Version 2\n";
// What a value reads as when its continued hex data is cut off by a key line or by the end of the
// file: type None and no bytes. The write tests show it rewritten as hex(0):.
const RegValue kNone{regtype::None, {}};

// Splits a key path with single backslash separators into the UTF-16 components that findKey and
// setValue take.
std::vector<std::u16string> path(std::string_view keyPath) {
    return *keyPathComponents(keyPath);
}

// Gives nullopt both when the key is missing and when the value is missing, so an expectation of
// nullopt covers either. An empty name addresses the default value, which the file writes as @.
std::optional<RegValue> get(const WineHive& hive, std::string_view key, std::string_view name) {
    const WineKey* k = hive.findKey(path(key));
    if (!k)
        return std::nullopt;
    const WineValue* v = k->findValue(utf8ToUtf16(name));
    return v ? std::optional<RegValue>(v->value) : std::nullopt;
}

// Lists direct subkeys in the order subkeys() yields them; an empty key path means the root. A
// missing key gives an empty list, not a failure.
std::vector<std::string> subkeyNames(const WineHive& hive, std::string_view key) {
    std::vector<std::string> names;
    if (const WineKey* k = hive.findKey(path(key)))
        for (const WineKey* sub : k->subkeys())
            names.push_back(utf16ToUtf8(sub->name()));
    return names;
}

// One lookup in a case; a value of nullopt means the key or the value must not be found.
struct Expect {
    std::string key, name;
    std::optional<RegValue> value;
};

// What is read from files whose lines a section index must follow as Wine's loader does,
// and that each of them is written back unchanged.
TEST(WineHiveSections, KeyLinesAreFoundWhereWinesLoaderFindsThem) {
    // Each case is a whole file and the lookups that must hold after parsing. In the first case,
    // "[B]" comes after a line ending in a backslash, so it is continuation data of A's h. h then
    // reads as kNone, and "v" belongs to A, not to B.
    const struct {
        std::string what, text;
        std::vector<Expect> expects;
    } cases[] = {
        {"a key line inside continued hex data belongs to the value",
         kHeader + "[A]\n\"h\"=hex:01,\\\n[B]\n\"v\"=dword:1\n",
         {{"A", "h", kNone}, {"A", "v", dword(1)}, {"B", "v", std::nullopt}}},
        {"and so after several continuation lines",
         kHeader + "[A]\n\"h\"=hex:01,\\\n  02,\\\n  [B]\n\"v\"=dword:2\n",
         {{"A", "h", kNone}, {"A", "v", dword(2)}, {"B", "v", std::nullopt}}},
        {"data continued by an empty line ends there; the key line after it is one",
         kHeader + "[A]\n\"h\"=hex:01,\\\n\n[B]\n\"v\"=dword:3\n",
         {{"A", "h", RegValue{regtype::Binary, {1}}}, {"B", "v", dword(3)}}},
        {"a backslash that continues nothing: a string, a bad key line, bad hex",
         kHeader + "[A]\n\"s\"=\"C:\\\\\"\n[B]\n\"v\"=dword:4\n[C\n\"w\"=hex:01,\\\n[D]\n"
                   "\"x\"=dword:5\n[E]\n\"y\"=hex:zz,\\\n[F]\n\"z\"=dword:6\n",
         {{"A", "s", sz(u"C:\\")},
          {"B", "v", dword(4)},
          {"D", "x", dword(5)},
          {"F", "z", dword(6)}}},
        {"a line taken by continued hex data ends it, whatever it would continue itself",
         kHeader + "[A]\n\"h\"=hex:01,\\\n\"g\"=hex:02,\\\n[B]\n\"v\"=dword:9\n[C]\n"
                   "\"i\"=hex:03,\\\n; C:\\\n[D]\n\"w\"=dword:10\n",
         {{"A", "h", kNone}, {"A", "g", std::nullopt}, {"B", "v", dword(9)},
          {"C", "i", kNone}, {"D", "w", dword(0x10)}}},
        {"a continuation line of a backslash alone goes on",
         kHeader + "[A]\n\"h\"=hex:01,\\\n\\\n[B]\n\"v\"=dword:11\n",
         {{"A", "h", kNone}, {"A", "v", dword(0x11)}, {"B", "v", std::nullopt}}},
        {"key lines in brackets elsewhere: inside strings, comments, after blanks",
         kHeader + "; [X]\n[A]\n\"s\"=\"[Y]\"\ngarbage [Z]\n \t[B]\n\"v\"=dword:7\n",
         {{"A", "s", sz(u"[Y]")}, {"B", "v", dword(7)}, {"X", "", std::nullopt}}},
        {"CRLF lines",
         "WINE REGISTRY Version 2\r\n\r\n[A\\\\B] 1\r\n#time=1\r\n\"h\"=hex:01,\\\r\n  02\r\n"
         "\r\n[C]\r\n\"v\"=dword:8\r\n",
         {{"A\\B", "h", RegValue{regtype::Binary, {1, 2}}}, {"C", "v", dword(8)}}},
        {"the last section without a line end",
         kHeader + "[A]\n\"v\"=dword:1\n\n[B]\n\"w\"=\"x\"",
         {{"A", "v", dword(1)}, {"B", "w", sz(u"x")}}},
        {"a key line as the very last bytes",
         kHeader + "[A]\n\"v\"=dword:1\n[B]",
         {{"A", "v", dword(1)}, {"B", "", std::nullopt}}},
        {"the header line is never a key line", "[A]\n\"v\"=dword:1\n", {{"A", "v", std::nullopt}}},
    };
    // No write is made, so serializing must return the input exactly, including CRLF ends, a
    // missing final newline and lines the reader ignored.
    for (const auto& c : cases) {
        const WineHive hive = WineHive::parse(c.text);
        for (const auto& e : c.expects)
            EXPECT_EQ(get(hive, e.key, e.name), e.value)
                << c.what << ": " << e.key << " " << e.name;
        EXPECT_EQ(hive.serialize(kNow), c.text) << c.what;
    }
    // In case 0 the root has only A, because [B] was data. In case 9 a key line that is the last
    // bytes of the file, with no line end, still creates B.
    EXPECT_EQ(subkeyNames(WineHive::parse(cases[0].text), ""), std::vector<std::string>{"A"});
    EXPECT_EQ(subkeyNames(WineHive::parse(cases[9].text), ""),
              (std::vector<std::string>{"A", "B"}));
}

// Key lines in any order, in any letter case, with empty components, each mostly a
// neighbour of the one before as in Wine's files: every key has the values of the last
// section that names it, and the tree holds exactly the keys named and their parents.
TEST(WineHiveSections, KeyPathsReadAsTheirComponentsWhateverTheLineBefore) {
    // A fixed seed makes every run build the same 20 files, so a failure repeats.
    std::mt19937 random(22);
    // Several names differ only in letter case ("ab", "aB", "Ab"), so one key is named by
    // different spellings in different sections.
    const std::vector<std::string> names = {"a", "A", "b", "ab", "aB", "Ab", "ba", "abc"};
    auto pick = [&] { return names[random() % names.size()]; };
    // Lower-cases ASCII letters; the lookups below use only folded names, so differently spelled
    // sections must land on one key.
    auto fold = [](std::string name) {
        for (char& c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    };
    for (int file = 0; file < 20; ++file) {
        std::string text = kHeader;
        std::map<std::vector<std::string>, std::uint32_t> last;  // folded path: its last section
        // Every folded path and each of its prefixes: the keys the tree must hold, including
        // parents that no key line names.
        std::set<std::vector<std::string>> keys;
        std::vector<std::string> parts;
        for (std::uint32_t section = 0; section < 400; ++section) {
            // Step 0 drops the last component, step 1 adds one (up to five deep), step 2 replaces
            // the last one and step 3 keeps the path. Each key line is therefore mostly a
            // neighbour of the one before.
            const auto step = random() % 4;
            if (step == 0 && !parts.empty())
                parts.pop_back();
            else if (step == 1 && parts.size() < 5)
                parts.push_back(pick());
            else if (step == 2 && !parts.empty())
                parts.back() = pick();
            // A pop can empty the path; a key line always names at least one component.
            if (parts.empty())
                parts.push_back(pick());
            // One key line in eight starts with a separator (a doubled backslash in the file's
            // escaping). That gives an empty first component, which the lookups below leave out.
            std::string line = random() % 8 ? "\n[" : "\n[\\\\";
            for (std::size_t i = 0; i < parts.size(); ++i)
                line += (i == 0 ? "" : random() % 8 ? "\\\\" : "\\\\\\\\") + parts[i];
            char data[64];
            // One line in eight ends in a separator before the bracket. Value v holds the section
            // number in eight hex digits, so the value read back shows which section the reader
            // kept.
            std::snprintf(data, sizeof data, "%s] 1\n\"v\"=dword:%08x\n",
                          random() % 8 ? "" : "\\\\", section);
            text += line + data;
            std::vector<std::string> folded;
            for (const std::string& part : parts) {
                // Inserting after each push records every prefix of the path, so parents are
                // counted.
                folded.push_back(fold(part));
                keys.insert(folded);
            }
            // A later section with the same folded path overwrites the number: a key's values must
            // come from the last section that names it.
            last[folded] = section;
        }
        const WineHive hive = WineHive::parse(text);
        for (const auto& [folded, section] : last) {
            std::vector<std::u16string> at;
            for (const std::string& part : folded)
                at.push_back(utf8ToUtf16(part));
            const WineKey* key = hive.findKey(at);
            ASSERT_NE(key, nullptr) << file;
            const WineValue* v = key->findValue(u"v");
            ASSERT_NE(v, nullptr) << file;
            EXPECT_EQ(v->value, dword(section)) << file;
        }
        // Counts every key below the root with an explicit stack. The count must equal the set of
        // named paths and their parents, so no spelling or empty component may create an extra
        // key.
        std::size_t count = 0;
        std::vector<const WineKey*> stack{&hive.root()};
        while (!stack.empty()) {
            const WineKey* key = stack.back();
            stack.pop_back();
            for (const WineKey* sub : key->subkeys()) {
                ++count;
                stack.push_back(sub);
            }
        }
        EXPECT_EQ(count, keys.size()) << file;
        // Nothing was written, so even the doubled and trailing separators must come back as they
        // were read.
        EXPECT_EQ(hive.serialize(kNow), text) << file;
    }
}

// Each write on a hand-made file, and the file it gives.
TEST(WineHiveSections, WritesKeepEveryOtherByte) {
    // Copied into a std::string so that it can be joined with + to the expected text.
    const std::string now(kNowLines);
    // Each case makes one setValue and expects the exact file. In the first case, [K] and [k] are
    // one key. The rewrite goes in place of the first section: key name, kNowLines, then every
    // value in sorted order. The [k] section and its blank line vanish. "A"=dword:3 from the later
    // section replaces "a"=dword:1 but keeps the spelling "a". A new key, as in the third case, is
    // placed before the first section that sorts after it.
    const struct {
        std::string what, text, key, name;
        RegValue value;
        std::string want;
    } cases[] = {
        {"a key spelled in two sections is written whole in the first",
         kHeader + "\n[K] 1\n#time=1\n\"a\"=dword:1\n\n[L] 2\n\"l\"=dword:2\n\n"
                   "[k] 3\n#time=3\n\"b\"=dword:2\n\"A\"=dword:3\n\n[M] 4\n",
         "K", "c", dword(4),
         kHeader + "\n[K" + now +
             "\"a\"=dword:00000003\n\"b\"=dword:00000002\n\"c\"=dword:00000004\n\n"
             "[L] 2\n\"l\"=dword:2\n\n[M] 4\n"},
        {"the value after a key line inside continued hex data",
         kHeader + "\n[A] 1\n\"h\"=hex:01,\\\n[B] 2\n\"v\"=dword:1\n\n[C] 3\n", "A", "v", dword(9),
         kHeader + "\n[A" + now + "\"h\"=hex(0):\n\"v\"=dword:00000009\n\n[C] 3\n"},
        {"the key that such a line names is a new key",
         kHeader + "\n[A] 1\n\"h\"=hex:01,\\\n[B] 2\n\"v\"=dword:1\n\n[C] 3\n", "B", "v", dword(9),
         kHeader + "\n[A] 1\n\"h\"=hex:01,\\\n[B] 2\n\"v\"=dword:1\n\n[B" + now +
             "\"v\"=dword:00000009\n\n[C] 3\n"},
        {"CRLF lines stay, the rewritten key gets Wine's line ends",
         "WINE REGISTRY Version 2\r\n\r\n[A] 1\r\n\"a\"=dword:1\r\n\r\n[B] 2\r\n\"b\"=dword:2\r\n",
         "A", "a", dword(5),
         "WINE REGISTRY Version 2\r\n\r\n[A" + now +
             "\"a\"=dword:00000005\n\r\n[B] 2\r\n\"b\"=dword:2\r\n"},
        {"the last section without a line end, rewritten",
         kHeader + "\n[A] 1\n\"a\"=dword:1\n\n[B] 2\n\"b\"=dword:2", "B", "b", dword(6),
         kHeader + "\n[A] 1\n\"a\"=dword:1\n\n[B" + now + "\"b\"=dword:00000006\n"},
        {"an option line that ends in two CRs, rewritten as it reads",
         kHeader + "\n[A] 1\n#class=\"x\"\r\r\n\"a\"=dword:1\n", "A", "a", dword(5),
         kHeader + "\n[A" + now + "#class=\"x\"\n\"a\"=dword:00000005\n"},
        {"the last section without a line end, followed by a new key",
         kHeader + "\n[A] 1\n\"a\"=dword:1\n\n[B] 2\n\"b\"=dword:2", "C", "c", dword(7),
         kHeader + "\n[A] 1\n\"a\"=dword:1\n\n[B] 2\n\"b\"=dword:2\n\n[C" + now +
             "\"c\"=dword:00000007\n"},
    };
    for (const auto& c : cases) {
        WineHive hive = WineHive::parse(c.text);
        // setValue's result converts to true on success.
        EXPECT_TRUE(hive.setValue(path(c.key), utf8ToUtf16(c.name), c.value)) << c.what;
        const std::string written = hive.serialize(kNow);
        EXPECT_EQ(written, c.want) << c.what;
        // Parsing the written file must give back the value that was set, so each expected text is
        // also a readable file.
        EXPECT_EQ(get(WineHive::parse(written), c.key, c.name), c.value) << c.what;
    }
}

// Hex data continued over lines needs the line that ends it. A write must never let it
// take a different line, or one key's write would change another key's value.
TEST(WineHiveSections, AWriteNeverChangesContinuedHexDataOfAnotherKey) {
    // Copied into a std::string so that it can be joined with + to the expected text.
    const std::string now(kNowLines);
    // In each case the key written is not A, yet A's continued h could be changed by what the
    // write puts after it. In the first two cases, new lines for B would otherwise be read as h's
    // data, so h's line is rewritten as hex(0):. A's key line itself is kept. In the third case,
    // the blank line that ends h stays even though [b]'s section is dropped.
    const struct {
        std::string what, text, key;
        RegValue other;  // what A's "h" reads
        std::string want;
    } cases[] = {
        {"a file cut short after a continuation, then a new key after it",
         kHeader + "\n[A] 1\n\"h\"=hex:01,02,\\", "B", kNone,
         kHeader + "\n[A] 1\n\"h\"=hex(0):\n\n[B" + now + "\"v\"=dword:00000001\n"},
        {"the same with a line end", kHeader + "\n[A] 1\n\"h\"=hex:01,02,\\\n", "B", kNone,
         kHeader + "\n[A] 1\n\"h\"=hex(0):\n\n[B" + now + "\"v\"=dword:00000001\n"},
        {"data ended by the blank line before a section that the write leaves out",
         kHeader + "\n[B] 1\n\n[A] 2\n\"h\"=hex:01,02,\\\n\n[b] 3\n\"w\"=dword:2\n", "B",
         RegValue{regtype::Binary, {1, 2}},
         kHeader + "\n[B" + now +
             "\"v\"=dword:00000001\n\"w\"=dword:00000002\n\n[A] 2\n"
             "\"h\"=hex:01,02,\\\n\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(get(WineHive::parse(c.text), "A", "h"), c.other) << c.what;
        WineHive hive = WineHive::parse(c.text);
        EXPECT_TRUE(hive.setValue(path(c.key), u"v", dword(1))) << c.what;
        const std::string written = hive.serialize(kNow);
        EXPECT_EQ(written, c.want) << c.what;
        const WineHive after = WineHive::parse(written);
        EXPECT_EQ(get(after, "A", "h"), c.other) << c.what;
        EXPECT_EQ(get(after, c.key, "v"), dword(1)) << c.what;
    }
}

// Keys nested a million deep: nothing walks the tree by recursion.
TEST(WineHiveSections, AMillionNestedKeys) {
    // Each level adds at most three bytes to the key line, which is what the reserve below allows
    // for.
    constexpr std::size_t kDepth = 1000000;
    std::string text = kHeader + "\n[";
    text.reserve(kDepth * 3 + 100);
    for (std::size_t i = 0; i < kDepth; ++i)
        text += i ? "\\\\k" : "k";
    text += "] 1\n\"v\"=dword:1\n";
    // The file spells each component "k"; looking it up as "K" also checks case-insensitive
    // matching at every level.
    std::vector<std::u16string> deepest(kDepth, u"K");
    {
        // Scoped so that both hives are destroyed inside the test; destruction must not recurse
        // either.
        WineHive hive = WineHive::parse(text);
        ASSERT_NE(hive.findKey(deepest), nullptr);
        EXPECT_EQ(hive.findKey(deepest)->findValue(u"v")->value, dword(1));
        // A new key one level below the deepest one, so setValue must create a key at depth a
        // million and one.
        auto below = deepest;
        below.push_back(u"new");
        EXPECT_TRUE(hive.setValue(below, u"w", dword(2)));
        EXPECT_TRUE(hive.setValue(deepest, u"v", dword(3)));
        // Reparsing the serialized text checks that both writes survive a full round trip at this
        // depth.
        const WineHive again = WineHive::parse(hive.serialize(kNow));
        EXPECT_EQ(again.findKey(deepest)->findValue(u"v")->value, dword(3));
        EXPECT_EQ(again.findKey(below)->findValue(u"w")->value, dword(2));
    }  // and both trees are freed
}

// Keys and values in the reverse of Wine's order, as a hand-edited file may have them. At
// this size inserting each value into sorted order (n squared) takes over half an hour, far
// past the test's time limit; sorting once takes a few seconds.
TEST(WineHiveSections, ReversedOrderFiles) {
    constexpr int kCount = 1000000;
    // Zero-padded to six digits, so the string order of names equals their numeric order.
    auto name = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "n%06d", i);
        return std::string(buf);
    };
    auto hex = [](int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%08x", i);
        return std::string(buf);
    };
    std::string values = kHeader + "\n[K]\n";
    std::string keys = kHeader;
    // Counts down from kCount - 1 to 0, writing values and key lines in reverse sorted order.
    for (int i = kCount; i-- > 0;) {
        values += "\"" + name(i) + "\"=dword:" + hex(i) + "\n";
        // Each key line names R\nNNNNNN in the file's doubled-backslash escaping, followed by a
        // default value (@).
        keys += "\n[R\\\\" + name(i) + "]\n@=dword:" + hex(i) + "\n";
    }
    const WineHive byValue = WineHive::parse(values);
    // values() must come back sorted even though the file lists them in reverse, so read[i] holds
    // name(i).
    const auto& read = byValue.findKey(path("K"))->values();
    ASSERT_EQ(read.size(), std::size_t(kCount));
    // Samples every 997th entry to keep the checks fast over a million entries.
    for (int i = 0; i < kCount; i += 997) {
        EXPECT_EQ(utf16ToUtf8(read[i].name), name(i));
        EXPECT_EQ(get(byValue, "K", name(i)), dword(std::uint32_t(i)));
    }
    const WineHive byKey = WineHive::parse(keys);
    const auto names = subkeyNames(byKey, "R");
    ASSERT_EQ(names.size(), std::size_t(kCount));
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    for (int i = 0; i < kCount; i += 997)
        EXPECT_EQ(get(byKey, "R\\" + name(i), ""), dword(std::uint32_t(i)));
    // No write was made, so serializing keeps the file's reverse order byte for byte, even though
    // the tree is sorted.
    EXPECT_EQ(byKey.serialize(kNow), keys);
}

}  // namespace
}  // namespace tintora
