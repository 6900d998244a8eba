#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Skips the test where Wine is not installed; fails it where the build requires Wine.
#define TINTORA_SKIP_WITHOUT_WINE()                                                   \
    do {                                                                              \
        if (const std::string why = ::tintora::test::WinePrefix::unavailableReason(); \
            !why.empty()) {                                                           \
            if (::tintora::test::WinePrefix::required())                              \
                GTEST_FAIL() << why << ", and this build requires Wine";              \
            GTEST_SKIP() << why;                                                      \
        }                                                                             \
    } while (false)

namespace tintora::test {

// A Wine prefix of its own for one test, as fresh as wineboot makes one (a clone of the
// template that tests/wine/prefix.sh keeps in the build tree). Wine runs in it as
// Tintora runs it: headless and quiet, each call bounded. At scope end its wineserver, and only
// that one, is stopped and the prefix removed.
class WinePrefix {
  public:
    // Why these tests can't run here (no Wine installed); empty when they can.
    static std::string unavailableReason();
    // Whether the build requires Wine (TINTORA_REQUIRE_WINE): then its tests never skip.
    static bool required();

    WinePrefix();
    ~WinePrefix();
    WinePrefix(const WinePrefix&) = delete;
    WinePrefix& operator=(const WinePrefix&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path userReg() const { return path_ / "user.reg"; }

    struct Output {
        int code = -1;
        std::string out;
        std::string err;
    };
    // Runs a program of Wine's ("wine", "wineserver") for this prefix.
    Output run(const std::string& program, const std::vector<std::string>& args) const;
    Output wine(const std::vector<std::string>& args) const { return run("wine", args); }
    // `wineserver -k`: the server saves the registry files and exits.
    void stopServer() const;
    // `wine reg export KEY` as UTF-8 text with LF line ends; empty when the export failed.
    std::string exportKey(const std::string& key) const;

  private:
    std::filesystem::path path_;
};

}  // namespace tintora::test
