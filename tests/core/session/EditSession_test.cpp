// The edit session on a real hive file and program folder: load, presets, save and undo.
#include "core/session/EditSession.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/icq/IcqLayout.h"
#include "core/icq/Registry.h"
#include "core/registry/WineHiveStore.h"
#include "support/HiveText.h"
#include "support/TestSupport.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

// The one owner every hive here holds; the history file is kept per owner as well.
constexpr std::int32_t kUin = 12345;
// The four save parts, in the order the tests index them: back color, pen color, font, then size
// and effects together.
constexpr SaveChoice kAll = {true, true, true, true};
// Serves both as all four effects off and as a save with nothing ticked.
constexpr std::array<bool, 4> kNone = {false, false, false, false};

// Each style key of the owner has its own values, so a test sees which one was used.
const StyleValues kSendMsg{0x00010101, 0x00020202, "Arial", 180, 1};
// The fields are back, pen, font, height and effects. Height is in twentieths of a point, so 160
// is 8 points. Effects is a bit set: bold 1, italic 2, underline 4 and strikethru 8, so kChat's 12
// is strikethru plus underline.
const StyleValues kMessage{0x00FFFFFF, 0x00000000, "Tahoma", 160, 0};
const StyleValues kReceiveMsg{0x00E6D8AD, 0x00800000, "Verdana", 200, 2};
const StyleValues kChat{0x00000000, 0x0000FF00, "Courier New", 200, 12};
// Same order as `before` and the `written` flags in the save test.
const std::vector<std::string> kStyleKeys = {"Windows\\SendMsg", "Windows\\Message",
                                             "Windows\\ReceiveMsg", "ICQ Chat"};

// LastOwner and the owner's name, plus all four style keys. Only the Message key can be varied,
// which the size and font tests use.
HiveText ownerWithStyles(const StyleValues& message = kMessage) {
    return HiveText()
        .lastOwner(kUin)
        .owner(kUin, "Alice")
        .style(kUin, "ICQ Chat", kChat)
        .style(kUin, "Windows\\Message", message)
        .style(kUin, "Windows\\ReceiveMsg", kReceiveMsg)
        .style(kUin, "Windows\\SendMsg", kSendMsg);
}

// In the order of the tests' effect arrays.
std::array<bool, 4> effectsOf(const WindowStyle& s) {
    return {s.bold, s.italic, s.strikethru, s.underline};
}

// A program folder with favorite fonts and a user.reg, and a session on them with Alice
// selected.
class Session {
  public:
    // Version 1 picks the ICQ99 keys and 2 the ICQ2000 keys, as the load cases show; 0 and 3 pick
    // none. written_ is declared before store_, registry_ and session, so both files exist before
    // any of those is built.
    explicit Session(std::int16_t version, const HiveText& hive = ownerWithStyles(),
                     const std::string& favorites = "Arial,Courier New,Tahoma,Verdana")
        : written_(write(hive, favorites)) {
        session.setIcqVersion(version);
        session.selectOwner(kUin);
    }

    // Reads the key from the file on disk through a store of its own, as another program would.
    std::optional<StyleValues> style(const std::string& suffix) {
        WineHiveStore reader(hive_);
        return storedStyle(reader, kUin, suffix);
    }
    const fs::path& hive() const { return hive_; }
    fs::path folder() const { return dir_.path(); }

  private:
    // Returns true only to give written_ a value.
    bool write(const HiveText& hive, const std::string& favorites) {
        writeFile(hive_, hive.text());
        writeFile(dir_ / "fonts.ini", "[Fonts]\r\nFonts_List=" + favorites + "\r\n");
        return true;
    }

    TempDir dir_;
    fs::path hive_ = dir_ / "user.reg";
    bool written_;
    WineHiveStore store_{hive_};
    Registry registry_{store_};

  public:
    // Declared last, so it is built after the registry it uses.
    EditSession session{registry_, dir_.path()};
};

// ---- Load ----

