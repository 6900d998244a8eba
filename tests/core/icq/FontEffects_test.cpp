/*
 * Tests the conversions between the four font effect toggles and the stored Font Effects number,
 * and between a point size and the stored font height in twentieths of a point. Encoding adds
 * fixed bits, decoding reads them back by ranges, heights round to whole points half to even
 * before multiplying by 20, and sizeText shows a stored height as points in decimal text.
 */
#include <gtest/gtest.h>

#include "core/icq/StyleStore.h"

namespace tintora {
namespace {

// Builds a WindowStyle with only the effect toggles set, the other fields keeping their defaults.
WindowStyle withEffects(bool bold, bool italic, bool strikethru, bool underline) {
    WindowStyle style;
    style.bold = bold;
    style.italic = italic;
    style.strikethru = strikethru;
    style.underline = underline;
    return style;
}

TEST(FontEffects, EncodeUsesIcqBitsNotToggleOrder) {
    struct Case {
        const char* what;
        WindowStyle style;
        std::int32_t stored;
    };
    // Bold is 1, italic 2, underline 4 and strikethru 8, whatever order the toggles have in the
    // style.
    const Case cases[] = {
        {"none", withEffects(false, false, false, false), 0},
        {"underline", withEffects(false, false, false, true), 4},
        {"strikethru", withEffects(false, false, true, false), 8},
        {"underline and strikethru", withEffects(false, false, true, true), 12},
        {"bold and italic", withEffects(true, true, false, false), 3},
        {"all four", withEffects(true, true, true, true), 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(style::encodeEffects(c.style), c.stored);
    }
}

TEST(FontEffects, DecodeByRangeRules) {
    using Toggles = std::array<bool, 4>;  // bold, italic, strikethru, underline
    struct Case {
        std::int32_t stored;
        Toggles on;
    };
    // Values 0 to 15 decode as their bits; negatives decode to nothing, and anything above 15
    // decodes to strikethru and underline only.
    const Case cases[] = {
        {0, {false, false, false, false}},
        {1, {true, false, false, false}},
        {2, {false, true, false, false}},
        {3, {true, true, false, false}},
        {4, {false, false, false, true}},
        {5, {true, false, false, true}},
        {8, {false, false, true, false}},
        {10, {false, true, true, false}},
        {12, {false, false, true, true}},
        {15, {true, true, true, true}},
        {16, {false, false, true, true}},
        {-1, {false, false, false, false}},
        {32767, {false, false, true, true}},
        {65537, {false, false, true, true}},  // not wrapped round to 1
        {-65535, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(style::decodeEffects(c.stored), c.on);
    }
}

TEST(FontEffects, EveryBitSetRoundTrips) {
    // Decoding then encoding each of the 16 bit sets must give the same number back.
    for (std::int32_t stored = 0; stored <= 15; ++stored) {
        SCOPED_TRACE(stored);
        const auto on = style::decodeEffects(stored);
        EXPECT_EQ(style::encodeEffects(withEffects(on[0], on[1], on[2], on[3])), stored);
    }
}

TEST(FontHeight, RoundsHalfToEvenThenTimesTwenty) {
    struct Case {
        double size;
        std::int32_t height;
    };
    // Half to even before the factor 20: 8.5 becomes 8 and 160, 9.5 becomes 10 and 200, and -2.5
    // becomes -2 and -40.
    const Case cases[] = {
        {8, 160},   {8.5, 160}, {9.5, 200}, {10.5, 200}, {6, 120},    {20, 400},   {8.4, 160},
        {8.6, 180}, {7.5, 160}, {0.5, 0},   {-1.5, -40}, {-2.5, -40}, {11.5, 240}, {12.5, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(style::fontHeightFor(c.size), c.height);
    }
}

TEST(FontHeight, StoredHeightsComeBackAsLoaded) {
    // A load divides by 20 and may leave a half point; a save rounds it away.
    struct Case {
        std::int32_t loaded;
        std::int32_t saved;
    };
    // 170 loads as 8.5 and saves as 160, while 190 loads as 9.5 and saves as 200.
    const Case cases[] = {{160, 160}, {170, 160}, {210, 200}, {190, 200}, {200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loaded);
        EXPECT_EQ(style::fontHeightFor(c.loaded / 20.0), c.saved);
    }
}

TEST(FontHeight, LoadShowsTheHeightInPointsAsDecimalText) {
    struct Case {
        std::int32_t height;
        std::string text;
    };
    // Height divided by 20 with no trailing zeros: 161 gives 8.05; the int32 extremes come out
    // exact, 2147483647 as 107374182.35.
    const Case cases[] = {
        {160, "8"},
        {170, "8.5"},
        {210, "10.5"},
        {161, "8.05"},
        {165, "8.25"},
        {0, "0"},
        {10, "0.5"},
        {-10, "-0.5"},
        {-160, "-8"},
        {400, "20"},
        {1000, "50"},
        {2147483647, "107374182.35"},
        {-2147483647 - 1, "-107374182.4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_EQ(style::sizeText(c.height), c.text);
    }
}

}  // namespace
}  // namespace tintora
