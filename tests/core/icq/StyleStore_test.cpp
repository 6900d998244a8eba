/*
 * Tests loading a stored window style from one registry key and saving an edited style to the keys
 * that the style key table chooses for a version and target window. A load gives the colors, font
 * name, height in twentieths of a point and effect bits, with defaults for values missing or of
 * the wrong type. A save writes only the parts ticked in a SaveChoice to each key, leaves other
 * keys byte for byte alone, and on success moves the current colors of ticked color boxes into the
 * undo colors. A failed write leaves both the file and the undo colors as they were.
 */
#include "core/icq/StyleStore.h"

#include <gtest/gtest.h>

#include "core/icq/IcqLayout.h"
#include "support/IcqHive.h"

namespace tintora {

// Read by GoogleTest through argument-dependent lookup.
void PrintTo(const StoredStyle& s, std::ostream* os) {
    *os << std::hex << "{back 0x" << s.back << ", pen 0x" << s.pen << std::dec << ", \""
        << s.fontName << "\", height " << s.fontHeight << ", effects " << s.fontEffects << "}";
}

namespace {

constexpr auto kUser = RootKey::CurrentUser;
const std::string kAlice = "Software\\Mirabilis\\ICQ\\Owners\\12345";
const std::string kSendMsg = kAlice + "\\Windows\\SendMsg";
const std::string kMessage = kAlice + "\\Windows\\Message";
const std::string kReceiveMsg = kAlice + "\\Windows\\ReceiveMsg";
const std::string kChat = kAlice + "\\ICQ Chat";
// Ticks all four boxes: back color, pen color, font name, and size with effects, in that order.
constexpr SaveChoice kAll = {true, true, true, true};

// With no load key for the version the empty path is read, which finds nothing and so gives the
// defaults.
StoredStyle loadFor(Registry& reg, const std::string& owner, std::int16_t version, bool chat) {
    return style::load(reg, icq::styleLoadKey(owner, version, chat).value_or(""));
}

// A style as the editor leaves it, different from every fixture value.
WindowStyle edited() {
    WindowStyle s;
    s.back = 0x00102030;
    s.pen = 0x00405060;
    s.fontName = "Verdana";
    s.size = 12;
    s.underline = true;
    return s;
}

// Size 12 is stored as 240, and underline alone as 4.
const StoredStyle kEditedStored = {0x00102030, 0x00405060, "Verdana", 240, 4};
// What a load gives when nothing is found: zero colors, no font name, height 160 for 8 points, no
// effects.
const StoredStyle kDefaults = {0, 0, "", 160, 0};

TEST(StyleLoad, ByVersionAndTargetWindow) {
    struct Case {
        const char* what;
        std::string fixture;
        std::string owner;
        std::int16_t version;
        bool chat;
        StoredStyle expected;
    };
    // Under version 1 Alice's message box reads SendMsg and under version 2 Message, and both hold
    // these values in the fixture.
    const StoredStyle aliceMessage = {0x00FFFFFF, 0, "Tahoma", 160, 0};
    const StoredStyle aliceChat = {0, 0x0000FF00, "Courier New", 200, 12};
    const std::string owners = "Software\\Mirabilis\\ICQ\\Owners\\";
    const Case cases[] = {
        {"ICQ2000 message box", "wine/owners-icq2000.reg", kAlice, 2, false, aliceMessage},
        {"ICQ99 message box", "wine/owners-icq2000.reg", kAlice, 1, false, aliceMessage},
        {"chat box under ICQ99", "wine/owners-icq2000.reg", kAlice, 1, true, aliceChat},
        {"chat box under ICQ2000", "wine/owners-icq2000.reg", kAlice, 2, true, aliceChat},
        {"chat box, no version", "wine/owners-icq2000.reg", kAlice, 0, true, aliceChat},
        {"no version: no key", "wine/owners-icq2000.reg", kAlice, 0, false, kDefaults},
        {"owner without styles", "wine/owners-icq2000.reg", owners + "67890", 2, false, kDefaults},
        {"no owner selected", "wine/owners-icq2000.reg", "", 2, false, kDefaults},
        {"no owner selected, chat", "wine/owners-icq2000.reg", "", 2, true, kDefaults},
        {"REG_SZ name without NUL, 8.5 points", "wine/value-types.reg", owners + "13579", 2, false,
         StoredStyle{0x00FFFFFF, 0x00000080, "Arial", 170, 12}},
        {"values of the wrong type give defaults", "wine/value-types.reg", owners + "24680", 2,
         false, StoredStyle{0, 0, "ab", 160, 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::IcqHive hive(c.fixture);
        EXPECT_EQ(loadFor(hive.registry(), c.owner, c.version, c.chat), c.expected);
    }
}

TEST(StyleSave, WritesTheKeysOfVersionAndWindowAndLeavesTheOthers) {
    struct Case {
        const char* what;
        std::int16_t version;
        bool chat;
        std::vector<std::string> written;
        std::vector<std::string> untouched;
    };
    const Case cases[] = {
        {"ICQ2000 message box", 2, false, {kSendMsg, kMessage, kReceiveMsg}, {kChat}},
        {"ICQ99 message box", 1, false, {kSendMsg}, {kMessage, kReceiveMsg, kChat}},
        {"chat box under ICQ99", 1, true, {kChat}, {kSendMsg, kMessage, kReceiveMsg}},
        {"chat box under ICQ2000", 2, true, {kChat}, {kSendMsg, kMessage, kReceiveMsg}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::IcqHive hive("wine/owners-icq2000.reg");
        std::vector<std::string> before;
        for (const auto& key : c.untouched)
            before.push_back(hive.section(key));

        UndoColors undo;
        // Saves the edited style over a default current style with every box ticked.
        const StoreResult result =
            style::save(hive.registry(), icq::styleSaveKeys(kAlice, c.version, c.chat), edited(),
                        WindowStyle{}, kAll, undo);
        ASSERT_TRUE(result) << result.message;

        hive.reopen();
        for (const auto& key : c.written) {
            SCOPED_TRACE(key);
            EXPECT_EQ(style::load(hive.registry(), key), kEditedStored);
        }
        for (std::size_t i = 0; i < c.untouched.size(); ++i) {
            SCOPED_TRACE(c.untouched[i]);
            EXPECT_FALSE(before[i].empty());
            EXPECT_EQ(hive.section(c.untouched[i]), before[i]);  // not a byte changed
        }
        // What a load now shows is what was saved.
        EXPECT_EQ(loadFor(hive.registry(), kAlice, c.version, c.chat), kEditedStored);
    }
}

TEST(StyleSave, OnlyTheTickedBoxesAreWrittenAndTakeUndoColors) {
    const StoredStyle message = {0x00FFFFFF, 0, "Tahoma", 160, 0};
    const StoredStyle receive = {0x00E6D8AD, 0x00800000, "Arial", 180, 1};
    WindowStyle current;
    current.back = 0x00AAAAAA;
    current.pen = 0x00BBBBBB;
    const UndoColors undoBefore = {0x00111111, 0x00222222};

    struct Case {
        SaveChoice choice;
        UndoColors undo;
    };
    // Ticking a color box moves that color of current into undo; the font boxes leave undo alone,
    // and with nothing ticked undo keeps its old colors.
    const Case cases[] = {
        {{true, false, false, false}, {0x00AAAAAA, 0x00222222}},
        {{false, true, false, false}, {0x00111111, 0x00BBBBBB}},
        {{false, false, true, false}, undoBefore},
        {{false, false, false, true}, undoBefore},
        {{true, true, false, true}, {0x00AAAAAA, 0x00BBBBBB}},
        {{false, false, false, false}, undoBefore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "boxes " << c.choice[0] << c.choice[1] << c.choice[2] << c.choice[3]);
        test::IcqHive hive("wine/owners-icq2000.reg");
        UndoColors undo = undoBefore;
        ASSERT_TRUE(style::save(hive.registry(), icq::styleSaveKeys(kAlice, 2, false), edited(),
                                current, c.choice, undo));
        EXPECT_EQ(undo.back, c.undo.back);
        EXPECT_EQ(undo.pen, c.undo.pen);

        hive.reopen();
        const std::pair<std::string, StoredStyle> keys[] = {
            {kSendMsg, message}, {kMessage, message}, {kReceiveMsg, receive}};
        for (const auto& [key, old] : keys) {
            SCOPED_TRACE(key);
            StoredStyle expected = old;
            // Each key keeps its own old values for the boxes not ticked, so ReceiveMsg stays
            // different from the other two.
            if (c.choice[0])
                expected.back = kEditedStored.back;
            if (c.choice[1])
                expected.pen = kEditedStored.pen;
            if (c.choice[2])
                expected.fontName = kEditedStored.fontName;
            if (c.choice[3]) {
                expected.fontHeight = kEditedStored.fontHeight;
                expected.fontEffects = kEditedStored.fontEffects;
            }
            EXPECT_EQ(style::load(hive.registry(), key), expected);
        }
    }
}

TEST(StyleSave, HalfPointHeightsComeBackWhole) {
    struct Case {
        std::int32_t stored;
        double size;
        std::int32_t saved;
    };
    // Stored 170 loads as 8.5 points and is saved back as 160, the half point rounded to even,
    // while 190 goes up to 200.
    const Case cases[] = {{170, 8.5, 160}, {210, 10.5, 200}, {190, 9.5, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        test::IcqHive hive("wine/owners-icq2000.reg");
        hive.registry().SaveDWORDValue(kUser, kChat, "New Font Height", c.stored);
        hive.registry().SaveDWORDValue(kUser, kChat, "Font Effects", 12);

        const StoredStyle loaded = loadFor(hive.registry(), kAlice, 2, true);
        WindowStyle style;
        // The size the editor shows after a load, half points included.
        style.size = loaded.fontHeight / 20.0;
        EXPECT_EQ(style.size, c.size);
        const auto on = style::decodeEffects(loaded.fontEffects);
        style.bold = on[0];
        style.italic = on[1];
        style.strikethru = on[2];
        style.underline = on[3];

        UndoColors undo;
        // The loaded style is passed as both new and current settings, so only the rounding can
        // change the height.
        ASSERT_TRUE(style::save(hive.registry(), icq::styleSaveKeys(kAlice, 2, true), style, style,
                                kAll, undo));
        hive.reopen();
        const StoredStyle saved = style::load(hive.registry(), kChat);
        EXPECT_EQ(saved.fontHeight, c.saved);
        EXPECT_EQ(saved.fontEffects, 12);
    }
}

TEST(StyleSave, UndoSwitchesBetweenTheLastTwoSavedColors) {
    test::IcqHive hive("wine/owners-icq2000.reg");
    const auto keys = icq::styleSaveKeys(kAlice, 2, false);

    // Load: New and Current Settings both hold the stored style; undo takes its colors.
    const StoredStyle loaded = loadFor(hive.registry(), kAlice, 2, false);
    WindowStyle current;
    current.back = loaded.back;
    current.pen = loaded.pen;
    current.fontName = loaded.fontName;
    // At load the undo colors are the stored ones, 0x00FFFFFF and 0.
    UndoColors undo = {loaded.back, loaded.pen};

    WindowStyle newStyle = current;
    newStyle.back = 0x000000FF;
    newStyle.pen = 0x0000FF00;
    // The save moves current's colors, still the loaded ones, into undo; only after that is
    // current set to what was saved.
    ASSERT_TRUE(style::save(hive.registry(), keys, newStyle, current, kAll, undo));
    current = newStyle;
    EXPECT_EQ(undo.back, 0x00FFFFFF);
    EXPECT_EQ(undo.pen, 0);

    // Undo puts the undo colors into New Settings and saves; twice goes back again.
    const std::pair<std::int32_t, std::int32_t> expectedAfterUndo[] = {
        {0x00FFFFFF, 0}, {0x000000FF, 0x0000FF00}, {0x00FFFFFF, 0}};
    // Each round saves undo's colors as new and gets the previous current colors as undo, so the
    // stored colors alternate.
    for (const auto& [back, pen] : expectedAfterUndo) {
        newStyle.back = undo.back;
        newStyle.pen = undo.pen;
        ASSERT_TRUE(style::save(hive.registry(), keys, newStyle, current, kAll, undo));
        current = newStyle;
        hive.reopen();
        for (const auto& key : keys) {
            SCOPED_TRACE(key);
            const StoredStyle stored = style::load(hive.registry(), key);
            EXPECT_EQ(stored.back, back);
            EXPECT_EQ(stored.pen, pen);
        }
    }
}

TEST(StyleSave, FailedWriteSaysWhyAndKeepsUndoColors) {
    test::IcqHive hive;
    // Not a Wine hive at all, so the store cannot parse it and the save fails with nothing
    // written.
    const std::string garbage = "REGEDIT4\n[Software\\Mirabilis\n\"Back Color\"=bogus\n";
    test::writeFile(hive.file(), garbage);
    hive.reopen();

    UndoColors undo = {0x00111111, 0x00222222};
    WindowStyle current;
    current.back = 0x00AAAAAA;
    const StoreResult result = style::save(hive.registry(), icq::styleSaveKeys(kAlice, 2, false),
                                           edited(), current, kAll, undo);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.code, StoreError::Unparseable);
    EXPECT_FALSE(result.message.empty());
    // Undo colors move only when a save succeeds.
    EXPECT_EQ(undo.back, 0x00111111);
    EXPECT_EQ(undo.pen, 0x00222222);
    EXPECT_EQ(hive.text(), garbage);
}

TEST(StyleSave, NothingToWriteIsNotAFailure) {
    struct Case {
        const char* what;
        std::string owner;
        std::int16_t version;
        bool chat;
        bool undoMoves;  // no owner: as after a save; no key for the version: left alone
    };
    // No version gives no keys at all, and no owner gives keys starting with a backslash; neither
    // changes the file, and both report success.
    const Case cases[] = {
        {"no Message Box key for the version", kAlice, 0, false, false},
        {"no owner selected", "", 2, false, true},
        {"no owner selected, chat", "", 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::IcqHive hive("wine/owners-icq2000.reg");
        const std::string before = hive.text();
        UndoColors undo = {0x00111111, 0x00222222};
        WindowStyle current;
        current.back = 0x00AAAAAA;
        current.pen = 0x00BBBBBB;
        const StoreResult result =
            style::save(hive.registry(), icq::styleSaveKeys(c.owner, c.version, c.chat), edited(),
                        current, kAll, undo);
        EXPECT_TRUE(result) << result.message;
        EXPECT_EQ(hive.text(), before);
        // Undo moves for a missing owner as after a save, but not when the version has no key.
        EXPECT_EQ(undo.back, c.undoMoves ? 0x00AAAAAA : 0x00111111);
        EXPECT_EQ(undo.pen, c.undoMoves ? 0x00BBBBBB : 0x00222222);
    }
}

}  // namespace
}  // namespace tintora
