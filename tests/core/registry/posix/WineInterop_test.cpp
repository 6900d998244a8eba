// Our registry files against the real Wine, in a prefix of the test's own: what Wine
// writes we read, what we write Wine reads, with every other value it had; and while a
// wineserver runs, saves go through Wine and are kept when it stops.
#include <gtest/gtest.h>

#include <map>

#include "core/icq/Registry.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/Utf16.h"
#include "core/registry/RegeditFile.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/registry/WineHiveStore.h"
#include "core/registry/WineServerProbe.h"
#include "core/registry/posix/WinePrefixStore.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"
#include "support/posix/WinePrefix.h"

namespace tintora {
namespace {

using test::dword;
using test::WinePrefix;

const std::string kOwners = "Software\\Mirabilis\\ICQ\\Owners";

RegValue sz(const std::string& utf8) {
    return test::sz(utf8ToUtf16(utf8));
}

// One value as `wine reg add` makes it and as our store must read it.
struct Added {
    std::string key;  // below kOwners
    std::string name;
    std::string type;
    std::string data;
    RegValue value;
};

const std::vector<Added>& ownersAndStyles() {
    static const std::vector<Added> values = {
        {"", "LastOwner", "REG_DWORD", "67890", dword(67890)},
        {"\\12345", "Name", "REG_SZ", "Alice", sz("Alice")},
        {"\\100200300", "Name", "REG_SZ", "Zo\u00eb \u00d8rsted \u65e5\u672c",
         sz("Zo\u00eb \u00d8rsted \u65e5\u672c")},
        {"\\8080", "Name", "REG_SZ", "Say \"hi\" C:\\Temp\\ a=b", sz("Say \"hi\" C:\\Temp\\ a=b")},
        {"\\67890", "Name", "REG_SZ", "", sz("")},
        {"\\12345", "Spitzname \u00c4\u00d6\u00dc", "REG_SZ", "\u00df", sz("\u00df")},
        {"\\12345\\Windows\\Message", "Back Color", "REG_DWORD", "0x00FFFFFF", dword(0xFFFFFF)},
        {"\\12345\\Windows\\Message", "Pen Color", "REG_DWORD", "0x8000000F", dword(0x8000000F)},
        {"\\12345\\Windows\\Message", "New Font Name", "REG_SZ", "Tahoma", sz("Tahoma")},
        {"\\12345\\Windows\\Message", "New Font Height", "REG_DWORD", "160", dword(160)},
        {"\\12345\\Windows\\Message", "Font Effects", "REG_DWORD", "0", dword(0)},
        {"\\12345\\ICQ Chat", "Back Color", "REG_DWORD", "0", dword(0)},
        {"\\12345\\ICQ Chat", "Pen Color", "REG_DWORD", "0x0000FF00", dword(0xFF00)},
        {"\\12345\\ICQ Chat", "New Font Name", "REG_SZ", "Courier New", sz("Courier New")},
        {"\\12345\\ICQ Chat", "New Font Height", "REG_DWORD", "200", dword(200)},
        {"\\12345\\ICQ Chat", "Font Effects", "REG_DWORD", "12", dword(12)},
    };
    return values;
}

void addWithWine(const WinePrefix& prefix, const std::vector<Added>& values) {
    for (const Added& a : values) {
        const auto o = prefix.wine({"reg", "add", "HKCU\\" + kOwners + a.key, "/v", a.name, "/t",
                                    a.type, "/d", a.data, "/f"});
        ASSERT_EQ(o.code, 0) << a.key << " " << a.name << ": " << o.out << o.err;
    }
    // A key made without a value gets an empty default value, as `reg add KEY /f` does.
    ASSERT_EQ(prefix.wine({"reg", "add", "HKCU\\" + kOwners + "\\4242", "/f"}).code, 0);
}

// An export as keys and values, names folded to lower case as the registry matches them.
using Snapshot = std::map<std::u16string, std::map<std::u16string, RegValue>>;

std::u16string folded(std::u16string_view name) {
    std::u16string out;
    for (char16_t c : name)
        out += registryFold(c);
    return out;
}

Snapshot snapshot(const std::string& exportText) {
    // A volatile key of Wine's: never in user.reg, held only while a program of Wine's
    // that made it runs, so an export has it or not as those programs start and end.
    const std::u16string temporary = u"software\\wine\\temporary system parameters";
    Snapshot keys;
    for (const RegeditKey& key : parseRegeditFile(exportText)) {
        if (folded(key.path).starts_with(temporary))
            continue;
        auto& values = keys[folded(key.path)];
        for (const auto& [name, value] : key.values)
            values[folded(name)] = value;
    }
    return keys;
}

class WineInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        TINTORA_SKIP_WITHOUT_WINE();
        prefix_.emplace();
    }
    std::optional<WinePrefix> prefix_;
};

