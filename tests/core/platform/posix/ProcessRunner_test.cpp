/*
 * Tests runProgram on POSIX: arguments go through byte for byte, a background child does not delay
 * the result, a timeout also ends what the program started, and failures carry a reason. shell
 * wraps a script in /bin/sh -c. ended reads a pid's /proc stat file.
 */
#include "core/platform/ProcessRunner.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>

#include "support/TestSupport.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;
using Status = ProcessResult::Status;

ProcessRequest shell(const std::string& script) {
    ProcessRequest request;
    request.program = "/bin/sh";
    // Arguments added after the script become $0, $1 and so on inside it.
    request.arguments = {"-c", script};
    return request;
}

// Gone, or a zombie waiting for init to reap it.
bool ended(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    // No stat file means the process is gone.
    if (!std::getline(stat, line))
        return true;
    const auto close = line.rfind(')');
    return close != std::string::npos && line.substr(close + 2, 1) == "Z";
}

pid_t pidIn(const fs::path& file) {
    return static_cast<pid_t>(std::stol(test::readFile(file)));
}

TEST(ProcessRunnerOnPosix, NonAsciiArgumentsArriveAsGiven) {
    ProcessRequest request = shell("printf '%s|' \"$@\"");
    // This becomes $0, so "$@" holds only the two arguments that follow.
    request.arguments.push_back("sh");
    request.arguments.push_back("Zo\u00eb \u65e5\u672c");
    request.arguments.push_back("\u00c4rger");
    const ProcessResult result = runProgram(request);
    ASSERT_TRUE(result.succeeded()) << result.err;
    EXPECT_EQ(result.out, "Zo\u00eb \u65e5\u672c|\u00c4rger|");
}

TEST(ProcessRunnerOnPosix, AProgramLeftRunningInTheBackgroundDoesNotHoldUpTheCall) {
    // A server that a program starts keeps its output open: the call ends with the
    // program all the same.
    test::TempDir dir;
    const fs::path pidFile = dir / "pid";
    const ProcessResult result =
        runProgram(shell("sleep 60 & echo $! > '" + pidFile.string() + "'; echo started; exit 0"));
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.out, "started\n");
    const pid_t left = pidIn(pidFile);
    EXPECT_FALSE(ended(left)) << "a program left running is not ours to end";
    ::kill(left, SIGKILL);
}

TEST(ProcessRunnerOnPosix, AtTheTimeoutWhatTheProgramStartedEndsWithIt) {
    test::TempDir dir;
    const fs::path pidFile = dir / "pid";
    // wait keeps the shell alive until the 60-second sleep ends, so the 500 ms timeout is always
    // what stops it.
    ProcessRequest request = shell("sleep 60 & echo $! > '" + pidFile.string() + "'; wait");
    request.timeout = std::chrono::milliseconds(500);
    EXPECT_EQ(runProgram(request).status, Status::TimedOut);
    const pid_t helper = pidIn(pidFile);
    EXPECT_TRUE(test::eventually([&] { return ended(helper); }));
}

TEST(ProcessRunnerOnPosix, ProgramsThatCannotRunSayWhy) {
    test::TempDir dir;
    const fs::path notExecutable = dir / "plain";
    // The script is written without execute permission, so it cannot be started.
    test::writeFile(notExecutable, "#!/bin/sh\nexit 0\n");
    ProcessRequest request;
    request.program = notExecutable.string();
    const ProcessResult refused = runProgram(request);
    EXPECT_EQ(refused.status, Status::NotStarted);
    EXPECT_FALSE(refused.why.empty());

    // The shell sends SIGSEGV to itself ($$), so it ends by a signal rather than an exit code.
    const ProcessResult killed = runProgram(shell("kill -SEGV $$"));
    EXPECT_EQ(killed.status, Status::Crashed);
    EXPECT_FALSE(killed.why.empty());
}

}  // namespace
}  // namespace tintora
