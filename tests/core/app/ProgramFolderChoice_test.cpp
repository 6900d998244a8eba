/*
 * Tests how the program's data folder is chosen and prepared. chooseProgramFolder turns
 * ProgramFolderFacts into a kind and a folder. installedDataFolder looks for installed files
 * beside the executable's folder. prepareProgramFolder makes a per-user folder and copies the
 * shipped presets into it once. It returns nullopt on success and a reason on failure. Each test
 * works inside its own TempDir.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/app/ProgramFolder.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;
using Kind = ProgramFolder::Kind;

TEST(ProgramFolderChoice, NamedThenPortableThenPerUser) {
    test::TempDir dir;
    const fs::path exe = dir / "bin";
    const fs::path installed = dir / "share" / "tintora";
    const fs::path data = dir / "data";
    struct Case {
        const char* what;
        ProgramFolderFacts facts;
        Kind kind;
        fs::path folder;
    };
    // Each set of facts holds, in order, a named folder, the executable's folder, whether that
    // folder is writable, the installed data folder and the user data folder. An installed program
    // goes per-user even when its folder is writable. With no user data folder it falls back to
    // the executable's folder.
    const Case cases[] = {
        {"named wins", {dir / "home", exe, false, installed, data}, Kind::Named, dir / "home"},
        {"writable folder", {std::nullopt, exe, true, {}, data}, Kind::Portable, exe},
        {"read-only folder", {std::nullopt, exe, false, {}, data}, Kind::PerUser, data / "tintora"},
        {"installed", {std::nullopt, exe, true, installed, data}, Kind::PerUser, data / "tintora"},
        {"no user data folder",
         {std::nullopt, exe, false, installed, std::nullopt},
         Kind::Portable,
         exe},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramFolder chosen = chooseProgramFolder(c.facts);
        EXPECT_EQ(chosen.kind, c.kind);
        EXPECT_EQ(chosen.folder, c.folder);
        // installed is passed through unchanged whichever kind is chosen.
        EXPECT_EQ(chosen.installed, c.facts.installed);
    }
}

TEST(ProgramFolderChoice, InstalledFilesAreFoundBesideTheExecutablesFolder) {
    test::TempDir prefix;
    fs::create_directories(prefix / "bin");
    // With only bin present nothing is found, and the empty path is returned. Once
    // share/tintora/Help exists beside bin, share/tintora is returned.
    EXPECT_EQ(installedDataFolder(prefix / "bin"), fs::path()) << "nothing installed yet";
    fs::create_directories(prefix / "share" / "tintora" / "Help");
    EXPECT_EQ(installedDataFolder(prefix / "bin"), prefix.path() / "share" / "tintora");

    const ProgramFolder installed{Kind::PerUser, prefix / "data", prefix / "share" / "tintora"};
    // Appending "" gives Help a trailing separator. A default ProgramFolder has no installed
    // folder, so its help path is empty.
    EXPECT_EQ(installed.installedHelp(), prefix.path() / "share" / "tintora" / "Help" / "");
    EXPECT_EQ(ProgramFolder{}.installedHelp(), fs::path());
}

TEST(ProgramFolderChoice, APerUserFolderGetsTheShippedPresetsOnce) {
    test::TempDir dir;
    const fs::path shipped = dir / "share" / "tintora" / "Presets";
    fs::create_directories(shipped);
    test::writeFile(shipped / "night.ini", "[Preset]\r\nBack_Color=0\r\n");
    test::writeFile(shipped / "paper.ini", "[Preset]\r\nBack_Color=16777215\r\n");
    const ProgramFolder where{Kind::PerUser, dir / "data" / "tintora", dir / "share" / "tintora"};

    EXPECT_EQ(prepareProgramFolder(where), std::nullopt);
    const fs::path presets = where.folder / "Presets";
    // Only Presets is left in the folder, so the copy must not leave a temporary folder behind.
    EXPECT_EQ(test::folderContents(where.folder), std::vector<std::string>{"Presets"})
        << "no temp left";
    EXPECT_EQ(test::folderContents(presets), (std::vector<std::string>{"night.ini", "paper.ini"}));
    EXPECT_EQ(test::readFile(presets / "night.ini"), "[Preset]\r\nBack_Color=0\r\n");

    // The user's edits and deletions stay, and shipped files added later do not appear.
    test::writeFile(presets / "night.ini", "[Preset]\r\nBack_Color=255\r\n");
    fs::remove(presets / "paper.ini");
    test::writeFile(shipped / "rose.ini", "[Preset]\r\n");
    // A second run copies nothing. Edits survive, deleted files stay gone, and rose.ini, added to
    // the shipped folder later, never appears.
    EXPECT_EQ(prepareProgramFolder(where), std::nullopt);
    EXPECT_EQ(test::folderContents(presets), std::vector<std::string>{"night.ini"});
    EXPECT_EQ(test::readFile(presets / "night.ini"), "[Preset]\r\nBack_Color=255\r\n");

    fs::remove(presets / "night.ini");
    EXPECT_EQ(prepareProgramFolder(where), std::nullopt);
    // The copy is not made again just because Presets has become empty.
    EXPECT_TRUE(test::folderContents(presets).empty()) << "an emptied Presets folder stays empty";
}

TEST(ProgramFolderChoice, OnlyAPerUserFolderIsPrepared) {
    test::TempDir dir;
    fs::create_directories(dir / "share" / "Presets");
    test::writeFile(dir / "share" / "Presets" / "night.ini", "[Preset]\r\n");
    for (Kind kind : {Kind::Named, Kind::Portable}) {
        const ProgramFolder where{kind, dir / "folder", dir / "share"};
        EXPECT_EQ(prepareProgramFolder(where), std::nullopt);
        // Named and portable folders are not even created, let alone given presets.
        EXPECT_FALSE(fs::exists(where.folder));
    }
    // Not installed: the folder is made, with nothing to copy into it.
    const ProgramFolder bare{Kind::PerUser, dir / "bare", {}};
    EXPECT_EQ(prepareProgramFolder(bare), std::nullopt);
    EXPECT_TRUE(fs::is_directory(bare.folder));
    EXPECT_FALSE(fs::exists(bare.folder / "Presets"));
}

TEST(ProgramFolderChoice, AFolderThatCannotBeMadeIsToldWithItsPath) {
    test::TempDir dir;
    test::writeFile(dir / "file", "not a folder");
    // The folder's parent is a plain file, so making the folder must fail.
    const ProgramFolder where{Kind::PerUser, dir / "file" / "tintora", {}};
    const auto reason = prepareProgramFolder(where);
    ASSERT_TRUE(reason);
    // The reason has to name the folder's full path.
    EXPECT_NE(reason->find(where.folder.string()), std::string::npos) << *reason;
}

}  // namespace
}  // namespace tintora
