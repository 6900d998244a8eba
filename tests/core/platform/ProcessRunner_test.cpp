/*
 * Runs the process_probe helper through runProgram and checks that arguments, environment changes,
 * output, error text, exit codes, timeouts and program lookup come back as requested. probe()
 * builds each request, and lines() evens out line endings so that expected output can use plain
 * newlines. secondsText, used for timeout messages, is checked at the end.
 */
#include "core/platform/ProcessRunner.h"

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace tintora {
namespace {

using Status = ProcessResult::Status;

// Only the program and its arguments are filled in; the environment, timeout and callback keep
// their defaults unless a test sets them.
ProcessRequest probe(std::vector<std::string> arguments) {
    ProcessRequest request;
    request.program = test::toolPath("process_probe").string();
    request.arguments = std::move(arguments);
    return request;
}

// Removes carriage returns so that output written with CRLF line endings compares equal to the
// same text with LF endings.
std::string lines(const std::string& out) {
    std::string text = out;
    std::erase(text, '\r');
    return text;
}

// The mode "args" makes the probe print each argument it received on its own line. These values
// cover spaces, an empty argument, quotes, a trailing backslash, backslashes before a quote, and a
// tab, all of which must survive the way the command line is built.
TEST(ProcessRunner, ArgumentsArriveAsGiven) {
    const std::vector<std::string> given = {"plain",      "two words", "",         "say \"hi\"",
                                            "C:\\Temp\\", "a\\\\\"b",  "tab\there"};
    std::vector<std::string> arguments = {"args"};
    arguments.insert(arguments.end(), given.begin(), given.end());
    const ProcessResult result = runProgram(probe(arguments));
    ASSERT_TRUE(result.succeeded()) << result.err;
    std::string expected;
    for (const std::string& arg : given)
        expected += arg + "\n";
    EXPECT_EQ(lines(result.out), expected);
}

TEST(ProcessRunner, TheProgramGetsOurEnvironmentWithTheChanges) {
    struct Case {
        const char* what;
        EnvironmentChanges changes;
        const char* variable;
        const char* expected;
    };
    // Changes are applied in order, so a repeated name keeps its last value, and nullopt removes a
    // variable. In the inherited case, the probe must only see PATH as set, because its value
    // varies from machine to machine.
    const Case cases[] = {
        {"set", {{"TINTORA_PROBE", "value with spaces"}}, "TINTORA_PROBE", "value with spaces\n"},
        {"set twice, the last wins",
         {{"TINTORA_PROBE", "a"}, {"TINTORA_PROBE", "b"}},
         "TINTORA_PROBE",
         "b\n"},
        {"removed", {{"PATH", std::nullopt}}, "PATH", "<unset>\n"},
        {"inherited", {}, "PATH", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProcessRequest request = probe({"env", c.variable});
        request.environment = c.changes;
        const ProcessResult result = runProgram(request);
        ASSERT_TRUE(result.succeeded()) << result.err;
        if (c.expected)
            EXPECT_EQ(lines(result.out), c.expected);
        else
            EXPECT_NE(lines(result.out), "<unset>\n");
    }
}

// The probe writes its two texts without a newline and exits with the given code. A nonzero code
// still counts as Exited, but not as succeeded.
TEST(ProcessRunner, OutputErrorAndExitCodeComeBack) {
    const ProcessResult result = runProgram(probe({"say", "to out", "to err", "3"}));
    EXPECT_EQ(result.status, Status::Exited);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_FALSE(result.succeeded());
    EXPECT_EQ(result.out, "to out");
    EXPECT_EQ(result.err, "to err");
}

// whileWaiting runs during the wait, so it is called at least once before the 300 ms timeout ends
// the hanging probe.
TEST(ProcessRunner, AtTheTimeoutTheProgramIsEndedAndTheWaitKeptTheCallerAlive) {
    ProcessRequest request = probe({"hang"});
    request.timeout = std::chrono::milliseconds(300);
    int calls = 0;
    request.whileWaiting = [&] { ++calls; };
    const ProcessResult result = runProgram(request);
    EXPECT_EQ(result.status, Status::TimedOut);
    EXPECT_FALSE(result.succeeded());
    EXPECT_GT(calls, 0);
}

// The lookup uses the PATH in the request's environment. Pointing it at an empty folder makes a
// bare name unfindable, and a full path to a missing file is also NotFound.
TEST(ProcessRunner, AProgramMissingFromTheSearchPathIsNotFound) {
    test::TempDir empty;
    ProcessRequest request;
    request.program = "tintora-no-such-program";
    request.environment = {{"PATH", empty.path().string()}};
    EXPECT_EQ(runProgram(request).status, Status::NotFound);

    request.program = (empty / "missing").string();  // a path that leads nowhere
    EXPECT_EQ(runProgram(request).status, Status::NotFound);
}

// A bare name is found through the PATH given to the program, here the probe's own folder, not
// through this process's PATH.
TEST(ProcessRunner, ABareNameIsFoundOnTheSearchPathTheProgramGets) {
    ProcessRequest request;
    request.program = "process_probe";
    request.arguments = {"say", "found", "", "0"};
    request.environment = {{"PATH", test::toolPath("process_probe").parent_path().string()}};
    const ProcessResult result = runProgram(request);
    EXPECT_TRUE(result.succeeded()) << result.err;
    EXPECT_EQ(result.out, "found");
}

// Whole seconds are shown without decimals, and 1500 ms becomes one decimal place.
TEST(ProcessRunner, TimeoutsReadInSeconds) {
    EXPECT_EQ(secondsText(std::chrono::seconds(30)), "30 s");
    EXPECT_EQ(secondsText(std::chrono::milliseconds(1500)), "1.5 s");
}

}  // namespace
}  // namespace tintora
