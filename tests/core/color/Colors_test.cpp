/*
 * Tests the conversions between a packed color, its three components and six-digit hex text. The
 * Hex routines take the caller's string by reference and pad it with leading zeros in place when
 * it has fewer than six characters. Each routine then reads its own two-character slice, stopping
 * at a character that is not hex. The Color routines slice the text that ColorToHex gives.
 */
#include "core/color/Colors.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TEST(Colors, ByteToHexIsAlwaysTwoUpperCaseDigits) {
    EXPECT_EQ(ByteToHex(0), "00");
    EXPECT_EQ(ByteToHex(10), "0A");
    EXPECT_EQ(ByteToHex(171), "AB");
    EXPECT_EQ(ByteToHex(255), "FF");
}

struct HexCase {
    std::string text;
    int red, green, blue;
    std::string textAfter;  // the caller's variable once the routines padded it
};

TEST(Colors, HexSlicesPadInPlaceAndStopAtNonHex) {
    // "F" is padded to "00000F", so blue is 15. A slice stops at its first non-hex character: "zz"
    // gives 0 and "1z" gives 1. In " F0 01" the slices are " F", "0 " and "01", which give 15, 0
    // and 1.
    const HexCase cases[] = {
        {"996633", 0x99, 0x66, 0x33, "996633"},
        {"F", 0, 0, 15, "00000F"},
        {"", 0, 0, 0, "000000"},
        {"12345678", 0x12, 0x34, 0x56, "12345678"},  // only the first six count
        {"zz00ff", 0, 0, 255, "zz00ff"},
        {"1z00ff", 1, 0, 255, "1z00ff"},
        {"0000ff", 0, 0, 255, "0000ff"},
        {"aBcDeF", 0xAB, 0xCD, 0xEF, "aBcDeF"},
        {" F0 01", 15, 0, 1, " F0 01"},  // blanks inside a slice are skipped
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string r = c.text, g = c.text, b = c.text;
        EXPECT_EQ(HexRed(r), c.red);
        EXPECT_EQ(HexGreen(g), c.green);
        EXPECT_EQ(HexBlue(b), c.blue);
        EXPECT_EQ(r, c.textAfter);
        EXPECT_EQ(g, c.textAfter);
        EXPECT_EQ(b, c.textAfter);
        std::string whole = c.text;
        // The packed color is red + 256 × green + 65536 × blue. For "996633" that is 153 + 256 ×
        // 102 + 65536 × 51 = 3368601, the value the ColorCase table starts from.
        EXPECT_EQ(HexToColor(whole), c.red + 256 * c.green + 65536 * c.blue);
        EXPECT_EQ(whole, c.textAfter);
    }
}

struct ColorCase {
    std::int32_t color;
    int red, green, blue;
    std::string hex;
};

TEST(Colors, ComponentsSliceTheHexFormFromTheLeft) {
    const ColorCase cases[] = {
        {3368601, 153, 102, 51, "996633"},
        {255, 255, 0, 0, "FF0000"},
        {16711680, 0, 0, 255, "0000FF"},
        {0, 0, 0, 0, "000000"},
        {0x00FFFFFF, 255, 255, 255, "FFFFFF"},
        // A non-zero top byte is not cut: the slices shift.
        {static_cast<std::int32_t>(0x80000005), 0, 0, 128, "000080"},
        {0x1FFFFFF, 255, 255, 31, "FFFF1F"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(ColorRed(c.color), c.red);
        EXPECT_EQ(ColorGreen(c.color), c.green);
        EXPECT_EQ(ColorBlue(c.color), c.blue);
        EXPECT_EQ(ColorToHex(c.color), c.hex);
    }
}

TEST(Colors, HexAndColorAreInverseOnPlainColors) {
    // The round trip is only claimed for colors whose top byte is zero.
    for (std::int32_t color : {0, 1, 0x336699, 0x00ABCDEF, 0x00FFFFFF, 0x000100}) {
        std::string hex = ColorToHex(color);
        EXPECT_EQ(HexToColor(hex), color);
    }
}

}  // namespace
}  // namespace tintora
