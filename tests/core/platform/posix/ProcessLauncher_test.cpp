/*
 * Tests startProgram on POSIX. It searches PATH in order for a bare name, passes over entries it
 * cannot run, gives false when nothing fits, and reaps the children it starts. Each test builds
 * its own PATH from temporary folders holding small shell scripts. zombieChildren reads /proc to
 * count this process's unreaped children.
 */
#include "core/platform/ProcessLauncher.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/TestSupport.h"
#include "support/posix/ScopedEnv.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;

// PATH with `folders` in front of what it holds now.
std::string pathWithFirst(const std::string& folders) {
    const char* old = std::getenv("PATH");
    // With PATH unset, only the given folders are searched.
    return old ? folders + ":" + old : folders;
}

void writeScript(const fs::path& file, const std::string& body, fs::perms perms) {
    test::writeFile(file, "#!/bin/sh\n" + body);
    fs::permissions(file, perms);
}

// Children of this process that ended and were not reaped.
int zombieChildren() {
    int count = 0;
    const std::string self = std::to_string(::getpid());
    // Entries that are not processes have no readable stat file and are skipped at the getline
    // below.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line))
            continue;
        // The command name sits in parentheses and may itself hold spaces or ')', so the last ')'
        // is used. For "1234 (sh) Z 99 ...", the text from close + 2 is "Z 99 ...": state "Z",
        // parent "99".
        const auto close = line.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(line.substr(close + 2));
        std::string state, ppid;
        rest >> state >> ppid;
        // The parent pid is compared as text with this process's pid.
        if (ppid == self && state == "Z")
            ++count;
    }
    return count;
}

TEST(ProcessLauncher, StartsTheProgramFoundFirstOnPathAndReapsIt) {
    test::TempDir first;
    test::TempDir second;
    const fs::path marker = first / "ran";
    const auto exec = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec;
    // Both scripts write to the same marker, so its contents show which of the two was started.
    writeScript(first / "Icq", "echo first > '" + marker.string() + "'\n", exec);
    writeScript(second / "Icq", "echo second > '" + marker.string() + "'\n", exec);

    test::ScopedEnv path("PATH",
                         pathWithFirst(first.path().string() + ":" + second.path().string()));
    ASSERT_TRUE(startProgram("Icq"));
    ASSERT_TRUE(test::eventually(
        [&] { return fs::exists(marker) && test::readFile(marker) == "first\n"; }));
    // A started child that ended and was never waited for would still show as a zombie here.
    EXPECT_TRUE(test::eventually([] { return zombieChildren() == 0; }));
}

TEST(ProcessLauncher, NothingToStartGivesFalse) {
    struct Case {
        const char* what;
        std::string name;
        bool makeFile;
        bool makeFolder;
        fs::perms perms;
    };
    // Each case leaves nothing runnable under the name, or gives a name that is not bare, so
    // startProgram must return false.
    const Case cases[] = {
        {"no such program", "Icq", false, false, fs::perms::none},
        {"file not executable", "Icq", true, false, fs::perms::owner_read},
        {"folder of that name", "Icq", false, true, fs::perms::owner_all},
        {"a path, not a bare name", "sub/Icq", false, false, fs::perms::none},
        {"empty name", "", false, false, fs::perms::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir folder;
        if (c.makeFile)
            writeScript(folder / c.name, "exit 0\n", c.perms);
        if (c.makeFolder)
            fs::create_directory(folder / c.name);
        // Only our folder is searched, so nothing of the machine's gets started.
        test::ScopedEnv path("PATH", folder.path().string());
        EXPECT_FALSE(startProgram(c.name));
    }
}

// The first folder's Icq can be read and written but not run, so only the second one's script can
// write the marker.
TEST(ProcessLauncher, NotExecutableEarlierOnPathIsPassedOver) {
    test::TempDir first;
    test::TempDir second;
    const fs::path marker = second / "ran";
    writeScript(first / "Icq", "exit 0\n", fs::perms::owner_read | fs::perms::owner_write);
    writeScript(second / "Icq", "echo second > '" + marker.string() + "'\n", fs::perms::owner_all);

    test::ScopedEnv path("PATH",
                         pathWithFirst(first.path().string() + ":" + second.path().string()));
    ASSERT_TRUE(startProgram("Icq"));
    EXPECT_TRUE(test::eventually([&] { return fs::exists(marker) && fs::file_size(marker) > 0; }));
}

}  // namespace
}  // namespace tintora
