// The save history's file: what it keeps, how many, and its listing.
#include "core/session/SaveHistory.h"

#include <gtest/gtest.h>

#include <chrono>

#include "support/TestSupport.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

// Each i gives its own state: the seconds come from i, zero-padded below 10, the flag is true for
// odd i, and the style varies with i. For example, i=6 gives seconds "06", flag false, size
// 160+10*(6%3)=160 and last field 6%16=6.
history::State state(int i, const std::string& font = "Arial") {
    return {"2026-12-13T10:00:" + std::string(i < 10 ? "0" : "") + std::to_string(i % 60) + "Z",
            i % 2 == 1, StoredStyle{i, 0x00FFFFFF - i, font, 160 + 10 * (i % 3), i % 16}};
}

TEST(SaveHistory, KeepsTheLastStatesNewestFirst) {
    TempDir dir;
    EXPECT_TRUE(history::readStates(dir.path(), 7)->empty());
    // Recording five more than kKeptStates forces the five oldest out.
    const int recorded = static_cast<int>(history::kKeptStates) + 5;
    for (int i = 1; i <= recorded; ++i)
        ASSERT_TRUE(history::recordState(dir.path(), 7, state(i)));
    const auto states = history::readStates(dir.path(), 7);
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size(), history::kKeptStates);
    // The list is newest first, so the front is the last one recorded. The back is state(6),
    // because states 1 to 5 were dropped.
    EXPECT_EQ(states->front(), state(recorded));
    EXPECT_EQ(states->back(), state(6));
    // Another owner's history is a file of its own.
    EXPECT_TRUE(history::readStates(dir.path(), 8)->empty());
    EXPECT_EQ(history::historyFile(dir.path(), 7), dir / "history-7.txt");
}

TEST(SaveHistory, FontNamesOfAnyTextComeBackAsTheyWere) {
    TempDir dir;
    // The names hold a tab, a CR LF, a percent sign, non-ASCII bytes and an empty string, so the
    // stored form must escape its own separators and come back unchanged.
    const std::string names[] = {"Courier New", "a\tb", "line\r\nend", "100%", "Ärial ✓", ""};
    for (const std::string& name : names)
        ASSERT_TRUE(history::recordState(dir.path(), 1, state(3, name)));
    const auto states = history::readStates(dir.path(), 1);
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size(), std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ((*states)[std::size(names) - 1 - i].style.fontName, names[i]);
}

TEST(SaveHistory, ListsAStateAsOneLine) {
    struct Case {
        StoredStyle style;
        const char* line;
    };
    // Worked lines: 160 shows as 8, 170 as 8.5 and 240 as 12, so the size is divided by 20.
    // 0x00563412 lists as 123456, with its bytes in reverse order. 15 lists all four flags, 2
    // lists italic and 0 lists "-". A tab inside the font name becomes %09 so it cannot split the
    // tab-separated line.
    const Case cases[] = {
        {{0x00FFFFFF, 0x00000000, "Tahoma", 160, 0}, "1\tT\tFFFFFF\t000000\tTahoma\t8\t-\n"},
        {{0x00563412, 0x00ABCDEF, "Courier New", 170, 15},
         "1\tT\t123456\tEFCDAB\tCourier New\t8.5\tbold italic strikethru underline\n"},
        {{0, 0, "a\tb", 240, 2}, "1\tT\t000000\t000000\ta%09b\t12\titalic\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(history::stateLine(1, {"T", false, c.style}), c.line);
    using namespace std::chrono;
    // timeText prints a system-clock time point as UTC with a trailing Z.
    EXPECT_EQ(history::timeText(sys_days{year{2026} / 3 / 4} + hours{5} + minutes{6} + seconds{7}),
              "2026-03-04T05:06:07Z");
}

}  // namespace
}  // namespace tintora::test
