/*
 * Tests the preset folder code. Listing reads the *.ini files directly in the folder and shows
 * each by its Preset_Name or file name. Name checks refuse what cannot be a plain file name. Each
 * name maps to a lower-case file name, compared in any letter case. Removing, renaming, importing
 * and exporting each act only on files inside the folder, and report a FileResult kind.
 */
#include "core/presets/PresetFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/presets/PresetName.h"
#include "support/TestSupport.h"

namespace tintora::presets {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

std::string named(const std::string& name) {
    // The smallest preset text that carries a name, with CRLF line ends.
    return "[Preset]\r\nPreset_Name=" + name + "\r\nBack_Color=0\r\n";
}

std::vector<std::string> texts(const std::vector<Entry>& entries) {
    std::vector<std::string> out;
    for (const Entry& e : entries)
        out.push_back(e.text);
    return out;
}

TEST(ListPresets, ListsIniFilesByPresetNameOrFileNameSortedRegardlessOfCase) {
    TempDir dir;
    // Appending "" gives the folder path a trailing separator.
    const auto folder = dir.path() / "Presets" / "";
    std::filesystem::create_directories(folder);
    writeFile(folder / "dark blue.ini", named("Dark Blue"));
    writeFile(folder / "NoName.ini", "[Preset]\r\nBack_Color=255\r\n");
    writeFile(folder / "blank.ini", named(" "));
    writeFile(folder / "LOUD.INI", named("apple"));
    writeFile(folder / "renamed.ini", named("Zebra"));
    writeFile(folder / "notes.txt", named("Notes"));
    writeFile(folder / "old.ini.bak", named("Old"));
    writeFile(folder / "ini", named("Bare"));
    std::filesystem::create_directory(folder / "sub.ini");
    writeFile(folder / "sub.ini" / "inner.ini", named("Inner"));

    const std::vector<Entry> entries = listPresets(folder);
    // Only regular files directly in the folder whose extension is .ini in any letter case are
    // listed. ".ini.bak", "ini", notes.txt, the sub.ini folder and what it holds are left out. A
    // missing or blank Preset_Name shows the file name, and entries sort regardless of letter
    // case.
    EXPECT_EQ(texts(entries),
              (std::vector<std::string>{"apple", "blank.ini", "Dark Blue", "NoName.ini", "Zebra"}));
    // Each entry knows its own file, whatever its text says.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].file, folder / "LOUD.INI");
    EXPECT_EQ(entries[3].file, folder / "NoName.ini");
    EXPECT_EQ(entries[4].file, folder / "renamed.ini");
    for (const Entry& e : entries)
        EXPECT_TRUE(inFolder(folder, e.file)) << e.file;

    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(listPresets(dir.path() / "missing" / "").empty());
}

TEST(ListPresets, AListedLinkWouldLeadOutOfTheFolder) {
    TempDir dir;
    const auto folder = dir.path() / "Presets" / "";
    std::filesystem::create_directories(folder);
    writeFile(dir / "outside.ini", named("Outside"));
    std::error_code ec;
    // The link sits inside the folder but its target lies outside it, so it is not listed.
    std::filesystem::create_symlink(dir / "outside.ini", folder / "link.ini", ec);
    if (ec)
        GTEST_SKIP() << "no symbolic links here";
    writeFile(folder / "own.ini", named("Own"));
    EXPECT_EQ(texts(listPresets(folder)), std::vector<std::string>{"Own"});
}

TEST(PresetNames, AreFileNamesInsideTheFolder) {
    struct Case {
        std::string name;
        const char* problem;  // nullptr: accepted
    } const cases[] = {
        {"Dark Blue", nullptr},
        {"untitled preset", nullptr},
        {"a.b", nullptr},
        {"a.", nullptr},
        {"caf\xC3\xA9", nullptr},
        {"say \"hi\"", nullptr},
        {"\"open", nullptr},
        {"'x\"", nullptr},
        {"../x", "holds a path separator (/ or \\)"},
        {"a/b", "holds a path separator (/ or \\)"},
        {"a\\b", "holds a path separator (/ or \\)"},
        {"..", "holds \"..\""},
        {"a..b", "holds \"..\""},
        {"C:x", "holds a colon (:)"},
        {std::string("a\0b", 3), "holds a control character"},
        {"tab\there", "holds a control character"},
        {"del\x7F", "holds a control character"},
        {"c1\xC2\x85", "holds a control character"},
        {".", "begins with a dot, which would hide its file"},
        {".hidden", "begins with a dot, which would hide its file"},
        {"\"quoted\"", "is in quotation marks, which its file would not keep"},
        {"'x'", "is in quotation marks, which its file would not keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto refusal = refusedName(c.name);
        if (!c.problem) {
            EXPECT_FALSE(refusal) << *refusal;
            continue;
        }
        ASSERT_TRUE(refusal);
        // Each refusal message holds "it " followed by the problem.
        EXPECT_NE(refusal->find(std::string("it ") + c.problem), std::string::npos) << *refusal;
        // The message holds no NUL, tab or DEL, so the control characters of a refused name do not
        // reach it.
        EXPECT_EQ(refusal->find_first_of(std::string("\0\t\x7F", 3)), std::string::npos);
    }
}

TEST(PresetNames, AreSavedWithoutTheBlanksAtTheirEnds) {
    // Only spaces at the two ends are dropped. Blanks inside the name stay.
    EXPECT_EQ(presetName(" Dark Blue  "), "Dark Blue");
    EXPECT_EQ(presetName("a  b"), "a  b");
    EXPECT_EQ(presetName("   "), "");
    EXPECT_EQ(presetName(""), "");
    EXPECT_EQ(presetName("\tx"), "\tx") << "a tab is refused, not dropped";
}

TEST(PresetNames, SaveUnderTheLowerCaseNameAndMatchRegardlessOfCase) {
    // The file name is the name in lower case plus ".ini", lowered by Unicode rules beyond ASCII.
    EXPECT_EQ(fileNameFor("Untitled Preset"), "untitled preset.ini");
    EXPECT_EQ(fileNameFor("\xC3\x84RGER \xCE\xA3"), "\xC3\xA4rger \xCF\x83.ini");  // ÄRGER Σ
    EXPECT_TRUE(sameName("Dark Blue.INI", "dark blue.ini"));
    // Letter case is ignored but blanks are not: two spaces do not match one.
    EXPECT_FALSE(sameName("dark blue.ini", "dark  blue.ini"));
    // Unicode's lower case, which saved files are named by, even where the registry's
    // letter case differs: the Kelvin sign is a 'k' here.
    const std::string kelvinSign = "\xE2\x84\xAA";
    EXPECT_EQ(fileNameFor(kelvinSign + "elvin"), "kelvin.ini");
    EXPECT_TRUE(sameName(kelvinSign + "elvin.ini", "kelvin.ini"));
}

TEST(PresetFile, IsTheFileOfTheSameNameInAnyLetterCase) {
    TempDir dir;
    const auto folder = dir.path() / "";
    // With no file present, the path is the lower-case file name.
    EXPECT_EQ(presetFile(folder, "Dark Blue"), folder / "dark blue.ini");
    // Named by hand in capitals, on a file system that keeps letter case apart.
    writeFile(folder / "Dark Blue.INI", named("Dark Blue"));
    const auto found = presetFile(folder, "DARK BLUE");
    // The found file may keep its capitals, so its name is compared with sameName rather than
    // tested for equality.
    EXPECT_TRUE(sameName(nameText(found.filename()), "dark blue.ini"));
    EXPECT_TRUE(std::filesystem::exists(found));
    // A missing folder still yields the path a preset would have.
    EXPECT_EQ(presetFile(dir / "missing", "x"), dir / "missing" / "x.ini");
}

TEST(RemovePreset, DeletesOnlyItsOwnFileInsideTheFolder) {
    TempDir dir;
    const auto folder = dir.path() / "Presets" / "";
    std::filesystem::create_directories(folder / "sub.ini");
    writeFile(dir / "victim.ini", named("Victim"));
    // This file's Preset_Name points outside the folder. Removal goes by the file's path, so it
    // deletes only this file.
    writeFile(folder / "crafted.ini", named("../victim"));

    using Kind = FileResult::Kind;
    // A path that leaves the folder through ".." is refused even though the file exists.
    const FileResult outside = removePreset(folder, folder / ".." / "victim.ini");
    EXPECT_EQ(outside.kind, Kind::Refused);
    EXPECT_FALSE(outside.why.empty());
    EXPECT_EQ(removePreset(folder, dir / "victim.ini").kind, Kind::Refused);
    // A folder named like a preset file is refused, not deleted.
    EXPECT_EQ(removePreset(folder, folder / "sub.ini").kind, Kind::Refused);
    EXPECT_TRUE(std::filesystem::exists(dir / "victim.ini"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sub.ini"));

    EXPECT_EQ(removePreset(folder, folder / "crafted.ini").kind, Kind::Ok);
    EXPECT_FALSE(std::filesystem::exists(folder / "crafted.ini"));
    // A second removal of the same file reports Missing.
    EXPECT_EQ(removePreset(folder, folder / "crafted.ini").kind, Kind::Missing);
    EXPECT_EQ(readFile(dir / "victim.ini"), named("Victim"));
}

}  // namespace
}  // namespace tintora::presets

namespace tintora::presets {
namespace {

// The file and its Preset_Name move together, or neither does.
TEST(RenamePreset, MovesTheFileAndItsNameTogether) {
    // The new name's lower-case file name decides the target. A name that only differs in letter
    // case keeps dark.ini, while one whose file is light.ini is refused with no change.
    const struct {
        const char* what;
        const char* to;
        const char* refusal;  // nullptr: renamed
        const char* file;     // the file afterwards
    } cases[] = {
        {"a new name", "Night Sky", nullptr, "night sky.ini"},
        {"another letter case", "DARK", nullptr, "dark.ini"},
        {"the name of another preset", "Light", "another preset has its file, light.ini",
         "dark.ini"},
        {"the other's name in other letters", "LIGHT", "another preset has its file, light.ini",
         "dark.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        writeFile(dir / "dark.ini", named("Dark"));
        writeFile(dir / "light.ini", named("Light"));
        // On success, renamePreset returns the new path; on refusal, the result carries the kind
        // and reason.
        const auto renamed = renamePreset(dir.path(), dir / "dark.ini", c.to);
        const std::string expectedName = c.refusal ? "Dark" : c.to;
        if (c.refusal) {
            ASSERT_FALSE(renamed);
            EXPECT_EQ(renamed.result().kind, FileResult::Kind::Refused);
            EXPECT_EQ(renamed.result().why, c.refusal);
        } else {
            ASSERT_TRUE(renamed) << renamed.result().why;
            EXPECT_EQ(*renamed, dir / c.file);
        }
        // The file's own Preset_Name is rewritten with the rename, or is left as "Dark" when
        // refused.
        EXPECT_EQ(readFile(dir / c.file), named(expectedName));
        EXPECT_EQ(readFile(dir / "light.ini"), named("Light"));
        // Exactly the two preset files remain, with no extra file left in the folder.
        EXPECT_EQ(test::folderContents(dir.path()).size(), 2u);
    }
    TempDir dir;
    // A source that does not exist is Missing. One outside the folder is Refused.
    EXPECT_EQ(renamePreset(dir.path(), dir / "gone.ini", "X").result().kind,
              FileResult::Kind::Missing);
    EXPECT_EQ(renamePreset(dir.path(), dir.path().parent_path() / "a.ini", "X").result().kind,
              FileResult::Kind::Refused);
}

TEST(ImportPreset, CopiesUnderTheNameItBringsAndExportCopiesBack) {
    TempDir dir;
    const auto folder = dir / "Presets";
    std::filesystem::create_directory(folder);
    const auto source = dir / "From A Friend.INI";
    writeFile(source, "; shared\r\n[Preset]\r\nBack_Color=255\r\n");
    // With no Preset_Name, the name brought is the file name without its extension.
    EXPECT_EQ(broughtName(source), "From A Friend");
    writeFile(dir / "named.ini", named("Sunset"));
    EXPECT_EQ(broughtName(dir / "named.ini"), "Sunset");

    const auto imported = importPreset(folder, source, "From A Friend");
    ASSERT_TRUE(imported) << imported.result().why;
    EXPECT_EQ(*imported, folder / "from a friend.ini");
    // The copy gets the lower-case file name, keeps the comment, and adds Preset_Name at the end
    // of the section.
    EXPECT_EQ(readFile(*imported),
              "; shared\r\n[Preset]\r\nBack_Color=255\r\nPreset_Name=From A Friend\r\n");
    EXPECT_EQ(readFile(source), "; shared\r\n[Preset]\r\nBack_Color=255\r\n");

    ASSERT_TRUE(exportPreset(*imported, dir / "out.ini"));
    // Export copies the file byte for byte.
    EXPECT_EQ(readFile(dir / "out.ini"), readFile(*imported));
}

}  // namespace
}  // namespace tintora::presets