TEST(SessionLoad, ReadsTheKeyOfTheVersionAndTargetIntoBothSettings) {
    // sizeText is height/20, as the size box shows it.
    struct Case {
        const char* what;
        std::int16_t version;
        Target target;
        StyleValues expected;
        const char* sizeText;
        std::array<bool, 4> effects;  // bold, italic, strikethru, underline
    };
    // ICQ99's Message Box reads SendMsg (180, "9", bold) and ICQ2000's reads Message. A version
    // with no key loads zero colors, no font and 160.
    const Case cases[] = {
        {"ICQ2000 Message Box", 2, Target::Message, kMessage, "8", kNone},
        {"ICQ99 Message Box", 1, Target::Message, kSendMsg, "9", {true, false, false, false}},
        {"ICQ2000 Chat Box", 2, Target::Chat, kChat, "10", {false, false, true, true}},
        {"ICQ99 Chat Box", 1, Target::Chat, kChat, "10", {false, false, true, true}},
        {"no version: the defaults", 3, Target::Message, {0, 0, "", 160, 0}, "8", kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s(c.version);
        ASSERT_TRUE(s.session.load(c.target));
        const WindowStyle& loaded = s.session.newSettings();
        EXPECT_EQ(s.session.target(), c.target);
        EXPECT_EQ(static_cast<std::uint32_t>(loaded.back), c.expected.back);
        EXPECT_EQ(static_cast<std::uint32_t>(loaded.pen), c.expected.pen);
        EXPECT_EQ(loaded.fontName, c.expected.font);
        EXPECT_EQ(s.session.sizeText(), c.sizeText);
        EXPECT_EQ(effectsOf(loaded), c.effects);
        // A load sets Current Settings and the undo colors from what it read, not only New
        // Settings.
        EXPECT_EQ(s.session.currentSettings(), loaded);
        EXPECT_EQ(s.session.undoColors().back, loaded.back);
        EXPECT_EQ(s.session.undoColors().pen, loaded.pen);
    }
}

// A stored half point stays in the size text and is saved rounded to even. Only a font
// chosen from the favorites takes the size whole in New Settings, as the font panel does.
TEST(SessionLoad, AHalfPointLoadsAsIsAndSavesRoundedToEven) {
    struct Case {
        std::uint32_t stored;
        const char* sizeText;
        std::uint32_t saved;
    };
    // The size box holds 6 to 20 points: 100 loads as "6" and saves as 120, and 500 loads as "20"
    // and saves as 400. Half points round to even: 8.5 saves as 8 (160), while 9.5 and 10.5 both
    // save as 10 (200).
    for (const Case c : {Case{170, "8.5", 160}, Case{210, "10.5", 200}, Case{190, "9.5", 200},
                         Case{100, "6", 120}, Case{500, "20", 400}}) {
        SCOPED_TRACE(c.stored);
        for (const bool favorite : {true, false}) {
            StyleValues message = kMessage;
            message.height = c.stored;
            // Tahoma is the Message key's font, so the list "Tahoma" makes it a favorite and
            // "Arial" does not.
            Session s(2, ownerWithStyles(message), favorite ? "Tahoma" : "Arial");
            ASSERT_TRUE(s.session.load(Target::Message));
            EXPECT_EQ(s.session.sizeText(), c.sizeText);
            const double number = std::stod(c.sizeText);
            // std::nearbyint rounds a half to even in the default rounding mode, so a favorite's
            // 8.5 becomes 8.
            EXPECT_DOUBLE_EQ(s.session.newSettings().size,
                             favorite ? std::nearbyint(number) : number);
            ASSERT_TRUE(s.session.save(kAll));
            // ICQ2000's Message Box saves to all three Windows keys.
            for (const char* key : {"Windows\\SendMsg", "Windows\\Message", "Windows\\ReceiveMsg"})
                EXPECT_EQ(s.style(key)->height, c.saved) << key;
        }
    }
}

TEST(SessionLoad, AFavoriteFontTakesTheListsSpelling) {
    StyleValues message = kMessage;
    message.font = "TAHOMA";
    // The lookup ignores case, and the list's spelling goes to New Settings only.
    Session s(2, ownerWithStyles(message), "arial,tahoma");
    ASSERT_TRUE(s.session.load(Target::Message));
    EXPECT_EQ(s.session.newSettings().fontName, "Tahoma");
    EXPECT_EQ(s.session.currentSettings().fontName, "TAHOMA") << "as it was read";
}

TEST(SessionLoad, ARegistryThatCantBeReadLeavesTheEditAsItWas) {
    Session s(2);
    ASSERT_TRUE(s.session.load(Target::Message));
    s.session.newSettings().back = 0x00123456;
    const WindowStyle current = s.session.currentSettings();
    // Text with no registry header, so the next load fails.
    writeFile(s.hive(), "not a registry\n");
    const StoreResult read = s.session.load(Target::Message);
    EXPECT_FALSE(read);
    EXPECT_FALSE(read.message.empty());
    EXPECT_EQ(s.session.newSettings().back, 0x00123456);
    EXPECT_EQ(s.session.currentSettings(), current);
}

// ---- Save ----

TEST(SessionSave, WritesTheTickedPartsToTheKeysOfTheVersionAndTarget) {
    struct Case {
        const char* what;
        std::int16_t version;
        Target target;
        SaveChoice ticked;
        std::vector<bool> written;  // per key of kStyleKeys
    };
    // "font parts only" and "nothing ticked" still mark the three keys as written. A key only
    // changes for ticked parts, so with nothing ticked each key is expected as before.
    const Case cases[] = {
        {"ICQ2000 Message Box: three keys", 2, Target::Message, kAll, {true, true, true, false}},
        {"ICQ99 Message Box: SendMsg only", 1, Target::Message, kAll, {true, false, false, false}},
        {"Chat Box: ICQ Chat only", 2, Target::Chat, kAll, {false, false, false, true}},
        {"ICQ99 Chat Box", 1, Target::Chat, kAll, {false, false, false, true}},
        {"only the back color",
         2,
         Target::Message,
         {true, false, false, false},
         {true, true, true, false}},
        {"font parts only",
         2,
         Target::Message,
         {false, false, true, true},
         {true, true, true, false}},
        {"nothing ticked",
         2,
         Target::Message,
         {false, false, false, false},
         {true, true, true, false}},
        {"no version: Chat Box", 3, Target::Chat, kAll, {false, false, false, true}},
    };
    const std::vector<StyleValues> before = {kSendMsg, kMessage, kReceiveMsg, kChat};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s(c.version);
        ASSERT_TRUE(s.session.load(c.target));
        const WindowStyle current = s.session.currentSettings();
        const UndoColors undoBefore = s.session.undoColors();
        // Size "12" saves as height 240, and underline alone saves as effects 4.
        s.session.setEdit({0x00123456, 0x00654321, "Georgia", "12", {false, false, false, true}});

        ASSERT_TRUE(s.session.save(c.ticked));
        for (std::size_t k = 0; k < kStyleKeys.size(); ++k) {
            StyleValues expected = before[k];
            if (c.written[k]) {
                if (c.ticked[0])
                    expected.back = 0x00123456;
                if (c.ticked[1])
                    expected.pen = 0x00654321;
                if (c.ticked[2])
                    expected.font = "Georgia";
                if (c.ticked[3]) {
                    expected.height = 240;
                    expected.effects = 4;
                }
            }
            EXPECT_EQ(s.style(kStyleKeys[k]), expected) << kStyleKeys[k];
        }
        EXPECT_EQ(s.session.currentSettings(), s.session.newSettings());
        // The undo colors move to what was current only for a ticked color; an unticked one keeps
        // its earlier undo color.
        EXPECT_EQ(s.session.undoColors().back, c.ticked[0] ? current.back : undoBefore.back);
        EXPECT_EQ(s.session.undoColors().pen, c.ticked[1] ? current.pen : undoBefore.pen);
    }
}

