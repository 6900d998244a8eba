#include "core/app/CommandText.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

// The shell has taken the quotes away; the arguments come back joined by single blanks.
TEST(CommandText, ArgumentsJoinedBySingleBlanks) {
    EXPECT_EQ(commandText({}), "");
    EXPECT_EQ(commandText({"/setowner"}), "/setowner");
    EXPECT_EQ(commandText({"/setpreset", "my night.ini"}), "/setpreset my night.ini");
    EXPECT_EQ(commandText({"/setowner", "", "5"}), "/setowner  5");
}

}  // namespace
}  // namespace tintora
