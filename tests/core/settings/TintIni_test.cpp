/*
 * Tests reading and writing tint.ini inside a given folder. This covers the General section, the
 * help path, and per-owner options kept in a section named by the owner id. It also covers
 * configuredPath, which replaces each colon with the folder. Reads fall back to defaults for
 * missing or unparsable values and never create the file, and writes put keys in a fixed order
 * with fixed text forms.
 */
#include "core/settings/TintIni.h"

#include <gtest/gtest.h>

#include <string>

#include "core/settings/ConfiguredPath.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// An empty file means no tint.ini is written. The expected x and y fall back to the 45 and 315
// passed as defaults.
struct GeneralCase {
    const char* name;
    std::string file;  // tint.ini's content; empty: no file
    double x, y;
    int icon;
    bool debug;
    int version;
};

// Icon and ICQVer are rounded, so 2.5 becomes 2 and 1.6 becomes 2. Unparsable, empty or
// out-of-range values such as 70000 and -40000 take the defaults. Blanks and a '+' sign are
// accepted, as " +30 " reads 30. DebugMode is on for any nonzero number such as -1, but "yes"
// reads as off.
TEST(TintIniGeneral, ReadsEachKeyWithItsDefaultAndConversion) {
    const GeneralCase cases[] = {
        {"no file", "", 45, 315, 0, false, 0},
        {"all set",
         "[General]\r\nWindowX=1500\r\nWindowY=-750\r\nIcon=3\r\nDebugMode=1\r\nICQVer=2\r\n", 1500,
         -750, 3, true, 2},
        {"fractions", "[General]\r\nWindowX=12.5\r\nIcon=2.5\r\nICQVer=1.6\r\n", 12.5, 315, 2,
         false, 2},
        {"not numbers",
         "[General]\r\nWindowX=left\r\nWindowY=\r\nIcon=x\r\nDebugMode=yes\r\nICQVer=two\r\n", 45,
         315, 0, false, 0},
        {"out of range", "[General]\r\nIcon=70000\r\nICQVer=-40000\r\n", 45, 315, 0, false, 0},
        {"blanks and sign", "[General]\r\nWindowX= +30 \r\nDebugMode=-1\r\n", 30, 315, 0, true, 0},
        {"debug zero", "[General]\r\nDebugMode=0\r\n", 45, 315, 0, false, 0},
    };
    for (const GeneralCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!c.file.empty())
            writeFile(tintini::file(dir.path()), c.file);
        const tintini::General g = tintini::readGeneral(dir.path(), 45, 315);
        EXPECT_DOUBLE_EQ(g.windowX, c.x);
        EXPECT_DOUBLE_EQ(g.windowY, c.y);
        EXPECT_EQ(g.icon, c.icon);
        EXPECT_EQ(g.debug, c.debug);
        EXPECT_EQ(g.icqVersion, c.version);
        EXPECT_EQ(std::filesystem::exists(tintini::file(dir.path())), !c.file.empty())
            << "reading never creates the file";
    }
}

// The same folder is reused, and an empty file content reads like no file. Without an installed
// help folder, the help path defaults to configuredPath(":\Help\"). With one, that folder is used
// unless HelpIndex holds a non-empty value.
TEST(TintIniGeneral, HelpPagesComeWithTheProgramUnlessConfigured) {
    TempDir dir;
    const std::filesystem::path installed = dir.path() / "share" / "tintora" / "Help" / "";
    struct Case {
        const char* name;
        std::string file;
        std::filesystem::path installedHelp;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"portable", "", {}, configuredPath(":\\Help\\", dir.path())},
        {"installed", "", installed, installed},
        {"empty value", "[General]\r\nHelpIndex=\r\n", installed, installed},
        {"configured", "[General]\r\nHelpIndex=:\\Docs\\\r\n", installed,
         configuredPath(":\\Docs\\", dir.path())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(tintini::file(dir.path()), c.file);
        EXPECT_EQ(tintini::readGeneral(dir.path(), 45, 315, c.installedHelp).helpPath, c.expected);
    }
}

