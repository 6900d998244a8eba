/*
 * Tests Registry, the value reader and writer on top of WineHiveStore, against hive files written
 * into a temporary folder. Reads return the given default unless the key exists and the value has
 * exactly the type asked for, a DWORD being a four-byte REG_DWORD and a string a REG_SZ cut at its
 * first NUL. Key paths match without regard to case and may end in a backslash but not start with
 * one. Subkeys are enumerated in a case-blind order, and writes create missing keys and store
 * texts with their NUL.
 */
#include "core/icq/Registry.h"

#include <gtest/gtest.h>

#include "core/registry/WineHiveStore.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using test::dataPath;
using test::readFile;
using test::TempDir;
using test::writeFile;

constexpr auto HKCU = RootKey::CurrentUser;

// A hive file holding `lines` as the values of the key "K".
std::string hiveWith(const std::string& lines) {
    return "WINE REGISTRY Version 2\n\n[K] 1797120000\n" + lines + "\n";
}

// Each case writes one value line into a fresh hive and reads it back as a DWORD or as a string,
// with 7 or "d" as the default that shows when the read is refused.
TEST(Registry, ReadsFollowTheRoutinesRules) {
    const struct {
        std::string what, line, key, name;
        bool dword;
        std::int32_t dwordDefault = 0, dwordWant = 0;
        std::string stringDefault = {}, stringWant = {};
    } cases[] = {
        {"dword", "\"v\"=dword:00000005", "K", "v", true, 7, 5},
        {"negative dword", "\"v\"=dword:8000000f", "K", "v", true, 7, -2147483633},
        {"text 5 is no dword", "\"v\"=\"5\"", "K", "v", true, 7, 7},
        {"8-byte binary", "\"v\"=hex:a0,00,00,00,00,00,00,00", "K", "v", true, 7, 7},
        {"4-byte binary", "\"v\"=hex:ff,00,00,00", "K", "v", true, 7, 7},
        {"3-byte dword type", "\"v\"=hex(4):01,02,03", "K", "v", true, 7, 7},
        {"absent dword", "\"w\"=dword:00000005", "K", "v", true, 7, 7},
        {"path with leading \\", "\"v\"=dword:00000005", "\\K", "v", true, 7, 7},
        {"trailing \\ and other case", "\"Value\"=dword:00000009", "k\\", "VALUE", true, 7, 9},
        {"text", "\"v\"=\"Alice\"", "K", "v", false, 0, 0, "d", "Alice"},
        {"empty text is not the default", "\"v\"=\"\"", "K", "v", false, 0, 0, "d", ""},
        {"cut at the first NUL", "\"v\"=\"ab\\0cd\"", "K", "v", false, 0, 0, "d", "ab"},
        {"no terminating NUL", "\"v\"=hex(1):42,00,6f,00,62,00", "K", "v", false, 0, 0, "d", "Bob"},
        {"odd byte dropped", "\"v\"=hex(1):42,00,6f", "K", "v", false, 0, 0, "d", "B"},
        {"REG_EXPAND_SZ", "\"v\"=str(2):\"%TEMP%\"", "K", "v", false, 0, 0, "d", "d"},
        {"dword is no text", "\"v\"=dword:00000005", "K", "v", false, 0, 0, "d", "d"},
        {"non-ASCII", "\"v\"=\"Zo\\xeb \\x65e5\\x672c\"", "K", "v", false, 0, 0, "d", "Zoë 日本"},
        {"default value", "@=\"dflt\"", "K", "", false, 0, 0, "d", "dflt"},
        {"absent text", "", "K", "v", false, 0, 0, "d", "d"},
        {"missing key", "\"v\"=\"x\"", "K\\Sub", "v", false, 0, 0, "d", "d"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeFile(dir / "user.reg", hiveWith(c.line));
        WineHiveStore store(dir / "user.reg");
        Registry reg(store);
        if (c.dword)
            EXPECT_EQ(reg.GetDWORDValue(HKCU, c.key, c.name, c.dwordDefault), c.dwordWant)
                << c.what;
        else
            EXPECT_EQ(reg.GetStringValue(HKCU, c.key, c.name, c.stringDefault), c.stringWant)
                << c.what;
    }
}

// No hive file exists here, and reads still give the built-in defaults of 0, the empty string and
// no subkeys.
TEST(Registry, DefaultsWhenOmitted) {
    TempDir dir;
    WineHiveStore store(dir / "user.reg");
    Registry reg(store);
    EXPECT_EQ(reg.GetDWORDValue(HKCU, "K", "v"), 0);
    EXPECT_EQ(reg.GetStringValue(HKCU, "K", "v"), "");
    EXPECT_TRUE(reg.EnumSubKeys(HKCU, "K").empty());
}

// Owner keys come back in text order, so 100200300 sorts before 12345.
TEST(Registry, ReadsTheFixtures) {
    TempDir dir;
    writeFile(dir / "user.reg", readFile(dataPath("wine/owners-icq2000.reg")));
    WineHiveStore store(dir / "user.reg");
    Registry reg(store);
    const std::string owners = "Software\\Mirabilis\\ICQ\\Owners\\";
    EXPECT_EQ(reg.EnumSubKeys(HKCU, owners),
              (std::vector<std::string>{"100200300", "12345", "4242", "67890", "8080"}));
    EXPECT_EQ(reg.GetDWORDValue(HKCU, owners, "LastOwner"), 67890);
    const struct {
        std::string uin, name;
    } names[] = {{"100200300", "Zoë Ørsted 日本"},
                 {"12345", "Alice"},
                 {"4242", "(none)"},
                 {"67890", ""},
                 {"8080", "Say \"hi\" C:\\Temp\\ a=b"}};
    // 4242 has no Name value, so the default shows; 67890 has an empty Name, which is returned as
    // the empty string.
    for (const auto& n : names)
        EXPECT_EQ(reg.GetStringValue(HKCU, owners + n.uin, "Name", "(none)"), n.name) << n.uin;
    EXPECT_EQ(reg.GetDWORDValue(HKCU, owners + "12345\\Windows\\ReceiveMsg", "Back Color"),
              0x00E6D8AD);
    EXPECT_EQ(reg.GetStringValue(HKCU, owners + "12345\\ICQ Chat", "New Font Name"), "Courier New");
    EXPECT_EQ(reg.GetDWORDValue(HKCU, owners + "67890\\Windows\\Message", "Back Color", -1), -1);

    // The same store sees the rewritten file, so the reads below use the second fixture.
    writeFile(dir / "user.reg", readFile(dataPath("wine/value-types.reg")));
    EXPECT_EQ(reg.GetDWORDValue(HKCU, owners, "LastOwner"), 24680);
    // Values stored with a type other than the one asked for; the string reads use 24680 as their
    // default, so a refused read shows that number.
    const struct {
        std::string key, name;
        bool dword;
        std::int32_t dwordDefault = 0, dwordWant = 0;
        std::string textWant = {};
    } wrongTypes[] = {
        {"13579", "Name", false, 0, 0, "Bob"},
        {"13579\\Windows\\Message", "New Font Name", false, 0, 0, "Arial"},
        {"13579\\Windows\\Message", "New Font Height", true, 160, 170},
        {"13579\\Windows\\Message", "Font Effects", true, 0, 12},
        {"13579\\Windows\\Message", "Back Color", true, 0, 0x00FFFFFF},
        {"13579\\Windows\\Message", "Pen Color", true, 0, 0x00000080},
        {"24680", "Name", false, 0, 0, "24680"},
        {"24680\\Windows\\Message", "Back Color", true, 0, 0},
        {"24680\\Windows\\Message", "Pen Color", true, 0, 0},
        {"24680\\Windows\\Message", "New Font Height", true, 160, 160},
        {"24680\\Windows\\Message", "Font Effects", true, 0, 12},
        {"24680\\Windows\\Message", "New Font Name", false, 0, 0, "ab"},
    };
    for (const auto& w : wrongTypes) {
        if (w.dword)
            EXPECT_EQ(reg.GetDWORDValue(HKCU, owners + w.key, w.name, w.dwordDefault), w.dwordWant)
                << w.key << " " << w.name;
        else
            EXPECT_EQ(reg.GetStringValue(HKCU, owners + w.key, w.name, "24680"), w.textWant)
                << w.key << " " << w.name;
    }
    // The order folds letters to lower case, so ^, _ and ` come before A, digits compare as text
    // so 10 precedes 9, and é, beyond ASCII, comes last.
    EXPECT_EQ(reg.EnumSubKeys(HKCU, "software\\tintora scratch\\order\\"),
              (std::vector<std::string>{"10", "9", "^c", "_u", "`g", "A", "a1", "b", "br[ack]et",
                                        "E", "Grüße", "q\"uoted", "sl/ash", "Z", "~t", "é"}));
}

TEST(Registry, EnumerationEndsAtANameTooLongForItsBuffer) {
    const std::string fits(254, 'b');  // 255 characters with its NUL
    const std::string tooLong = "c" + std::string(254, 'x');
    std::string wideFits;  // 254 UTF-16 units in 508 UTF-8 bytes
    // Each pass appends two escaped é, each one UTF-16 unit but two UTF-8 bytes.
    for (int i = 0; i < 127; ++i)
        wideFits += "\\xe9\\xe9";
    TempDir dir;
    writeFile(dir / "user.reg", "WINE REGISTRY Version 2\n\n[K\\\\a]\n[K\\\\" + fits + "]\n[K\\\\" +
                                    tooLong + "]\n[K\\\\d]\n");
    WineHiveStore store(dir / "user.reg");
    Registry reg(store);
    // The 255-character name ends the enumeration, so d, which sorts after it, is not listed
    // either; a path with a leading backslash finds no key.
    EXPECT_EQ(reg.EnumSubKeys(HKCU, "K"), (std::vector<std::string>{"a", fits}));
    EXPECT_TRUE(reg.EnumSubKeys(HKCU, "Nowhere").empty());
    EXPECT_TRUE(reg.EnumSubKeys(HKCU, "\\K").empty());

    writeFile(dir / "user.reg", "WINE REGISTRY Version 2\n\n[L\\\\" + wideFits + "]\n");
    ASSERT_EQ(reg.EnumSubKeys(HKCU, "L").size(), 1u);
    // The limit counts UTF-16 units, so a name of 508 UTF-8 bytes still fits.
    EXPECT_EQ(reg.EnumSubKeys(HKCU, "L")[0].size(), 508u);
}

TEST(Registry, WritesCreateKeysAndReadBack) {
    TempDir dir;
    writeFile(dir / "user.reg", readFile(dataPath("wine/owners-icq2000.reg")));
    WineHiveStore store(dir / "user.reg");
    Registry reg(store);
    const std::string style = "Software\\Mirabilis\\ICQ\\Owners\\777\\Windows\\Message\\";
    // -2147483633 is 0x8000000f, which the file below holds as dword:8000000f.
    reg.SaveDWORDValue(HKCU, style, "Back Color", -2147483633);
    reg.SaveStringValue(HKCU, style, "New Font Name", "Zoë 日本");
    reg.SaveStringValue(HKCU, "Software\\Mirabilis\\ICQ\\Owners\\777", "Name", "");
    EXPECT_TRUE(store.lastResult().ok()) << store.lastResult().message;

    EXPECT_EQ(reg.GetDWORDValue(HKCU, style, "Back Color"), -2147483633);
    EXPECT_EQ(reg.GetStringValue(HKCU, style, "New Font Name"), "Zoë 日本");
    EXPECT_EQ(reg.GetStringValue(HKCU, "Software\\Mirabilis\\ICQ\\Owners\\777", "Name", "d"), "");
    // An empty text is stored as its UTF-16 NUL alone, two zero bytes of type REG_SZ.
    EXPECT_EQ(store.queryValue("Software\\Mirabilis\\ICQ\\Owners\\777", "Name"),
              (RegValue{regtype::Sz, {0, 0}}));
    EXPECT_EQ(reg.EnumSubKeys(HKCU, "Software\\Mirabilis\\ICQ\\Owners"),
              (std::vector<std::string>{"100200300", "12345", "4242", "67890", "777", "8080"}));

    // Texts are stored with their NUL, so Wine keeps them in the plain string form.
    const std::string file = readFile(dir / "user.reg");
    EXPECT_NE(file.find("\"New Font Name\"=\"Zo\\xeb \\x65e5\\x672c\"\n"), std::string::npos);
    EXPECT_NE(file.find("\"Back Color\"=dword:8000000f\n"), std::string::npos);
    // The new owner key gets a section of its own, with backslashes doubled by the file's
    // escaping.
    EXPECT_NE(file.find("[Software\\\\Mirabilis\\\\ICQ\\\\Owners\\\\777] "), std::string::npos);

    // A path that names no key writes nothing.
    reg.SaveDWORDValue(HKCU, "\\Windows\\Message", "Back Color", 1);
    EXPECT_EQ(store.lastResult().code, StoreError::BadPath);
    EXPECT_EQ(readFile(dir / "user.reg"), file);
}

}  // namespace
}  // namespace tintora
