/*
 * Tests versionLine's "Name vMAJOR.MINOR built REVISION" form with the minor written in plain
 * digits, so 5 gives "v0.5" and not "v0.05". It also checks that programVersion matches the line
 * the build defines.
 */
#include "core/app/Version.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(Version, LineIsNameMajorMinorAndRevisionInPlainDigits) {
    EXPECT_EQ(versionLine({"Tintora", 0, 90, 92}), "Tintora v0.90 built 92");
    EXPECT_EQ(versionLine({"Tintora", 0, 5, 7}), "Tintora v0.5 built 7");
    EXPECT_EQ(versionLine({"Tintora", 12, 0, 0}), "Tintora v12.0 built 0");
}

TEST(Version, ThisBuildHasTheProjectsVersion) {
    EXPECT_EQ(versionLine(programVersion()), TINTORA_TEST_VERSION_LINE);
}

}  // namespace
}  // namespace tintora