TEST_F(WineInterop, WhatWineWroteOurStoreReadsValueForValue) {
    const WinePrefix& prefix = *prefix_;
    addWithWine(prefix, ownersAndStyles());
    prefix.stopServer();  // Wine writes user.reg now

    WineHiveStore store(prefix.userReg());
    for (const Added& a : ownersAndStyles()) {
        SCOPED_TRACE(a.key + " / " + a.name);
        EXPECT_EQ(store.queryValue(kOwners + a.key, a.name), a.value);
    }
    EXPECT_EQ(store.queryValue(kOwners + "\\4242", ""), sz(""));
    EXPECT_EQ(store.subKeys(kOwners),
              (std::vector<std::string>{"100200300", "12345", "4242", "67890", "8080"}));
    EXPECT_EQ(store.subKeys(kOwners + "\\12345"),
              (std::vector<std::string>{"ICQ Chat", "Windows"}));
    // And so do the routines the program reads through.
    Registry registry(store);
    EXPECT_EQ(registry.GetStringValue(RootKey::CurrentUser, kOwners + "\\100200300", "Name"),
              "Zo\u00eb \u00d8rsted \u65e5\u672c");
    EXPECT_EQ(registry.GetDWORDValue(RootKey::CurrentUser, kOwners, "LastOwner"), 67890);
}

TEST_F(WineInterop, WhatOurStoreWroteWineReadsWithEverythingItHad) {
    const WinePrefix& prefix = *prefix_;
    addWithWine(prefix, ownersAndStyles());
    const Snapshot before = snapshot(prefix.exportKey("HKCU"));
    prefix.stopServer();
    ASSERT_GT(before.size(), 50u) << "Wine's own keys are missing from the export";

    const std::string style = kOwners + "\\55555\\Windows\\Message";
    const std::string accented = kOwners + "\\55555\\Fenster \u00c4 \u65e5\u672c";
    const std::vector<std::tuple<std::string, std::string, RegValue>> ours = {
        {kOwners, "LastOwner", dword(55555)},  // a changed dword
        {kOwners + "\\55555", "Name", sz("Zo\u00eb \u00d8rsted \u65e5\u672c \U0001F600")},
        {style, "Back Color", dword(0x00E6D8AD)},
        {style, "Pen Color", dword(0x80000014)},
        {style, "New Font Name", sz("Courier New")},
        {style, "New Font Height", dword(180)},
        {style, "Font Effects", dword(1)},
        {accented, "Gr\u00fc\u00dfe \"q\" \\", sz("x=\"y\" C:\\Temp\\")},
        {kOwners + "\\12345\\ICQ Chat", "New Font Name", sz("Arial")},
    };
    {
        WineHiveStore store(prefix.userReg());
        RegistryBatch batch(store);
        for (const auto& [key, name, value] : ours)
            store.setValue(key, name, value);
        ASSERT_TRUE(batch.commit().ok()) << store.lastResult().message;
    }

    Snapshot expected = before;
    for (const auto& [key, name, value] : ours)
        expected[folded(utf8ToUtf16(key))][folded(utf8ToUtf16(name))] = value;
    for (const std::string& parent : {kOwners + "\\55555", kOwners + "\\55555\\Windows"})
        expected[folded(utf8ToUtf16(parent))];  // made on the way, without values
    const std::string after = prefix.exportKey("HKCU");
    EXPECT_EQ(snapshot(after), expected);
    EXPECT_NE(after.find("\"LastOwner\"=dword:0000d903\n"), std::string::npos);
    EXPECT_NE(after.find("[HKEY_CURRENT_USER\\" + accented +
                         "]\n\"Gr\u00fc\u00dfe \\\"q\\\" "
                         "\\\\\"=\"x=\\\"y\\\" C:\\\\Temp\\\\\"\n"),
              std::string::npos);

    const auto query = prefix.wine({"reg", "query", "HKCU\\" + style});
    EXPECT_NE(query.out.find("Pen Color    REG_DWORD    0x80000014"), std::string::npos)
        << query.out;
    EXPECT_NE(query.out.find("New Font Name    REG_SZ    Courier New"), std::string::npos);
}

