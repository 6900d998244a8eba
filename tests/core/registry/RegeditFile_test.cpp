// The regedit file format that Wine's `reg export` writes and `regedit /S` imports.
#include "core/registry/RegeditFile.h"

#include <gtest/gtest.h>

#include "core/platform/Utf16.h"
#include "support/RegValues.h"
#include "support/Utf16Le.h"

namespace tintora {
namespace {

using test::sz;

TEST(RegeditFile, ReadsAnExportAsWineWritesIt) {
    // Shaped as `wine reg export` wrote it: UTF-16LE, CRLF, hex data over two lines.
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Mirabilis]\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Mirabilis\\ICQ\\Owners]\r\n"
        u"\"LastOwner\"=dword:00010932\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Mirabilis\\ICQ\\Owners\\100200300]\r\n"
        u"@=\"\"\r\n"
        u"\"Name\"=\"Zo\u00eb \\\"q\\\" C:\\\\Temp\\\\ a=b\"\r\n"
        u"\"Gr\u00fc\u00dfe\"=hex(2):41,00,\\\r\n  00,00\r\n"
        u"\"Bin\"=hex:de,ad,be,ef\r\n"
        u"\"Empty\"=hex:\r\n\r\n"
        u"[-HKEY_CURRENT_USER\\Software\\Gone]\r\n\r\n"
        u"[HKEY_LOCAL_MACHINE\\Software\\Other]\r\n"
        u"\"Skipped\"=dword:00000001\r\n";
    // The bytes begin with the UTF-16LE byte order mark. Only three keys come back: the key
    // deleted by [-...] and the HKEY_LOCAL_MACHINE key are skipped, and the HKEY_CURRENT_USER
    // prefix is removed from each path.
    const auto keys = parseRegeditFile("\xFF\xFE" + test::utf16le(text));
    ASSERT_EQ(keys.size(), 3u);
    EXPECT_EQ(keys[0].path, u"Software\\Mirabilis");
    EXPECT_TRUE(keys[0].values.empty());
    EXPECT_EQ(keys[1].path, u"Software\\Mirabilis\\ICQ\\Owners");
    ASSERT_EQ(keys[1].values.size(), 1u);
    // dword:00010932 is stored little-endian, as the bytes 32 09 01 00.
    EXPECT_EQ(keys[1].values[0].second, (RegValue{regtype::Dword, {0x32, 0x09, 0x01, 0x00}}));

    const std::vector<std::pair<std::u16string, RegValue>> owner = {
        {u"", sz(u"")},
        {u"Name", sz(u"Zo\u00eb \"q\" C:\\Temp\\ a=b")},
        {u"Gr\u00fc\u00dfe", {regtype::ExpandSz, {0x41, 0, 0, 0}}},
        {u"Bin", {regtype::Binary, {0xde, 0xad, 0xbe, 0xef}}},
        {u"Empty", {regtype::Binary, {}}},
    };
    EXPECT_EQ(keys[2].values, owner);
}

TEST(RegeditFile, WhatItWritesReadsBackTheSame) {
    const std::vector<RegeditKey> keys = {
        {u"Software\\Mirabilis\\ICQ\\Owners", {{u"LastOwner", {regtype::Dword, {1, 2, 3, 4}}}}},
        {u"Software\\Mirabilis\\ICQ\\Owners\\5\\Gr\u00fc\u00dfe \U0001F600",
         {
             {u"", sz(u"default")},
             {u"Name", sz(u"Say \"hi\" C:\\Temp\\ a=b\r\nnext")},
             {u"Empty", sz(u"")},
             {u"NoNul", {regtype::Sz, {'B', 0, 'o', 0, 'b', 0}}},
             {u"Inner", {regtype::Sz, {'a', 0, 0, 0, 'b', 0, 0, 0}}},
             {u"Multi", {regtype::MultiSz, {'a', 0, 0, 0, 0, 0}}},
             {u"Qword", {regtype::Qword, {1, 2, 3, 4, 5, 6, 7, 8}}},
             {u"Short dword", {regtype::Dword, {1, 2, 3}}},
             {u"q\"uote\\back=eq", {regtype::Binary, {}}},
         }},
    };
    const std::string file = makeRegeditFile(keys);
    ASSERT_TRUE(file.starts_with("\xFF\xFE"));
    // Every value must parse back equal, including strings with no final NUL or with inner NULs, a
    // three-byte dword and a key name beyond the BMP.
    EXPECT_EQ(parseRegeditFile(file), keys);
    // Text where text is exact, hex for the rest.
    const std::string ascii = utf16ToUtf8(bytesToUtf16({file.begin() + 2, file.end()}));
    EXPECT_NE(ascii.find("\"Name\"=\"Say \\\"hi\\\" C:\\\\Temp\\\\ a=b\\r\\nnext\"\r\n"),
              std::string::npos);
    // A string with no closing NUL can't be written as quoted text and read back the same, so it
    // is written as hex(1) bytes.
    EXPECT_NE(ascii.find("\"NoNul\"=hex(1):42,00,6f,00,62,00\r\n"), std::string::npos);
    // The dword bytes 01 02 03 04 are read little-endian, which gives dword:04030201.
    EXPECT_NE(ascii.find("\"LastOwner\"=dword:04030201\r\n"), std::string::npos);
}

}  // namespace
}  // namespace tintora
