// The version resource that the Windows programs carry says what the About box says.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "core/app/Version.h"
#include "core/platform/win32/WideText.h"

namespace tintora {
namespace {

// Reads the running program's own version block. GetModuleFileNameW with a null module gives the
// executable's path. On any failure the vector comes back empty, which the test's ASSERT_FALSE
// catches.
std::vector<unsigned char> ownVersionResource() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    EXPECT_GT(length, 0u);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<unsigned char> data(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, data.data()))
        data.clear();
    return data;
}

std::string stringValue(std::vector<unsigned char>& data, const wchar_t* name) {
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(data.data(), query.c_str(), &value, &length) || length == 0)
        return "<missing>";
    return toUtf8(static_cast<const wchar_t*>(value));
}

TEST(VersionResource, CarriesTheBuildsVersion) {
    std::vector<unsigned char> data = ownVersionResource();
    ASSERT_FALSE(data.empty());
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The "\\" query returns the fixed VS_FIXEDFILEINFO block.
    ASSERT_TRUE(VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const VersionInfo version = programVersion();
    // The high and low words of dwFileVersionMS hold major and minor, and the low word of
    // dwFileVersionLS holds the revision. The high word of dwFileVersionLS is not checked.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), version.major);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), version.minor);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), version.revision);
    EXPECT_EQ(stringValue(data, L"ProductName"), version.productName);
    EXPECT_EQ(stringValue(data, L"ProductVersion"), TINTORA_TEST_VERSION);
    EXPECT_EQ(stringValue(data, L"FileVersion"), TINTORA_TEST_VERSION);
}

}  // namespace
}  // namespace tintora
