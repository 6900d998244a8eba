// Our reading of user.reg held against Wine's own. A hive with the names and lines that a
// reader can get wrong (every UTF-16 unit as a value name, many as key names, names longer
// than Wine keeps, bytes that are not UTF-8, continued and malformed lines) is loaded by
// Wine in a prefix of the test's own, and a Windows program writes down what Wine holds
// (tests/wine/registry_walk.cpp): keys, values, types and bytes, in Wine's order. The
// hive must read the same. Then the store writes to the file, and Wine must again read
// what the hive reads.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHive.h"
#include "core/registry/WineHiveStore.h"
#include "support/NotUtf8.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"
#include "support/posix/WinePrefix.h"

namespace tintora {
namespace {

using test::dword;
using test::sz;

const std::string kRoot = "Software\\Tintora View";
const std::string kCases = kRoot + "\\Cases";

// A name as the walker writes it.
std::string shown(std::u16string_view name) {
    std::string out;
    char escape[8];
    for (const char16_t unit : name) {
        if (unit < 0x20 || unit > 0x7E || unit == u'\\' || unit == u'"' || unit == u'[' ||
            unit == u']') {
            std::snprintf(escape, sizeof escape, "\\x%04x", static_cast<unsigned>(unit));
            out += escape;
        } else {
            out += static_cast<char>(unit);
        }
    }
    return out;
}

// The walker's listing, of the key as our hive reads it.
void describe(const WineKey& key, const std::string& path, std::string& out) {
    out += "[" + path + "]\n";
    char byte[4];
    for (const WineValue& v : key.values()) {
        out += "\"" + shown(v.name) + "\" " + std::to_string(v.value.type) + " ";
        for (const std::uint8_t b : v.value.data) {
            std::snprintf(byte, sizeof byte, "%02x", static_cast<unsigned>(b));
            out += byte;
        }
        out += "\n";
    }
    for (const WineKey* sub : key.subkeys())
        describe(*sub, path + "\\" + shown(sub->name()), out);
}

std::string ourView(const std::filesystem::path& userReg) {
    const WineHive hive = WineHive::load(test::readFile(userReg));
    const WineKey* key = hive.findKey(*keyPathComponents(kRoot));
    if (!key)
        return "no such key\n";
    std::string out;
    describe(*key, "", out);
    return out;
}

// The first line where two listings differ, with its line number, to keep a failure short.
std::string firstDifference(const std::string& ours, const std::string& wines) {
    std::istringstream a(ours), b(wines);
    std::string x, y;
    for (int line = 1;; ++line) {
        const bool moreA = static_cast<bool>(std::getline(a, x));
        const bool moreB = static_cast<bool>(std::getline(b, y));
        if (!moreA && !moreB)
            return {};
        if (!moreA || !moreB || x != y)
            return "line " + std::to_string(line) +
                   "\n  ours:  " + (moreA ? x.substr(0, 300) : "(end)") +
                   "\n  Wine's: " + (moreB ? y.substr(0, 300) : "(end)");
    }
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// The key line of a key below the cases' key, `below` as the file spells it but with '/'
// between the names.
std::string keyLine(const std::string& below) {
    std::string line = "[";
    for (const char c : kCases + "/")
        line += c == '\\' || c == '/' ? std::string("\\\\") : std::string(1, c);
    for (const char c : below)
        line += c == '/' ? std::string("\\\\") : std::string(1, c);
    return line + "]\n";
}

// Every unit but NUL as a value name, in order of the units: the first spelling is kept and
// the last data wins where Wine takes two names for one.
std::string everyUnitAsAValueName() {
    std::string text = keyLine("Values");
    char line[40];
    for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
        std::snprintf(line, sizeof line, "\"\\x%04x\"=dword:%x\n", unit, unit);
        text += line;
    }
    return text;
}

// As key names, from the last unit down so that the subkeys come out of Wine's order:
// every unit that Unicode's lower case maps, what it maps them to, and a sample of the
// rest (all of them cost Wine a minute on a busy machine).
std::string unitsAsKeyNames() {
    std::vector<bool> chosen(0x10000);
    for (unsigned unit = 1; unit <= 0xFFFF; ++unit) {
        const char16_t lower = simpleLower(static_cast<char16_t>(unit));
        if (lower != unit || unit % 61 == 0)
            chosen[unit] = chosen[lower] = true;
    }
    chosen['\\'] = false;  // the separator
    std::string text;
    char name[16];
    for (unsigned unit = 0xFFFF; unit >= 1; --unit) {
        if (!chosen[unit])
            continue;
        std::snprintf(name, sizeof name, "Keys/\\x%04x", unit);
        text += keyLine(name);
    }
    return text;
}

std::string handMadeCases() {
    const std::string k256(256, 'k');
    const std::string n257(257, 'n');
    const std::string smile = "\\xd83d\\xde00";
    std::string text;
    // Names longer than Wine keeps, and the lines after them.
    text += keyLine("Long/" + k256) + "\"v\"=dword:1\n";
    text += keyLine("Long/" + n257) + "\"w\"=dword:1\n";
    text += keyLine("Long/B/C/" + n257 + "/D") + "\"deep\"=dword:1\n";
    text += keyLine("Long/E/" + n257) + "\"h\"=hex:01,\\\n";
    text += keyLine("Long/F") + "\"f\"=dword:2\n";
    text += keyLine("Long/J/" + repeated(smile, 128)) + "\"e\"=dword:1\n";
    text += keyLine("Long/J/" + repeated(smile, 129)) + "\"e\"=dword:2\n";
    text += keyLine("Long/G") + "\"" + std::string(16383, 'v') + "\"=dword:1\n";
    text += "\"" + std::string(16384, 'w') + "\"=hex:01,\\\n";
    text += keyLine("Long/H") + "\"hh\"=dword:3\n";
    text += keyLine("Long/Deep" + repeated("/" + std::string(250, 'p'), 20)) + "@=dword:1\n";
    // Bytes that are not UTF-8, in names and data.
    text += keyLine("Bytes/U" + test::kLoneByte + "V");
    text += "\"a" + test::kLoneByte + "b\"=\"x" + test::kLoneByte + "y\"\n";
    text += "\"c" + test::kSurrogate + "d\"=dword:1\n";
    text += "\"e" + test::kOverlongNul + "f\"=dword:1\n";
    text += "\"g" + test::kCutShort + "h\"=dword:1\n";
    text += "\"i" + test::kOverlong + "j" + test::kPastUnicode + "k\"=dword:1\n";
    text += "\"\xC3\xA9t\xE2\x82\xAC\"=\"\xF0\x9F\x98\x80\"\n";  // good UTF-8
    text += keyLine("Bytes/" + test::kLoneByte) + "\"into the parent\"=dword:1\n";
    // Data forms, escapes, continued and malformed lines, a key in two sections.
    text += keyLine("Lines") + "\"a\"=hex:1,2,\\\n  3\n\"b\"=hex(4):01,02,03\n";
    text += "\"c\"=hex(b):01,00,00,00,00,00,00,00\n\"d\"=hex(1):41,00\n\"e\"=str(2):\"%T%\"\n";
    text += "\"m\"=str(7):\"a\\0b\"\n\"s\"=\"C:\\\\Temp\\\\ \\\"q\\\" \\x41\\101\\t\"\n";
    text += "\"n\"=dword:-1\n\"x\"=hex:zz,01\n\"t\"=foo:\"x\"\n\"u\"=\"no closing quote\n";
    text += "@=\"default\"\n\"dup\"=dword:1\n\"DUP\"=dword:2\n\"k\\x212a\"=dword:1\n";
    text += keyLine("lines") + "\"dup\"=dword:3\n\"late\"=dword:4\n";
    text += keyLine("Lines/x") + "\"h\"=hex:01,\\\n" + keyLine("Lines/in data") + "\"v\"=dword:1\n";
    // Subkeys made out of order.
    for (const char* name : {"b", "_u", "A", "\\x0130", "j", "~"})
        text += keyLine(std::string("Order/") + name);
    text += keyLine("Writes") + "\"k\"=\"1\"\n\"\\xe9\"=\"e\"\n";
    return text;
}

class WineView : public ::testing::Test {
  protected:
    void SetUp() override {
        TINTORA_SKIP_WITHOUT_WINE();
#ifdef TINTORA_TEST_REGISTRY_WALK
        walker_ = TINTORA_TEST_REGISTRY_WALK;
#endif
        if (walker_.empty() || !std::filesystem::exists(walker_)) {
            const std::string why = "registry_walk.exe was not built (no MinGW-w64)";
            if (test::WinePrefix::required())
                GTEST_FAIL() << why << ", and this build requires Wine";
            GTEST_SKIP() << why;
        }
        prefix_.emplace();
    }

