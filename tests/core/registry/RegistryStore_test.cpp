// What every registry store of the program promises, checked on the platform's own store
// (the file store on POSIX, the Win32 registry on Windows) through the same cases.
#include <gtest/gtest.h>

#include "core/registry/RegistryStore.h"
#include "support/RegValues.h"
#include "support/ScratchRegistry.h"

namespace tintora {
namespace {

using test::dword;
using test::sz;

// One value to store: a key path and value name in UTF-8, and the typed value that must come back.
struct ValueCase {
    const char* key;
    const char* name;
    RegValue value;
};

TEST(RegistryStore, ValuesComeBackWithTheirTypeAndExactData) {
    // The cases cover a dword with its top bit set, names and data beyond ASCII and beyond the
    // BMP, the default value under the empty name, empty strings, strings with no final NUL or
    // with inner NULs, and an empty Binary. Each must come back with its type and every byte.
    const ValueCase cases[] = {
        {"Software\\Mirabilis\\ICQ\\Owners", "LastOwner", dword(67890)},
        {"Software\\Mirabilis\\ICQ\\Owners\\12345\\Windows\\Message", "Back Color",
         dword(0x8000000F)},
        {"Software\\Mirabilis\\ICQ\\Owners\\12345\\Windows\\Message", "New Font Name",
         sz(u"Courier New")},
        {"Software\\Mirabilis\\ICQ\\Owners\\100200300", "Name",
         sz(u"Zo\u00eb \u00d8rsted \u65e5\u672c")},
        {"Software\\Mirabilis\\ICQ\\Owners\\8080", "Name", sz(u"Say \"hi\" C:\\Temp\\ a=b")},
        {"Software\\Gr\u00fc\u00dfe \u65e5\u672c", "Sch\u00f6n \U0001F600", sz(u"\U0001F600")},
        {"Software\\Scratch", "", sz(u"the default value")},
        {"Software\\Scratch", "Empty", sz(u"")},
        {"Software\\Scratch", "NoNul", {regtype::Sz, {'B', 0, 'o', 0, 'b', 0}}},
        {"Software\\Scratch", "Inner NUL", {regtype::Sz, {'a', 0, 0, 0, 'b', 0, 0, 0}}},
        {"Software\\Scratch", "Expand", sz(u"%USERPROFILE%\\Fonts", regtype::ExpandSz)},
        {"Software\\Scratch", "Binary", {regtype::Binary, {0xde, 0xad, 0xbe, 0xef}}},
        {"Software\\Scratch", "EmptyBinary", {regtype::Binary, {}}},
        {"Software\\Scratch", "Qword", {regtype::Qword, {1, 2, 3, 4, 5, 6, 7, 8}}},
    };
    test::ScratchRegistry registry;
    RegistryStore& store = registry.store();
    // All values are written before any is read, so a later write to a shared key must leave the
    // earlier values in place.
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.name);
        // setValue returns a StoreResult, and lastResult must then report the same success.
        ASSERT_TRUE(store.setValue(c.key, c.name, c.value).ok()) << store.lastResult().message;
        EXPECT_TRUE(store.lastResult().ok());
    }
    for (const ValueCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " / " + c.name);
        EXPECT_EQ(store.queryValue(c.key, c.name), c.value);
    }
}

TEST(RegistryStore, NamesMatchRegardlessOfCaseAndKeepTheirFirstSpelling) {
    test::ScratchRegistry registry;
    RegistryStore& store = registry.store();
    ASSERT_TRUE(store.setValue("Software\\MiXeD\\\u00c9t\u00e9", "Back Color", dword(1)));
    // This write spells the key path and value name in other cases, É and é included, and must
    // land on the same value. The reads show its data is 2, while the listed key names keep the
    // first write's spelling.
    ASSERT_TRUE(store.setValue("SOFTWARE\\mixed\\\u00e9T\u00c9", "BACK COLOR", dword(2)));

    EXPECT_EQ(store.queryValue("software\\MIXED\\\u00c9T\u00c9", "back color"), dword(2));
    EXPECT_EQ(store.subKeys("Software"), std::vector<std::string>{"MiXeD"});
    EXPECT_EQ(store.subKeys("software\\mixed"), std::vector<std::string>{"\u00c9t\u00e9"});
}

TEST(RegistryStore, MissingKeysAndValuesAreAbsentNotEmpty) {
    test::ScratchRegistry registry;
    RegistryStore& store = registry.store();
    ASSERT_TRUE(store.setValue("Software\\Mirabilis\\ICQ\\Owners\\12345", "Name", sz(u"Alice")));

    // Missing values and keys give nullopt, not empty data. The empty name finds nothing when no
    // default value was written, and subKeys tells a missing key (nullopt) apart from one with no
    // subkeys (an empty list).
    EXPECT_EQ(store.queryValue("Software\\Mirabilis\\ICQ\\Owners\\12345", "Nick"), std::nullopt);
    EXPECT_EQ(store.queryValue("Software\\Mirabilis\\ICQ\\Owners\\12345", ""), std::nullopt);
    EXPECT_EQ(store.queryValue("Software\\Nobody", "Name"), std::nullopt);
    EXPECT_EQ(store.subKeys("Software\\Nobody"), std::nullopt);
    EXPECT_EQ(store.subKeys("Software\\Mirabilis\\ICQ\\Owners\\12345"), std::vector<std::string>{});
    // Parents made on the way exist, though they hold no value.
    EXPECT_EQ(store.subKeys("Software\\Mirabilis\\ICQ"), std::vector<std::string>{"Owners"});
}

