/*
 * Checks how the font size box text is read: blanks around it are ignored, text that is no number
 * reads as 0, the whole size rounds halves to even, and a correction to 6 or 20 is offered only
 * when that whole size falls outside 6 to 20.
 */
#include "core/fonts/FontSize.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(FontSize, TheBoxKeepsSixToTwentyWhole) {
    struct Case {
        const char* text;
        double number;
        double whole;
        std::optional<std::string> correction;
    };
    // 5.5 rounds to 6, inside the range, so it gets no correction, while 5 stays 5 and is
    // corrected to 6.
    const Case cases[] = {
        {"8", 8, 8, std::nullopt},
        {"8.5", 8.5, 8, std::nullopt},
        {"9.5", 9.5, 10, std::nullopt},
        {"6", 6, 6, std::nullopt},
        {"20", 20, 20, std::nullopt},
        {"5", 5, 5, "6"},
        {"5.5", 5.5, 6, std::nullopt},
        {"20.5", 20.5, 20, std::nullopt},
        {"21", 21, 21, "20"},
        {"25", 25, 25, "20"},
        {"abc", 0, 0, "6"},
        {"", 0, 0, "6"},
        {"-3", -3, -3, "6"},
        {" 12 ", 12, 12, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(fontsize::number(c.text), c.number);
        EXPECT_DOUBLE_EQ(fontsize::whole(c.text), c.whole);
        EXPECT_EQ(fontsize::correction(c.text), c.correction);
    }
}

}  // namespace
}  // namespace tintora