TEST_F(WineInterop, WhileTheServerRunsASaveGoesThroughWineAndOutlivesIt) {
    const WinePrefix& prefix = *prefix_;
    addWithWine(prefix, ownersAndStyles());
    prefix.stopServer();
    ASSERT_EQ(prefix.run("wineserver", {"-p"}).code, 0);  // as a running ICQ keeps it
    ASSERT_TRUE(wineServerRunning(prefix.path()));
    // Known only to the running server: the file does not have it.
    ASSERT_EQ(prefix
                  .wine({"reg", "add", "HKCU\\" + kOwners + "\\31337", "/v", "Name", "/d",
                         "Mallory", "/f"})
                  .code,
              0);
    const std::string fileBefore = test::readFile(prefix.userReg());
    // Every file our code replaces, to show that the stale user.reg is not among them.
    // Its bytes can't show that: the server itself saves the registry to it every 30 s.
    std::vector<std::filesystem::path> replaced;
    setBeforeReplaceHook([&](const std::filesystem::path& temp) { replaced.push_back(temp); });
    struct HookOff {
        ~HookOff() { setBeforeReplaceHook({}); }
    } hookOff;

    WinePrefixStore store(prefix.path());
    EXPECT_EQ(store.queryValue(kOwners + "\\31337", "Name"), sz("Mallory"));
    EXPECT_EQ(store.subKeys(kOwners),
              (std::vector<std::string>{"100200300", "12345", "31337", "4242", "67890", "8080"}));
    const std::string style = kOwners + "\\12345\\Windows\\Message";
    const std::string fresh = kOwners + "\\31337\\Windows\\Message";
    const std::vector<std::tuple<std::string, std::string, RegValue>> saved = {
        {kOwners, "LastOwner", dword(31337)},
        {style, "Back Color", dword(0x00112233)},
        {style, "New Font Name", sz("Zo\u00eb \"q\" C:\\Temp\\")},
        {fresh, "Gr\u00fc\u00dfe", dword(7)},
    };
    {
        RegistryBatch batch(store);
        for (const auto& [key, name, value] : saved)
            store.setValue(key, name, value);
        ASSERT_TRUE(batch.commit().ok()) << store.lastResult().message;
    }
    EXPECT_TRUE(wineServerRunning(prefix.path()));
    for (const auto& temp : replaced)
        EXPECT_NE(temp.parent_path(), prefix.path()) << "the stale file was written";
    // Unchanged, or saved by the server from what it holds: then it has what only the
    // server knew. A write of ours to the stale file would have lost that.
    const std::string fileNow = test::readFile(prefix.userReg());
    if (fileNow != fileBefore) {
        EXPECT_NE(fileNow.find("Mallory"), std::string::npos) << "the stale file was written";
    }
    // Only ICQ's keys go through Wine; nothing else is written while it runs.
    EXPECT_EQ(store.setValue("Software\\Tintora Scratch", "x", dword(1)).code,
              StoreError::WineRunning);

    for (const auto& check : {"while it runs", "after it stopped"}) {
        SCOPED_TRACE(check);
        const Snapshot now = snapshot(prefix.exportKey("HKCU\\" + kOwners));
        for (const auto& [key, name, value] : saved) {
            const auto k = now.find(folded(utf8ToUtf16(key)));
            ASSERT_NE(k, now.end()) << key;
            const auto v = k->second.find(folded(utf8ToUtf16(name)));
            ASSERT_NE(v, k->second.end()) << key << " / " << name;
            EXPECT_EQ(v->second, value) << key << " / " << name;
        }
        EXPECT_EQ(store.queryValue(style, "Font Effects"), dword(0)) << "other values kept";
        prefix.stopServer();
    }

    // Wine saved it all, and with no server the store writes the file itself.
    WineHiveStore file(prefix.userReg());
    for (const auto& [key, name, value] : saved)
        EXPECT_EQ(file.queryValue(key, name), value) << key << " / " << name;
    EXPECT_EQ(file.queryValue(kOwners + "\\31337", "Name"), sz("Mallory"));
    ASSERT_FALSE(wineServerRunning(prefix.path()));
    ASSERT_TRUE(store.setValue(kOwners, "LastOwner", dword(12345)).ok())
        << store.lastResult().message;
    EXPECT_EQ(WineHiveStore(prefix.userReg()).queryValue(kOwners, "LastOwner"), dword(12345));
}

}  // namespace
}  // namespace tintora
