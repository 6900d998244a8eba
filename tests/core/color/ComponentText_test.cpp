/*
 * Tests the rules for a component's text box. componentCorrection returns nullopt when the text is
 * acceptable as typed, and otherwise the text to put in its place. componentValue returns the 0 to
 * 255 value the text stands for.
 */
#include "core/color/ComponentText.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(ComponentText, BoxRuleAndValue) {
    struct Case {
        const char* text;
        std::optional<std::string> correction;
        int value;
    };
    // Numbers outside 0 to 255 are replaced by the nearest end: 300 gives "255" and -1 gives "0".
    // Text that is not a plain decimal number is replaced by "0". Surrounding blanks, a plus sign
    // and a fraction are accepted, and a fraction is rounded.
    const Case cases[] = {
        {"0", std::nullopt, 0},
        {"128", std::nullopt, 128},
        {"255", std::nullopt, 255},
        {"300", "255", 255},
        {"256", "255", 255},
        {"-1", "0", 0},
        {"", "0", 0},
        {" ", "0", 0},
        {"abc", "0", 0},
        {"1e2", "0", 0},  // no exponents
        {"&HF", "0", 0},  // no hexadecimal prefix
        {"1,5", "0", 0},  // no separators
        {"0x1", "0", 0},
        {" 12 ", std::nullopt, 12},
        {"+7", std::nullopt, 7},
        {"2.5", std::nullopt, 2},  // halves go to the even neighbour
        {"3.5", std::nullopt, 4},
        {".5", std::nullopt, 0},
        {"1.", std::nullopt, 1},
        {".", "0", 0},
        {"-", "0", 0},
        {"-.5", "0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(componentCorrection(c.text), c.correction);
        EXPECT_EQ(componentValue(c.text), c.value);
    }
}

}  // namespace
}  // namespace tintora
