/*
 * Manages a real Wine prefix for tests: the constructor makes a unique folder under the configured
 * Wine folder and has prefix.sh fill it, run calls a program with the prefix's Wine environment
 * and a two-minute limit, and the destructor stops the prefix's wineserver, then removes the
 * server folder Wine leaves under /tmp and the prefix itself. exportKey reads a key through reg
 * export and turns the UTF-16 file into UTF-8 text without carriage returns.
 */
#include "support/posix/WinePrefix.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/platform/ProcessRunner.h"
#include "core/platform/Utf16.h"
#include "core/registry/posix/WineEnvironment.h"
#include "support/TestSupport.h"

namespace tintora::test {
namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t pos = 0;
    // Uses <= so the entry after the last colon is checked too; empty entries from a leading,
    // trailing or doubled colon are skipped.
    while (pos <= dirs.size()) {
        std::size_t end = dirs.find(':', pos);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string dir = dirs.substr(pos, end - pos);
        if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0)
            return true;
        pos = end + 1;
    }
    return false;
}

}  // namespace

std::string WinePrefix::unavailableReason() {
    for (const char* program : {"wine", "wineserver"}) {
        if (!onPath(program))
            return std::string(program) + " is not installed";
    }
    return {};
}

bool WinePrefix::required() {
    return TINTORA_REQUIRE_WINE != 0;
}

WinePrefix::WinePrefix() {
    const std::filesystem::path dir = TINTORA_TEST_WINE_DIR;
    std::filesystem::create_directories(dir);
    std::string name = (dir / "test.XXXXXX").string();
    // mkdtemp fills in the XXXXXX in place, hence the writable string; on failure path_ stays
    // empty and the destructor does nothing.
    if (!::mkdtemp(name.data())) {
        ADD_FAILURE() << "cannot make a folder in " << dir;
        return;
    }
    path_ = name;
    const int rc = runProcess(
        {"/bin/bash", std::string(TINTORA_TEST_WINE_SCRIPTS) + "/prefix.sh", dir.string(), name});
    EXPECT_EQ(rc, 0) << "tests/wine/prefix.sh could not make a prefix";
}

WinePrefix::~WinePrefix() {
    if (path_.empty())
        return;
    stopServer();
    // The server's folder, named after the prefix folder's device and inode, is left
    // behind by Wine; the /tmp folder that holds it is shared with the other clones.
    struct stat st {};
    std::string root;
    // The prefix's wineserver file, with trailing newlines and spaces cut, names the folder under
    // /tmp; the stat must come before the prefix is removed.
    if (::stat(path_.c_str(), &st) == 0 && std::filesystem::exists(path_ / "wineserver"))
        root = readFile(path_ / "wineserver");
    while (!root.empty() && (root.back() == '\n' || root.back() == ' '))
        root.pop_back();
    std::error_code ec;
    // A root holding a slash is skipped, so the removal stays one folder below /tmp.
    if (!root.empty() && root.find('/') == std::string::npos) {
        char server[64];
        std::snprintf(server, sizeof server, "server-%llx-%llx",
                      static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
        std::filesystem::remove_all(std::filesystem::path("/tmp") / root / server, ec);
    }
    std::filesystem::remove_all(path_, ec);
}

WinePrefix::Output WinePrefix::run(const std::string& program,
                                   const std::vector<std::string>& args) const {
    ProcessRequest request;
    request.program = program;
    request.arguments = args;
    request.environment = wineEnvironment(path_);
    // Far beyond what Wine needs, even on a loaded machine: a hung Wine fails the test
    // instead of holding up the run.
    request.timeout = std::chrono::minutes(2);
    const ProcessResult result = runProgram(request);
    EXPECT_NE(result.status, ProcessResult::Status::TimedOut)
        << program << " did not answer within " << secondsText(request.timeout);
    Output output;
    // A run that did not exit normally reports code -1, whatever stopped it.
    output.code = result.status == ProcessResult::Status::Exited ? result.exitCode : -1;
    output.out = result.out;
    output.err = result.err;
    return output;
}

void WinePrefix::stopServer() const {
    run("wineserver", {"-k"});  // exits 1 when no server ran: nothing to stop is fine
    // -w waits until the server has exited, so the destructor does not remove the prefix under a
    // live server.
    run("wineserver", {"-w"});
}

std::string WinePrefix::exportKey(const std::string& key) const {
    TempDir dir;
    const auto file = dir / "export.reg";
    const Output o = wine({"reg", "export", key, "Z:" + file.string(), "/y"});
    if (o.code != 0 || !std::filesystem::exists(file))
        return {};
    const std::string bytes = readFile(file);
    std::u16string units;
    // Starts at byte 2, past the mark, and joins each pair low byte first; an odd trailing byte is
    // dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)  // past the byte-order mark
        units += char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
    std::string text = utf16ToUtf8(units);
    std::erase(text, '\r');
    return text;
}

}  // namespace tintora::test