    // What Wine holds below the root, as the walker writes it down.
    std::string winesView() {
        const auto listing = dir_ / "wine.txt";
        std::filesystem::remove(listing);
        const auto o = prefix_->wine({walker_.string(), kRoot, "Z:" + listing.string()});
        EXPECT_EQ(o.code, 0) << o.out << o.err;
        return std::filesystem::exists(listing) ? test::readFile(listing) : std::string();
    }

    std::filesystem::path walker_;
    test::TempDir dir_;
    std::optional<test::WinePrefix> prefix_;
};

TEST_F(WineView, WineReadsWhatTheStoreReadsAndWrites) {
    const auto userReg = prefix_->userReg();
    const std::string hive = test::readFile(userReg) + "\n" + everyUnitAsAValueName() +
                             unitsAsKeyNames() + handMadeCases();
    test::writeFile(userReg, hive);

    const std::string ours = ourView(userReg);
    const std::string wines = winesView();
    EXPECT_EQ(firstDifference(ours, wines), "");
    // Wine dropped what it does not keep: the comparison covers those cases.
    EXPECT_NE(wines.find("[\\Cases\\Long\\B\\C]\n"), std::string::npos);
    EXPECT_EQ(wines.find(std::string(257, 'n')), std::string::npos);

    // Wine saves the registry when its server stops: our own bytes go back before the
    // store writes.
    prefix_->stopServer();
    test::writeFile(userReg, hive);
    WineHiveStore store(userReg);
    const std::string longKey = kCases + "\\Long\\" + std::string(256, 'k');
    const std::vector<std::tuple<std::string, std::string, RegValue>> writes = {
        {kCases + "\\Writes", "\xE2\x84\xAA", sz(u"kelvin")},  // a value of its own
        {kCases + "\\Writes", "K", dword(3)},                  // the value "k"
        {kCases + "\\Writes", "\xC4\xB0", dword(4)},           // capital I with dot
        {kCases + "\\Writes", "\xC3\x89", sz(u"E acute")},     // the value "\xe9"
        {kCases + "\\Bytes\\UV", "new", dword(5)},             // a key read from bad bytes
        {longKey, std::string(16383, 'v'), dword(6)},          // the longest names Wine keeps
        {kCases + "\\Long\\B\\C", "n", dword(7)},              // made on the way to a dropped key
        {kCases + "\\Values", "\xE2\x84\xAA\xE2\x84\xAA", dword(8)},  // 65535 names rewritten
        {kCases + "\\Keys\\\xE2\x84\xAA", "v", dword(9)},
    };
    {
        RegistryBatch batch(store);
        for (const auto& [key, name, value] : writes)
            EXPECT_TRUE(store.setValue(key, name, value)) << key << " / " << name;
        // Refused: Wine would drop them.
        EXPECT_EQ(store.setValue(kCases + "\\Long\\" + std::string(257, 'n'), "x", dword(1)).code,
                  StoreError::BadPath);
        EXPECT_EQ(store.setValue(kCases + "\\Writes", std::string(16384, 'x'), dword(1)).code,
                  StoreError::BadPath);
        EXPECT_EQ(batch.commit().code, StoreError::BadPath);
    }
    for (const auto& [key, name, value] : writes)
        EXPECT_EQ(store.queryValue(key, name), value) << key << " / " << name;

    const std::string oursAfter = ourView(userReg);
    const std::string winesAfter = winesView();
    EXPECT_EQ(firstDifference(oursAfter, winesAfter), "");
    EXPECT_NE(winesAfter.find("[\\Cases\\Writes]\n\"k\" 4 03000000\n\"\\x00e9\" 1 "
                              "45002000610063007500740065000000\n\"\\x0130\" 4 04000000\n"
                              "\"\\x212a\" 1 6b0065006c00760069006e000000\n"),
              std::string::npos);
}

}  // namespace
}  // namespace tintora
