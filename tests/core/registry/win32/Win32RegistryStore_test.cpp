// The Win32 store is the real registry: what it writes, any other program reads through
// advapi32, and what other programs wrote (ICQ with the ANSI calls) it reads unchanged.
#include <windows.h>

#include <gtest/gtest.h>

#include <random>

#include "core/platform/win32/WideText.h"
#include "core/registry/DefaultRegistry.h"

namespace tintora {
namespace {

class Win32RegistryStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::random_device rd;
        key_ = "Software\\Tintora Tests\\raw " + std::to_string(rd());
    }
    void TearDown() override {
        RegDeleteTreeW(HKEY_CURRENT_USER, toWide(key_).c_str());
        RegDeleteKeyW(HKEY_CURRENT_USER, toWide(key_).c_str());
    }
    std::string key_;
};

TEST_F(Win32RegistryStoreTest, OtherProgramsReadWhatTheDefaultStoreWrote) {
    auto store = makeDefaultRegistryStore();
    const std::string key = key_ + "\\Owners\\Gr\u00fc\u00dfe";
    const RegValue name{regtype::Sz, {'Z', 0, 'o', 0, 0xeb, 0, 0, 0}};
    ASSERT_TRUE(store->setValue(key, "N\u00e4me", name).ok()) << store->lastResult().message;
    ASSERT_TRUE(store->setValue(key, "Back Color", {regtype::Dword, {1, 2, 3, 4}}).ok());

    const std::wstring wideKey = toWide(key);
    wchar_t text[16] = {};
    DWORD size = sizeof text;
    DWORD type = 0;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), L"N\u00e4me", RRF_RT_ANY, &type,
                           text, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_SZ));
    EXPECT_EQ(std::wstring(text), L"Zo\u00eb");
    DWORD number = 0;
    size = sizeof number;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, wideKey.c_str(), L"back color", RRF_RT_REG_DWORD,
                           &type, &number, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 0x04030201u);
}

TEST_F(Win32RegistryStoreTest, ReadsWhatTheAnsiCallsWroteAsTheyStoredIt) {
    HKEY h = nullptr;
    ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (key_ + "\\Windows\\Message").c_str(), &h),
              ERROR_SUCCESS);
    // The old program's way: the text's length as the byte count, no terminating NUL.
    const char font[] = "Courier New";
    RegSetValueExA(h, "New Font Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(font),
                   sizeof font - 1);
    const DWORD height = 170;
    RegSetValueExA(h, "New Font Height", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&height), 4);
    RegCloseKey(h);

    // Whatever Windows made of it (Wine converts the text and adds the NUL) comes back.
    ASSERT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, (key_ + "\\Windows\\Message").c_str(), &h),
              ERROR_SUCCESS);
    std::vector<std::uint8_t> stored(64);
    DWORD size = static_cast<DWORD>(stored.size());
    const LSTATUS rc =
        RegQueryValueExW(h, L"New Font Name", nullptr, nullptr, stored.data(), &size);
    RegCloseKey(h);
    ASSERT_EQ(rc, ERROR_SUCCESS);
    stored.resize(size);

    auto store = makeDefaultRegistryStore();
    const auto value = store->queryValue(key_ + "\\windows\\message", "new font name");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->type, regtype::Sz);
    EXPECT_EQ(value->data, stored);
    EXPECT_EQ(store->queryValue(key_ + "\\Windows\\Message", "New Font Height"),
              (RegValue{regtype::Dword, {170, 0, 0, 0}}));
    EXPECT_EQ(store->subKeys(key_), std::vector<std::string>{"Windows"});
}

}  // namespace
}  // namespace tintora