TEST(RegistryStore, SubkeysEnumerateInCaseInsensitiveOrder) {
    test::ScratchRegistry registry;
    RegistryStore& store = registry.store();
    // Made in a scrambled order. Names with [ \ ] ^ _ ` are left out on purpose: Wine
    // sorts them before the letters (it compares lower case), Windows after (upper case).
    const std::vector<std::string> made = {
        "b", "Z", "10", "E", "a1", "9", "~t", "Gr\u00fc\u00dfe", "\u00e9", "A", "sl/ash"};
    for (const std::string& name : made)
        ASSERT_TRUE(store.setValue("Software\\Order\\" + name, "n", dword(1)));
    // The expected order compares without case, character by character: digits come first, so 10
    // precedes 9; a1 falls between A and b; ~t follows Z; é, outside ASCII, comes last; and / is
    // an ordinary character in a key name.
    const std::vector<std::string> expected = {
        "10", "9", "A", "a1", "b", "E", "Gr\u00fc\u00dfe", "sl/ash", "Z", "~t", "\u00e9"};
    EXPECT_EQ(store.subKeys("Software\\Order"), expected);
}

TEST(RegistryStore, PathsWithALeadingSeparatorNameNoKeyATrailingOneIsTheKey) {
    test::ScratchRegistry registry;
    RegistryStore& store = registry.store();
    ASSERT_TRUE(store.setValue("Software\\Mirabilis\\ICQ\\Owners\\", "LastOwner", dword(7)));
    EXPECT_EQ(store.queryValue("Software\\Mirabilis\\ICQ\\Owners", "LastOwner"), dword(7));
    EXPECT_EQ(store.queryValue("Software\\Mirabilis\\ICQ\\Owners\\", "LastOwner"), dword(7));
    EXPECT_EQ(store.subKeys("Software\\Mirabilis\\ICQ\\"), std::vector<std::string>{"Owners"});

    // A trailing backslash names the same key, but a leading one names none. The write fails with
    // BadPath and a message, lastResult records it, reads through such a path find nothing, and no
    // key is made.
    const StoreResult bad = store.setValue("\\Windows\\Message", "Back Color", dword(1));
    EXPECT_EQ(bad.code, StoreError::BadPath);
    EXPECT_FALSE(bad.message.empty());
    EXPECT_EQ(store.lastResult().code, StoreError::BadPath);
    EXPECT_EQ(store.queryValue("\\Software\\Mirabilis\\ICQ\\Owners", "LastOwner"), std::nullopt);
    EXPECT_EQ(store.subKeys("\\Software"), std::nullopt);
    EXPECT_EQ(store.subKeys("Software"), std::vector<std::string>{"Mirabilis"})
        << "the refused write made a key";

    ASSERT_TRUE(store.setValue("Software\\Other", "x", dword(1)));
    EXPECT_TRUE(store.lastResult().ok()) << "a good write clears the last failure";
}

TEST(RegistryStore, ABatchReportsItsFirstFailureAndKeepsTheGoodWrites) {
    test::ScratchRegistry registry;
    RegistryStore& store = registry.store();
    const std::string key = "Software\\Mirabilis\\ICQ\\Owners\\12345\\ICQ Chat";
    {
        // RegistryBatch groups the store's writes made while it lives, and commit returns the
        // batch's result.
        RegistryBatch batch(store);
        store.setValue(key, "Back Color", dword(0xFFFFFF));
        store.setValue(key, "Pen Color", dword(0x80));
        store.setValue(key, "New Font Name", sz(u"Arial"));
        EXPECT_TRUE(batch.commit().ok()) << store.lastResult().message;
    }
    EXPECT_EQ(store.queryValue(key, "Back Color"), dword(0xFFFFFF));
    EXPECT_EQ(store.queryValue(key, "Pen Color"), dword(0x80));
    EXPECT_EQ(store.queryValue(key, "New Font Name"), sz(u"Arial"));

    // The same batch through beginBatch and commitBatch: the write with a leading separator fails
    // in the middle, the commit reports BadPath, and the writes before and after it are still
    // stored.
    store.beginBatch();
    store.setValue(key, "Font Effects", dword(12));
    store.setValue("\\Windows\\Message", "Font Effects", dword(12));
    store.setValue(key, "New Font Height", dword(200));
    const StoreResult result = store.commitBatch();
    EXPECT_EQ(result.code, StoreError::BadPath);
    EXPECT_EQ(store.lastResult().code, StoreError::BadPath);
    EXPECT_EQ(store.queryValue(key, "Font Effects"), dword(12));
    EXPECT_EQ(store.queryValue(key, "New Font Height"), dword(200));
}

}  // namespace
}  // namespace tintora
