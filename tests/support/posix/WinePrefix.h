#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tintora::test {

// A Wine prefix of its own for one test, as fresh as wineboot makes one (a clone of the
// template that tests/wine/prefix.sh keeps in the build tree). Wine runs in it headless
// and quiet. At scope end its wineserver, and only that one, is stopped and the prefix
// removed.
class WinePrefix {
  public:
    // Why these tests can't run here (no Wine installed); empty when they can.
    static std::string unavailableReason();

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