TEST(SessionSave, TheEffectTogglesAreOneNumberToEveryKeyAndLoadBack) {
    struct Case {
        std::array<bool, 4> on;  // bold, italic, strikethru, underline
        std::uint32_t stored;
    };
    // Each stored number is the sum of the bits: bold and italic give 3, and all four give 15.
    for (const Case c : {Case{{false, false, false, true}, 4}, Case{{false, false, true, false}, 8},
                         Case{{false, false, true, true}, 12}, Case{{true, true, false, false}, 3},
                         Case{{true, true, true, true}, 15}, Case{kNone, 0}}) {
        SCOPED_TRACE(c.stored);
        Session s(2);
        ASSERT_TRUE(s.session.load(Target::Message));
        presets::Applied edit = s.session.edit();
        edit.effects = c.on;
        s.session.setEdit(edit);
        ASSERT_TRUE(s.session.save(kAll));
        for (const char* key : {"Windows\\SendMsg", "Windows\\Message", "Windows\\ReceiveMsg"})
            EXPECT_EQ(s.style(key)->effects, c.stored) << key;
        // Loading back must give the same toggles.
        ASSERT_TRUE(s.session.load(Target::Message));
        EXPECT_EQ(effectsOf(s.session.newSettings()), c.on);
    }
}

// A file that Wine would not load is never written: the save says why, and New Settings,
// Current Settings and the undo colors stay; Undo fails the same way.
TEST(SessionSave, AHiveThatCantBeRewrittenChangesNothing) {
    Session s(2);
    ASSERT_TRUE(s.session.load(Target::Message));
    s.session.newSettings().back = 0x00ABCDEF;
    const WindowStyle edited = s.session.newSettings();
    const WindowStyle current = s.session.currentSettings();
    std::string broken = readFile(s.hive());
    // Only the header's version number changes. The save and undo below show the store refuses to
    // write a file of that version.
    broken.replace(0, std::string("WINE REGISTRY Version 2").size(), "WINE REGISTRY Version 1");
    writeFile(s.hive(), broken);

    for (const bool undo : {false, true}) {
        SCOPED_TRACE(undo ? "undo" : "save");
        const StoreResult result = undo ? s.session.undo(kAll) : s.session.save(kAll);
        EXPECT_FALSE(result);
        // Neither call touches the file, and the session's settings and undo colors stay as
        // before.
        EXPECT_EQ(readFile(s.hive()), broken);
        EXPECT_EQ(s.session.newSettings(), edited);
        EXPECT_EQ(s.session.currentSettings(), current);
        EXPECT_EQ(s.session.undoColors().back, current.back);
        EXPECT_EQ(s.session.undoColors().pen, current.pen);
    }
}

