/*
 * Tests how ICQ owners are read from, and the last owner written to, a Wine registry hive. Each
 * subkey of the Owners key whose name is a plain decimal UIN becomes an owner, shown by its Name
 * text, by "(N/A)" when that text is empty, or by its UIN when there is no Name string. A hive
 * that cannot be parsed is reported through the result with no owners, and a failed write leaves
 * the file as it was; test::IcqHive supplies the hive, with reopen used between writing and
 * reading back.
 */
#include <gtest/gtest.h>

#include "core/icq/IcqLayout.h"
#include "support/IcqHive.h"

namespace tintora {
namespace {

constexpr auto kUser = RootKey::CurrentUser;
// The trailing backslash lets a UIN be appended directly, and Registry reads accept it.
const std::string kOwners = "Software\\Mirabilis\\ICQ\\Owners\\";

// An owner cut down to what the tests compare, so expected lists can be written as brace pairs.
struct Listed {
    std::string name;
    std::int32_t uin;
    bool operator==(const Listed&) const = default;
};

// Also fails the test when the read reported an error, so a failed read cannot pass as an empty
// list.
std::vector<Listed> listed(const icq::OwnerList& list) {
    EXPECT_TRUE(list.result) << list.result.message;
    std::vector<Listed> out;
    for (const auto& o : list.owners)
        out.push_back({o.displayName, o.uin});
    return out;
}

// Lets GoogleTest print a Listed in failure messages.
void PrintTo(const Listed& l, std::ostream* os) {
    *os << l.uin << " \"" << l.name << "\"";
}

TEST(IcqOwners, NamedEmptyAndNamelessOwners) {
    test::IcqHive hive;
    auto& reg = hive.registry();
    reg.SaveStringValue(kUser, kOwners + "111111", "Name", "First");
    reg.SaveStringValue(kUser, kOwners + "222222", "Name", "");
    reg.SaveDWORDValue(kUser, kOwners + "333333\\Windows\\Message", "Back Color", 0);
    reg.SaveDWORDValue(kUser, kOwners, "LastOwner", 222222);
    ASSERT_TRUE(reg.store().lastResult()) << reg.store().lastResult().message;

    hive.reopen();
    // Owners come in key name order; 222222 has an empty Name, and 333333 has only a style subkey,
    // so it is shown by its UIN.
    const std::vector<Listed> expected = {{"First", 111111}, {"(N/A)", 222222}, {"333333", 333333}};
    EXPECT_EQ(listed(icq::readOwners(hive.registry())), expected);
    EXPECT_EQ(icq::readLastOwner(hive.registry()), 222222);
}

TEST(IcqOwners, FixturesAsWineWroteThem) {
    struct Case {
        std::string fixture;
        std::vector<Listed> owners;
        std::int32_t lastOwner;
    };
    const Case cases[] = {
        {"wine/owners-icq2000.reg",
         {{"Zo\u00eb \u00d8rsted \u65e5\u672c", 100200300},
          {"Alice", 12345},
          {"4242", 4242},  // only an empty default value, no "Name"
          {"(N/A)", 67890},
          {"Say \"hi\" C:\\Temp\\ a=b", 8080}},
         67890},
        {"wine/value-types.reg",
         {{"Bob", 13579},     // REG_SZ stored without its NUL
          {"24680", 24680}},  // "Name" is REG_EXPAND_SZ: not a name
         24680},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        test::IcqHive hive(c.fixture);
        EXPECT_EQ(listed(icq::readOwners(hive.registry())), c.owners);
        EXPECT_EQ(icq::readLastOwner(hive.registry()), c.lastOwner);
    }
}

TEST(IcqOwners, KeysThatCarryNoUinAreLeftOut) {
    test::IcqHive hive;
    auto& reg = hive.registry();
    // Of these names only 12, 2147483647 and 0 are decimal numbers within int32 range with no
    // leading zero or sign.
    for (const char* name :
         {"12", "abc", "0123", "-5", "+7", "2147483647", "2147483648", "99999999999", "1 2", "0"}) {
        reg.SaveStringValue(kUser, kOwners + name, "Name", std::string("n") + name);
    }
    hive.reopen();
    // Leading zeros or a sign would give a UIN whose key is another one.
    const std::vector<Listed> expected = {{"n0", 0}, {"n12", 12}, {"n2147483647", 2147483647}};
    EXPECT_EQ(listed(icq::readOwners(hive.registry())), expected);
}

TEST(IcqOwners, NoOwnersKeyListsNothing) {
    test::IcqHive empty;
    const icq::OwnerList read = icq::readOwners(empty.registry());
    EXPECT_TRUE(read.owners.empty());
    EXPECT_TRUE(read.result.ok()) << "no ICQ here is no failure";
    EXPECT_EQ(icq::readLastOwner(empty.registry()), 0);
    EXPECT_FALSE(std::filesystem::exists(empty.file()));  // reading creates nothing
}

TEST(IcqOwners, WriteLastOwnerLandsInTheFile) {
    test::IcqHive hive("wine/owners-icq2000.reg");
    const std::string aliceBefore = hive.section(kOwners + "12345");
    ASSERT_FALSE(aliceBefore.empty());

    EXPECT_TRUE(icq::writeLastOwner(hive.registry(), 12345));
    hive.reopen();
    EXPECT_EQ(icq::readLastOwner(hive.registry()), 12345);
    // dword:00003039 is 12345 in hexadecimal, and Alice's own section must stay byte for byte as
    // it was.
    EXPECT_NE(hive.section("Software\\Mirabilis\\ICQ\\Owners").find("\"LastOwner\"=dword:00003039"),
              std::string::npos);
    EXPECT_EQ(hive.section(kOwners + "12345"), aliceBefore);
}

TEST(IcqOwners, AHiveWineWouldNotLoadListsNoOwnersAndSaysWhy) {
    test::IcqHive hive("wine/owners-icq2000.reg");
    std::string text = hive.text();
    // Changing the header's version line gives a file the store reports as Unparseable.
    text.replace(0, text.find('\n'), "WINE REGISTRY Version 1");
    test::writeFile(hive.file(), text);
    hive.reopen();

    const icq::OwnerList read = icq::readOwners(hive.registry());
    EXPECT_TRUE(read.owners.empty());
    EXPECT_EQ(read.result.code, StoreError::Unparseable);
    EXPECT_NE(read.result.message.find(hive.file().string()), std::string::npos)
        << read.result.message;
}

TEST(IcqOwners, WriteLastOwnerToAnUnreadableHiveSaysWhy) {
    test::IcqHive hive;
    const std::string garbage = "this is not a registry file\n[unclosed\n";
    test::writeFile(hive.file(), garbage);
    hive.reopen();

    const StoreResult result = icq::writeLastOwner(hive.registry(), 12345);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.code, StoreError::Unparseable);
    EXPECT_FALSE(result.message.empty());
    // The failed write must leave the unreadable file exactly as it was.
    EXPECT_EQ(hive.text(), garbage);
}

}  // namespace
}  // namespace tintora