// Only ICQVer, WindowX and WindowY are written, appended in that order. For example, 4 * 1440 /
// 110 = 52.3636… is written as 52.363636, and -0.0 is written as 0.
TEST(TintIniGeneral, WritesTheVersionAndThePositionOnly) {
    TempDir dir;
    tintini::writeIcqVersion(dir.path(), 2);
    EXPECT_EQ(readFile(tintini::file(dir.path())), "[General]\r\nICQVer=2\r\n");
    tintini::writeWindowPosition(dir.path(), 45, 322.5);
    EXPECT_EQ(readFile(tintini::file(dir.path())),
              "[General]\r\nICQVer=2\r\nWindowX=45\r\nWindowY=322.5\r\n");
    // 4 pixels at 110 dpi: written in single precision, as it is kept and read back.
    tintini::writeWindowPosition(dir.path(), 4 * 1440.0 / 110, -0.0);
    EXPECT_EQ(readFile(tintini::file(dir.path())),
              "[General]\r\nICQVer=2\r\nWindowX=52.363636\r\nWindowY=0\r\n");
}

// Every colon is replaced, not only a leading one, so "C:\Presets\" becomes "C/opt/tint/Presets/".
// Backslashes act as separators, and a path without a colon passes through unchanged.
TEST(ConfiguredPath, EveryColonStandsForTheFolder) {
    const std::filesystem::path folder = "/opt/tint";
    struct Case {
        const char* configured;
        std::string expected;
    };
    const Case cases[] = {
        {":\\Presets\\", "/opt/tint/Presets/"},
        {"C:\\Presets\\", "C/opt/tint/Presets/"},
        {":\\a:b\\", "/opt/tint/a/opt/tintb/"},
        {"/srv/presets/", "/srv/presets/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configured);
        EXPECT_EQ(configuredPath(c.configured, folder).generic_string(),
                  withNativeSeparators(c.expected));
    }
}

// An empty section string means no file is written.
struct OwnerCase {
    const char* name;
    std::string section;
    tintini::OwnerOptions expected;
};

// Unset or unparsable keys take the values OwnerOptions{} holds. For example, "any number is on"
// shows unset AutoValues on, unset Locked off and unset save flags 1. Any nonzero number is on,
// and a section named for another owner is ignored.
TEST(TintIniOwner, ReadsTheEightOptionsWithTheirDefaults) {
    const OwnerCase cases[] = {
        {"no section", "", {}},
        {"all set",
         "[12345]\r\nAutoValues=0\r\nOnTop=-1\r\nLocked=-1\r\nColorEdit=-1\r\nSaveBackColor=0\r\n"
         "SavePenColor=1\r\nSaveFontName=0\r\nSaveFontSettings=0\r\n",
         {false, true, true, true, {0, 1, 0, 0}}},
        {"any number is on",
         "[12345]\r\nOnTop=5\r\nColorEdit=0\r\nSaveBackColor=2\r\n",
         {true, true, false, false, {1, 1, 1, 1}}},
        {"not numbers take the defaults",
         "[12345]\r\nAutoValues=off\r\nOnTop=True\r\nSavePenColor=no\r\n",
         {}},
        {"another owner's section", "[54321]\r\nAutoValues=0\r\nSaveBackColor=0\r\n", {}},
    };
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (!c.section.empty())
            writeFile(tintini::file(dir.path()), c.section);
        EXPECT_EQ(tintini::readOwnerOptions(dir.path(), "12345"), c.expected);
    }
}

// The four switches are written as 0 or -1, the save flags as their numbers, and all eight come in
// one fixed order under the owner's section.
TEST(TintIniOwner, WritesTheEightKeysInOrderAndReadsThemBack) {
    TempDir dir;
    const tintini::OwnerOptions options{false, true, false, true, {1, 0, 1, 0}};
    tintini::writeOwnerOptions(dir.path(), "12345", options);
    EXPECT_EQ(readFile(tintini::file(dir.path())),
              "[12345]\r\nAutoValues=0\r\nOnTop=-1\r\nLocked=0\r\nColorEdit=-1\r\n"
              "SaveBackColor=1\r\nSavePenColor=0\r\nSaveFontName=1\r\nSaveFontSettings=0\r\n");
    EXPECT_EQ(tintini::readOwnerOptions(dir.path(), "12345"), options);
}

}  // namespace
}  // namespace tintora