TEST(SessionSave, WithoutAKeyOrAnOwnerNothingIsWritten) {
    // The Message Box of a version not chosen has no key: a failure with the reason.
    Session unknown(0);
    ASSERT_TRUE(unknown.session.load(Target::Message));
    const std::string hive = readFile(unknown.hive());
    // Version 0 picks no key for the Message Box.
    EXPECT_FALSE(unknown.session.saveHasKey());
    // Save and undo both fail with the same message.
    for (const StoreResult& result : {unknown.session.save(kAll), unknown.session.undo(kAll)}) {
        EXPECT_FALSE(result);
        EXPECT_EQ(result.message, icq::kVersionNotChosen);
    }
    EXPECT_EQ(readFile(unknown.hive()), hive);

    // No owner selected: nothing to write, which is no failure.
    TempDir dir;
    // LastOwner names an owner with no entry, and no owner is selected, so the session has no
    // owner to write.
    writeFile(dir / "user.reg", HiveText().lastOwner(1).owner(2, "Two").text());
    WineHiveStore store(dir / "user.reg");
    Registry registry(store);
    EditSession none(registry, dir.path());
    none.setIcqVersion(2);
    ASSERT_TRUE(none.load(Target::Message));
    none.newSettings().back = 0x00ABCDEF;
    const std::string before = readFile(dir / "user.reg");
    // A save with no owner succeeds and still makes Current Settings equal New Settings.
    EXPECT_TRUE(none.save(kAll));
    EXPECT_EQ(readFile(dir / "user.reg"), before);
    EXPECT_EQ(none.currentSettings(), none.newSettings());
}

// ---- Undo ----

TEST(SessionUndo, SaveThenUndoThenUndoSwitchesBetweenTheLastTwoColors) {
    Session s(2);
    ASSERT_TRUE(s.session.load(Target::Message));
    s.session.newSettings().back = 0x00ABCDEF;
    s.session.newSettings().pen = 0x00FEDCBA;
    ASSERT_TRUE(s.session.save(kAll));
    struct Step {
        std::uint32_t back, pen;
    };
    // Successive undos alternate the file's colors: first the loaded ones, then the saved ones,
    // then the loaded ones again.
    for (const Step step : {Step{kMessage.back, kMessage.pen}, Step{0x00ABCDEF, 0x00FEDCBA},
                            Step{kMessage.back, kMessage.pen}}) {
        ASSERT_TRUE(s.session.undo(kAll));
        EXPECT_EQ(s.style("Windows\\Message")->back, step.back);
        EXPECT_EQ(s.style("Windows\\Message")->pen, step.pen);
        EXPECT_EQ(static_cast<std::uint32_t>(s.session.newSettings().back), step.back);
        EXPECT_EQ(s.session.currentSettings(), s.session.newSettings());
    }
}

TEST(SessionUndo, BeforeAnySavePutsBackTheLoadedColorsAndSavesTheEditedFont) {
    Session s(2);
    ASSERT_TRUE(s.session.load(Target::Message));
    s.session.newSettings().back = 0x00ABCDEF;
    s.session.newSettings().fontName = "Georgia";
    // Undo before any save writes the colors from load time together with the rest of New
    // Settings.
    ASSERT_TRUE(s.session.undo(kAll));
    const auto saved = s.style("Windows\\Message");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->back, kMessage.back);
    EXPECT_EQ(saved->font, "Georgia");
}

