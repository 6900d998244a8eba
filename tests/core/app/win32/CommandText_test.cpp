#include "core/app/CommandText.h"

#include <gtest/gtest.h>

#include <string>

namespace tintora {
namespace {

// The running test program's own command line: the program's name is gone, the arguments
// that the test script passed are there as typed.
TEST(CommandText, IsTheRawCommandLineAfterTheProgramName) {
    const std::string text = commandText({"ignored"});
    EXPECT_EQ(text.find("core_tests"), std::string::npos) << text;
    EXPECT_EQ(text.find("ignored"), std::string::npos) << text;
    EXPECT_NE(text.find("--gtest"), std::string::npos) << text;
}

}  // namespace
}  // namespace tintora
