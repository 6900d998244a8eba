#include "support/posix/WinePrefix.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include "core/platform/Utf16.h"
#include "support/TestSupport.h"

extern char** environ;

namespace tintora::test {
namespace {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    std::size_t pos = 0;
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

WinePrefix::WinePrefix() {
    const std::filesystem::path dir = TINTORA_TEST_WINE_DIR;
    std::filesystem::create_directories(dir);
    std::string name = (dir / "test.XXXXXX").string();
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
    if (::stat(path_.c_str(), &st) == 0 && std::filesystem::exists(path_ / "wineserver"))
        root = readFile(path_ / "wineserver");
    while (!root.empty() && (root.back() == '\n' || root.back() == ' '))
        root.pop_back();
    std::error_code ec;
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
    const auto replaced = [](const char* entry) {
        for (const char* name : {"WINEPREFIX=", "WINEDEBUG=", "WINEDLLOVERRIDES=", "DISPLAY=",
                                 "WAYLAND_DISPLAY=", "LC_ALL="}) {
            if (std::strncmp(entry, name, std::strlen(name)) == 0)
                return true;
        }
        return false;
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (!replaced(*e))
            env.emplace_back(*e);
    }
    env.push_back("WINEPREFIX=" + path_.string());
    env.push_back("WINEDEBUG=-all");
    env.push_back("WINEDLLOVERRIDES=mscoree,mshtml=");
    env.push_back("LC_ALL=C.UTF-8");  // how Wine reads the non-ASCII text of arguments
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (auto& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    TempDir capture;
    const std::string out = (capture / "out").string();
    const std::string err = (capture / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = -1;
    Output result;
    if (posix_spawnp(&pid, program.c_str(), &actions, nullptr, argp.data(), envp.data()) == 0) {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.code = WEXITSTATUS(status);
        result.out = readFile(out);
        result.err = readFile(err);
    }
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

void WinePrefix::stopServer() const {
    run("wineserver", {"-k"});  // exits 1 when no server ran: nothing to stop is fine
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
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)  // past the byte-order mark
        units += char16_t(std::uint8_t(bytes[i]) | std::uint8_t(bytes[i + 1]) << 8);
    std::string text = utf16ToUtf8(units);
    std::erase(text, '\r');
    return text;
}

}  // namespace tintora::test