// ---- Presets ----

TEST(SessionPreset, TakesTheFilesValuesAndForWhatItLacksTheDefaults) {
    struct Case {
        const char* what;
        std::string text;
        presets::Applied expected;
    };
    // Font_Bold=-1 and Font_Underline=-1 are on and 0 is off. Pen_Color 3158064 is 0x303030, and
    // "verdana" takes the list's spelling. Font_Size 25 is cut to the box's 20. Font and effects
    // not given come from the loaded Arial bold. An empty preset gives black on black, one point
    // below the loaded 9.
    const Case cases[] = {
        {"every key, a favorite in other letters",
         "[Preset]\r\nBack_Color=128\r\nPen_Color=3158064\r\nFont_Name=verdana\r\nFont_Size=12\r\n"
         "Font_Bold=-1\r\nFont_Italic=0\r\nFont_Strikethru=0\r\nFont_Underline=-1\r\n",
         {128, 0x00303030, "Verdana", "12", {true, false, false, true}}},
        {"a size beyond the size box",
         "[Preset]\r\nFont_Size=25\r\nFont_Name=Georgia\r\n",
         {0, 0, "Georgia", "20", {true, false, false, false}}},
        {"no keys: black on black, the current font and effects, a point smaller",
         "[Preset]\r\n",
         {0, 0, "Arial", "8", {true, false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session s(1);  // ICQ99's Message Box: Arial, 9 points, bold
        ASSERT_TRUE(s.session.load(Target::Message));
        const fs::path file = s.folder() / "preset.ini";
        writeFile(file, c.text);
        ASSERT_TRUE(s.session.applyPresetFile(file, "preset.ini"));
        EXPECT_EQ(s.session.edit(), c.expected);
        // Applying a preset changes only the edit; nothing is written.
        EXPECT_EQ(s.session.currentSettings().back, static_cast<std::int32_t>(kSendMsg.back))
            << "nothing saved yet";
    }
}

TEST(SessionPreset, AFileThatIsNoPresetIsRefusedAndTheEditStays) {
    Session s(2);
    ASSERT_TRUE(s.session.load(Target::Message));
    const presets::Applied before = s.session.edit();
    writeFile(s.folder() / "desktop.ini", "[.ShellClassInfo]\r\nIconResource=x.dll,1\r\n");
    struct Case {
        const char* file;
        FileResult::Kind kind;
        const char* why;
    };
    for (const Case c : {Case{"none.ini", FileResult::Kind::Missing, "There is no preset file"},
                         Case{"desktop.ini", FileResult::Kind::Refused, "is not a preset"}}) {
        SCOPED_TRACE(c.file);
        const FileResult result = s.session.applyPresetFile(s.folder() / c.file, c.file);
        EXPECT_EQ(result.kind, c.kind);
        EXPECT_NE(result.why.find(c.why), std::string::npos) << result.why;
        EXPECT_NE(result.why.find(c.file), std::string::npos) << result.why;
        // A refused or missing file leaves the edit as it was.
        EXPECT_EQ(s.session.edit(), before);
    }
}

// ---- History ----

StoredStyle stored(const StyleValues& v) {
    // StoredStyle keeps each number as a signed 32-bit value.
    return {static_cast<std::int32_t>(v.back), static_cast<std::int32_t>(v.pen), v.font,
            static_cast<std::int32_t>(v.height), static_cast<std::int32_t>(v.effects)};
}

// Returns the states newest first, as the history test's expected lists show. A history that
// cannot be read fails the calling test and gives no styles.
std::vector<StoredStyle> recorded(const Session& s) {
    const auto states = history::readStates(s.folder(), kUin);
    EXPECT_TRUE(states) << states.result().why;
    std::vector<StoredStyle> styles;
    for (const history::State& state : *states)
        styles.push_back(state.style);
    return styles;
}

TEST(SessionHistory, SaveUndoAndRestoreEachRecordTheStyleTheyReplace) {
    Session s(2);
    ASSERT_TRUE(s.session.load(Target::Message));
    s.session.newSettings().back = 0x00ABCDEF;
    s.session.newSettings().fontName = "Verdana";
    // Each entry records the style the write replaced, so this save records kMessage as it was
    // loaded.
    const SaveResult saved = s.session.save(kAll);
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved.history) << saved.history.why;
    // Pen, height and effects stay at kMessage's 0, 160 and 0.
    const StoredStyle afterSave{0x00ABCDEF, 0, "Verdana", 160, 0};
    EXPECT_EQ(recorded(s), std::vector<StoredStyle>{stored(kMessage)});

    ASSERT_TRUE(s.session.undo(kAll));
    // Undo puts back only the colors, so Verdana stays in the file.
    const StoredStyle afterUndo{static_cast<std::int32_t>(kMessage.back), 0, "Verdana", 160, 0};
    EXPECT_EQ(recorded(s), (std::vector<StoredStyle>{afterSave, stored(kMessage)}));

    // The oldest state back, as the Chat window's state goes to the Chat window.
    const auto states = history::readStates(s.folder(), kUin);
    ASSERT_TRUE(states);
    // The oldest state is kMessage. Restoring it writes its font too, and New Settings take it.
    const SaveResult restored = s.session.restore(states->back());
    ASSERT_TRUE(restored);
    EXPECT_TRUE(restored.history);
    EXPECT_EQ(s.style("Windows\\Message"), kMessage);
    EXPECT_EQ(s.session.currentSettings(), s.session.newSettings());
    EXPECT_EQ(s.session.newSettings().fontName, kMessage.font);
    EXPECT_EQ(recorded(s), (std::vector<StoredStyle>{afterUndo, afterSave, stored(kMessage)}));
    // front() is the newest state, the one restore just recorded from the Message Box.
    EXPECT_FALSE(history::readStates(s.folder(), kUin)->front().chat);

    ASSERT_TRUE(s.session.load(Target::Chat));
    s.session.newSettings().pen = 0x00123456;
    ASSERT_TRUE(s.session.save(kAll));
    // The Chat Box save records the chat style it replaced, marked as chat.
    const history::State chat = history::readStates(s.folder(), kUin)->front();
    EXPECT_TRUE(chat.chat);
    EXPECT_EQ(chat.style, stored(kChat));
    ASSERT_TRUE(s.session.load(Target::Message));
    // Restoring a chat state while the Message Box is loaded switches the target to Chat and
    // writes only the ICQ Chat key.
    ASSERT_TRUE(s.session.restore(chat));
    EXPECT_EQ(s.session.target(), Target::Chat);
    EXPECT_EQ(s.style("ICQ Chat"), kChat);
    EXPECT_EQ(s.style("Windows\\Message"), kMessage);
}

TEST(SessionHistory, SavesThatWriteNothingRecordNothing) {
    Session s(2);
    ASSERT_TRUE(s.session.load(Target::Message));
    // Nothing ticked writes nothing, and a failed save writes nothing, so neither makes a history
    // file.
    EXPECT_TRUE(s.session.save(kNone));
    Session unknown(0);
    ASSERT_TRUE(unknown.session.load(Target::Message));
    EXPECT_FALSE(unknown.session.save(kAll));
    for (const Session* each : {&s, &unknown})
        EXPECT_FALSE(fs::exists(history::historyFile(each->folder(), kUin)));
}

TEST(SessionHistory, AHistoryThatCantBeWrittenIsToldAndTheSaveGoesOn) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        const char* reason;  // part of the result's reason
    };
    // In the folder case the reason is empty, which find matches at position 0 in any text.
    const Case cases[] = {
        {"not ours", [](const fs::path& f) { writeFile(f, "some notes\n"); },
         "is not a Tintora history file"},
        {"damaged line",
         [](const fs::path& f) {
             writeFile(f, "Tintora save history 1\n2026-01-01T00:00:00Z\tM\tFFFFFF\n");
         },
         "is damaged at line 2"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "x"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(2);
        const fs::path file = history::historyFile(s.folder(), kUin);
        c.spoil(file);
        // A folder has no text to compare, so before is empty and the comparison at the end is
        // skipped.
        const std::string before = fs::is_regular_file(file) ? readFile(file) : "";
        ASSERT_TRUE(s.session.load(Target::Message));
        s.session.newSettings().back = 0x00ABCDEF;
        const SaveResult result = s.session.save(kAll);
        // A history that cannot be written does not fail the save; result.history carries the
        // reason.
        EXPECT_TRUE(result) << result.message;
        EXPECT_FALSE(result.history);
        EXPECT_NE(result.history.why.find(c.reason), std::string::npos) << result.history.why;
        EXPECT_EQ(s.style("Windows\\Message")->back, 0x00ABCDEFu);
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(readFile(file), before);
        }
        // The spoiled history still cannot be read, so nothing was appended to it or put in its
        // place.
        EXPECT_FALSE(history::readStates(s.folder(), kUin));
    }
}

}  // namespace
}  // namespace tintora::test
