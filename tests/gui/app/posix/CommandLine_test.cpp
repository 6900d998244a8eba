// The command line, run as the built program with no display, on a temp program folder and
// a temp prefix: what it writes to the hive, its exit status and what it says.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <regex>

#include "core/color/Contrast.h"
#include "core/icq/IcqProgram.h"
#include "core/platform/Utf16.h"
#include "core/registry/RegeditFile.h"
#include "gui/app/FormMain.h"
#include "gui/support/FormHarness.h"
#include "gui/support/posix/FakeWineServer.h"
#include "support/RegValues.h"
#include "support/posix/StandInWine.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

// Registry path under which the owners are listed; lastOwner() reads its LastOwner value, and the
// Wine test builds its keys below it.
const std::string kOwners = "Software\\Mirabilis\\ICQ\\Owners";
// The style stored for owner 111's Message window, in the order back, pen, font, height, effects:
// white back, black pen, Tahoma at height 160, no effects. The history listing shows it as "FFFFFF
// 000000 Tahoma 8 -", so a height of 160 is listed as 8.
const StyleValues kStored{0x00FFFFFF, 0x00000000, "Tahoma", 160, 0};

// Builds a [Preset] section with CRLF line ends. Font_Size is fixed at 12 and Font_Bold at -1, so
// every preset made here is expected to save height 240 and effects 1, and to list as "12 bold".
std::string presetText(std::uint32_t back, std::uint32_t pen, const std::string& font) {
    return "[Preset]\r\nPreset_Name=" + font + "\r\nBack_Color=" + std::to_string(back) +
           "\r\nPen_Color=" + std::to_string(pen) + "\r\nFont_Name=" + font +
           "\r\nFont_Size=12\r\nFont_Bold=-1\r\nFont_Italic=0\r\nFont_Strikethru=0\r\n"
           "Font_Underline=0\r\n";
}

// What one run of the program gave. status stays -1 when the run timed out or did not end
// normally, so it never matches an expected 0, 1 or 2.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A program folder with tint.ini (ICQ2000) and a presets folder, a prefix whose user.reg
// lists two owners with Alice as ICQ's last owner, and a folder for a stand-in of ICQ.
class CommandLine : public ::testing::Test {
  protected:
    // The hive and tint.ini come from the members hive and tintIni. A test that changes either
    // member must write it again itself, because SetUp has already run.
    void SetUp() override {
        h.writeHive(hive);
        h.writeTintIni(tintIni);
        // Every font of the test's styles is a favorite: no question at start-up.
        writeFile(h.home() / "fonts.ini", "[Fonts]\r\nFonts_List=Arial,Tahoma,Verdana\r\n");
        // Both folders must exist before addPreset() and installIcq() write into them.
        fs::create_directories(presets());
        fs::create_directories(bin());
    }

    fs::path presets() const { return h.home() / "Presets"; }
    fs::path bin() const { return h.home() / "bin"; }
    // The file the Icq script writes when it runs. A test removes it to see one particular run
    // start the program.
    fs::path icqMark() const { return h.home() / "icq-started"; }

    // Black or white, whichever reads on the back: these presets save without a warning.
    void addPreset(const std::string& file, std::uint32_t back, const std::string& font) {
        // The pen is always chosen by readablePen(). For example, night.ini's back 0x00000080 gets
        // white (listed as FFFFFF), and day.ini's back 0x00C0FFFF gets black (listed as 000000).
        writeFile(presets() / file, presetText(back, readablePen(back), font));
    }
    // Picks black above a relative luminance of 0.18 and white at or below it.
    static std::uint32_t readablePen(std::uint32_t back) {
        return contrast::relativeLuminance(contrast::rgbOf(static_cast<std::int32_t>(back))) > 0.18
                   ? 0
                   : 0x00FFFFFF;
    }
    void installIcq() {
        // The script is named Icq and sits in bin(), which run() puts on PATH. That is how /runicq
        // finds it.
        writeFile(bin() / "Icq", "#!/bin/sh\necho started > '" + icqMark().string() + "'\n");
        // owner_all includes the execute bit, without which the program could not start the
        // script.
        fs::permissions(bin() / "Icq", fs::perms::owner_all);
    }

    // The built program, as a script would start it: no display, nothing of the test's
    // Qt platform choice.
    Outcome run(const QStringList& arguments, const fs::path& workingFolder = {},
                const QString& qtPlatform = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With these variables removed, the program sees no display, whatever the test process
        // itself runs under.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        if (!qtPlatform.isEmpty())
            env.insert("QT_QPA_PLATFORM", qtPlatform);
        // TINTORA_HOME points the program at the temp program folder, and WINEPREFIX points it at
        // the temp prefix, so nothing outside the test's folders is read or written.
        env.insert("TINTORA_HOME", QString::fromStdString(h.home().string()));
        env.insert("WINEPREFIX", QString::fromStdString(h.prefix().string()));
        // pathFirst goes ahead of bin(), so a folder it names wins over anything in bin().
        // /usr/bin and /bin come last so that the Icq script's sh and echo are still found.
        env.insert("PATH", QString::fromStdString(pathFirst + bin().string()) + ":/usr/bin:/bin");
        QProcess process;
        process.setProcessEnvironment(env);
        // Relative preset paths resolve against this folder; it defaults to the program folder.
        process.setWorkingDirectory(
            QString::fromStdString((workingFolder.empty() ? h.home() : workingFolder).string()));
        process.start(TINTORA_EXE, arguments);
        Outcome result;
        // A limit only so that a hung program fails the test instead of stopping it.
        if (!process.waitForFinished(120000)) {
            // The process is killed and waited for, so a hung program does not outlive the test.
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "tintora did not end";
            return result;
        }
        // A crash counts as -1, like a timeout. Output is read only after the process has
        // finished, so it is complete.
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput().toStdString();
        result.err = process.readAllStandardError().toStdString();
        return result;
    }

    // Empty when the hive has no LastOwner value.
    std::optional<std::uint32_t> lastOwner() const { return h.dword(kOwners, "LastOwner"); }
    std::optional<std::uint32_t> messageBack() const {
        // Only owner 111's Message window is read here; the other windows are checked through
        // h.style().
        return h.dword(ownerPath(111) + "\\Windows\\Message", "Back Color");
    }
    bool tintIniUntouched() const {
        // If tint.ini exists, it must equal the member tintIni byte for byte. If it is absent,
        // this passes only when tintIni is empty, which is why a test that deletes the file also
        // clears the member.
        return fs::exists(h.tintIni()) ? readFile(h.tintIni()) == tintIni : tintIni.empty();
    }

    FormHarness h;
    // Owner 111 is the last owner and has a stored Message style. Owner 222 is listed but has no
    // style.
    HiveText hive = HiveText()
                        .lastOwner(111)
                        .owner(111, "Alice")
                        .style(111, "Windows\\Message", kStored)
                        .owner(222, "Bob");
    // An empty tintIni stands for "no tint.ini at all", the case in which no version has been
    // chosen.
    std::string tintIni = "[General]\r\nICQVer=2\r\n";
    // Folders searched before the test's own, each followed by ':'.
    std::string pathFirst;
};

// A UIN that is well formed but not listed gives status 1; a missing or non-numeric UIN gives
// status 2. Standard output stays empty in every case.
TEST_F(CommandLine, SetOwnerTakesAListedUinInAnyLetterCaseWithBlanks) {
    struct Case {
        QStringList arguments;
        int status;
        std::uint32_t lastOwner;
        const char* says;  // on standard error; "" for nothing
    };
    // The cases share one hive and run in order. Every failing case therefore expects 222, the
    // owner left by the earlier successful cases. "222.4" is taken as 222. 99999999999, which is
    // too large for 32 bits, is reported as an unknown user with status 1 rather than as a
    // malformed UIN.
    const Case cases[] = {
        {{"/SetOwner", "222"}, 0, 222, ""},
        {{"/SETOWNER", "  111"}, 0, 111, ""},  // "/SETOWNER   111"
        {{"/setowner", "222.4"}, 0, 222, ""},
        {{"/setowner", "12345"}, 1, 222, "Tintora: User 12345 does not exist on local machine.\n"},
        {{"/setowner", "99999999999"},
         1,
         222,
         "Tintora: User 99999999999 does not exist on local machine.\n"},
        {{"/setowner", "word"}, 2, 222, "Tintora: /setowner: \"word\" is not a UIN.\n"},
        {{"/setowner"}, 2, 222, "Tintora: /setowner needs a UIN.\n"},
    };
    for (const Case& c : cases) {
        // Labels any failure with the arguments of the case that caused it.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(lastOwner(), c.lastOwner);
        EXPECT_EQ(r.err, c.says);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(tintIniUntouched());
    }
}

TEST_F(CommandLine, RunIcqSetsAGivenOwnerThenStartsIcqWhateverTheOwner) {
    // Runs before installIcq(), so PATH holds no Icq and the run fails with the window's not-found
    // message.
    const Outcome missing = run({"/runicq"});
    EXPECT_EQ(missing.status, 1) << "no Icq on the search path";
    EXPECT_EQ(missing.err, "Tintora: " + std::string(icq::kProgramNotFound) + "\n")
        << "the window's message, once, in one line";

    installIcq();
    const Outcome plain = run({"/RunIcq"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    // A /runicq without a UIN starts the program but leaves LastOwner at 111.
    EXPECT_EQ(lastOwner(), 111u) << "untouched without a UIN";

    const Outcome withOwner = run({"/runicq", "222"});
    EXPECT_EQ(withOwner.status, 0) << withOwner.err;
    EXPECT_EQ(lastOwner(), 222u);

    // The mark is removed, so the check below proves that this unknown-UIN run itself started the
    // program.
    fs::remove(icqMark());
    // The UIN is unknown, so the status is 1 and LastOwner stays 222, yet the program is still
    // started.
    const Outcome unknown = run({"/runicq", "12345"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(lastOwner(), 222u);
    // ICQ starts all the same, on its own; its mark comes when it has run.
    EXPECT_TRUE(eventually([&] { return fs::exists(icqMark()); }));
    EXPECT_TRUE(tintIniUntouched());
}

TEST_F(CommandLine, SetPresetAppliesAFileAndSavesTheMessageBoxOfTheLastOwner) {
    addPreset("night.ini", 0x00000080, "Verdana");
    // A preset outside the presets folder, with a space in its name and a green back.
    const fs::path outside = h.home() / "elsewhere";
    fs::create_directories(outside);
    writeFile(outside / "my own.ini", presetText(0x00008000, 0x00FFFFFF, "Arial"));
    struct Case {
        const char* what;
        QStringList arguments;
        fs::path workingFolder;
        int status;
        std::uint32_t back;
    };
    // A leading ':' names a file in the presets folder, and ':' alone names the folder itself. The
    // cases run in order on one hive, so each failing case expects 0x000080, left by the
    // absolute-path case before it. Quotes are not stripped, so the quoted path names no file and
    // the status is 1.
    const Case cases[] = {
        {"a stored preset, switch in capitals", {"/SETPRESET", ":night.ini"}, {}, 0, 0x000080},
        {"a relative path from the working folder",
         {"/setpreset", "my own.ini"},
         outside,
         0,
         0x008000},
        {"an absolute path", {"/setpreset", (presets() / "night.ini").c_str()}, {}, 0, 0x000080},
        {"quotes stay part of the path",
         {"/setpreset", "\"" + QString::fromStdString((presets() / "night.ini").string()) + "\""},
         {},
         1,
         0x000080},
        {"no such preset", {"/setpreset", ":day.ini"}, {}, 1, 0x000080},
        {"a folder is no preset file", {"/setpreset", ":"}, {}, 1, 0x000080},
        {"no path", {"/setpreset"}, {}, 2, 0x000080},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = run(c.arguments, c.workingFolder);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(messageBack(), c.back);
        // Standard error is empty exactly when the run succeeds; otherwise it holds one line.
        EXPECT_EQ(r.err.empty(), c.status == 0) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.status == 0 ? 0 : 1);
        EXPECT_TRUE(tintIniUntouched());
    }
    // The last successful save was night.ini by absolute path: Verdana, 12 points saved as 240,
    // and bold saved as effects 1.
    const auto saved = h.style(111, "Windows\\Message");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->font, "Verdana");
    EXPECT_EQ(saved->height, 240u);
    EXPECT_EQ(saved->effects, 1u);
}

// A command needs no window system at all, not even Qt's platform plugin, and saves what
// the window saves for the same preset: the favorite's spelling, the size box's rule, the
// effects the preset leaves out kept from the loaded style.
TEST_F(CommandLine, APresetCommandNeedsNoWindowSystemAndSavesWhatTheWindowSaves) {
    // The font is in lower case, the size is 25 and italic is set. There is no Preset_Name and no
    // bold, strikethrough or underline field, so the command must fill those from the loaded
    // style.
    writeFile(presets() / "mixed.ini",
              "[Preset]\r\nBack_Color=8388608\r\nPen_Color=255\r\nFont_Name=verdana\r\n"
              "Font_Size=25\r\nFont_Italic=-1\r\n");
    StyleValues stored = kStored;
    // Expected effects are 6: the kept underline's 4 plus the 2 the expected value gives the
    // preset's italic.
    stored.effects = 4;  // underline, which the preset does not mention
    // owner 222 is left out, so owner 111 is the only owner.
    hive = HiveText().lastOwner(111).owner(111, "Alice").style(111, "Windows\\Message", stored);
    h.writeHive(hive);
    const std::vector<std::string> keys = {"Windows\\SendMsg", "Windows\\Message",
                                           "Windows\\ReceiveMsg"};

    // An unknown Qt platform name would make any attempt to load a platform plugin fail, so a
    // success here shows that the command never loaded one.
    const Outcome r = run({"/setpreset", ":mixed.ini"}, {}, "no-such-platform");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::optional<StyleValues>> byCommand;
    for (const std::string& key : keys)
        byCommand.push_back(h.style(111, key));
    ASSERT_TRUE(byCommand[1]);
    // 8388608 is 0x00800000 and 255 is 0x000000FF. "verdana" takes the favorite's spelling from
    // fonts.ini, and size 25 is saved as height 400.
    EXPECT_EQ(*byCommand[1], (StyleValues{0x00800000, 0x000000FF, "Verdana", 400, 6}));

    // The hive is rewritten so that the window starts from the same stored style the command
    // started from. All three windows' keys must then match what the command saved.
    h.writeHive(hive);
    FormMain& form = h.start();
    form.SetPresetValues(presets() / "mixed.ini");
    ASSERT_TRUE(form.BtnSaveSettings_Click());
    for (std::size_t k = 0; k < keys.size(); ++k)
        EXPECT_EQ(h.style(111, keys[k]), byCommand[k]) << keys[k];
}

TEST_F(CommandLine, RndPresetOverOnePresetAppliesItEveryTime) {
    // The presets folder is still empty, so there is nothing to pick: the status is 1 and the
    // stored back is untouched.
    const Outcome none = run({"/rndpreset"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("There are no presets"), std::string::npos) << none.err;
    EXPECT_EQ(messageBack(), kStored.back);

    addPreset("Only One.ini", 0x00336699, "Verdana");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The hive is reset every round, so each round shows a fresh pick rather than the previous
        // round's save. The extra argument "ignored" does not cause an error.
        h.writeHive(hive);
        const Outcome r = run({"/RndPreset", "ignored"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(messageBack(), 0x00336699u);
    }
    EXPECT_TRUE(tintIniUntouched());
}

// A pair below AA is saved all the same, with one line that says its ratio; never a box,
// never another exit status.
TEST_F(CommandLine, APresetBelowAAIsSavedWithOneWarningLine) {
    // The ratio of gray 0x808080 on white, as the program words it. The status stays 0 and
    // standard output stays empty.
    const std::string warning =
        "Tintora: Warning: The text color has a contrast of 3.9:1 on the back color, below AA, "
        "which needs 4.5:1 at this size. It was saved all the same.\n";
    const std::string gray = presetText(0x00FFFFFF, 0x00808080, "Verdana");
    // No font name is given, so the 18-point size alone decides the rule. At that size 3:1 is
    // enough, and no warning is printed.
    const std::string largeGray =
        "[Preset]\r\nBack_Color=16777215\r\nPen_Color=8421504\r\nFont_Size=18\r\n";
    const std::string black = presetText(0x00FFFFFF, 0, "Arial");
    const std::string general = "[General]\r\nICQVer=2\r\n";
    // With the back and pen colors turned off for owner 111 in tint.ini, the pen stays kStored.pen
    // and no contrast is judged.
    const std::string colorsUnticked = general + "[111]\r\nSaveBackColor=0\r\nSavePenColor=0\r\n";
    struct Case {
        const char* what;
        std::string preset;  // the only one in the folder
        QStringList arguments;
        std::string tintIni;
        std::uint32_t pen;  // as saved
        std::string says;
    };
    const Case cases[] = {
        {"below AA", gray, {"/setpreset", ":only.ini"}, general, 0x808080, warning},
        {"below AA, picked at random", gray, {"/rndpreset"}, general, 0x808080, warning},
        {"large text at 3:1", largeGray, {"/setpreset", ":only.ini"}, general, 0x808080, ""},
        {"at AA", black, {"/setpreset", ":only.ini"}, general, 0, ""},
        {"colors not saved", gray, {"/setpreset", ":only.ini"}, colorsUnticked, kStored.pen, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case rewrites the hive, tint.ini and the only preset. The member tintIni is
        // updated too, so tintIniUntouched() compares against this case's text, and /rndpreset can
        // only pick only.ini.
        h.writeHive(hive);
        tintIni = c.tintIni;
        h.writeTintIni(tintIni);
        writeFile(presets() / "only.ini", c.preset);
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.says);
        const auto saved = h.style(111, "Windows\\Message");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->pen, c.pen);
        EXPECT_TRUE(tintIniUntouched());
    }
}

// A file without a [Preset] section would save black on black, one point smaller: it is
// refused, and /rndpreset never picks one.
TEST_F(CommandLine, AFileThatIsNoPresetIsRefusedAndNeverPicked) {
    const fs::path passwd = h.home() / "passwd";
    // An absolute path to a file with no [Preset] section. The message names the path as given.
    writeFile(passwd, "root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1::/usr/sbin:/bin/sh\n");
    // A section of another name, and an empty file: neither counts as a preset. With only these
    // two in the folder, /rndpreset finds none.
    writeFile(presets() / "desktop.ini", "[.ShellClassInfo]\r\nIconResource=x.dll,1\r\n");
    writeFile(presets() / "empty.ini", "");
    const std::string before = readFile(h.hive());

    const Outcome passwdRun = run({"/setpreset", QString::fromStdString(passwd.string())});
    EXPECT_EQ(passwdRun.status, 1);
    EXPECT_EQ(passwdRun.err,
              "Tintora: " + passwd.string() + " is not a preset: it has no [Preset] section.\n");
    const Outcome stored = run({"/setpreset", ":desktop.ini"});
    EXPECT_EQ(stored.status, 1);
    EXPECT_NE(stored.err.find("is not a preset"), std::string::npos) << stored.err;
    const Outcome none = run({"/rndpreset"});
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("There are no presets"), std::string::npos) << none.err;
    // None of the three refusals wrote to the hive.
    EXPECT_EQ(readFile(h.hive()), before);

    addPreset("night.ini", 0x00000080, "Verdana");
    // night.ini is the only real preset among three files, so every one of three rounds must pick
    // it.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        h.writeHive(hive);
        const Outcome r = run({"/rndpreset"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(messageBack(), 0x00000080u);
    }
    EXPECT_TRUE(tintIniUntouched());
}

TEST_F(CommandLine, APresetCommandWithNothingToSaveToFails) {
    addPreset("night.ini", 0x00000080, "Verdana");
    struct Case {
        const char* what;
        HiveText hive;
        std::string tintIni;
        const char* says;
    };
    // An unlisted LastOwner (999) leaves no owner to save for. An empty tint.ini text means the
    // file is absent, so there is no version, and a command has no window in which to ask for one.
    const Case cases[] = {
        {"ICQ's last owner is not listed", HiveText().lastOwner(999).owner(111, "Alice"),
         "[General]\r\nICQVer=2\r\n", "No owner is selected"},
        {"no ICQ version chosen, and none can be asked for", hive, "",
         "The ICQ version is not chosen yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.writeHive(c.hive);
        // tint.ini is deleted first and written only when the case has text. The version-less case
        // thus really runs without the file.
        fs::remove(h.tintIni());
        tintIni = c.tintIni;
        if (!tintIni.empty())
            h.writeTintIni(tintIni);
        const std::string before = readFile(h.hive());
        const Outcome r = run({"/setpreset", ":night.ini"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(readFile(h.hive()), before);
        // The check covers the version too: no tint.ini may appear.
        EXPECT_TRUE(tintIniUntouched()) << "not even the version is written";
    }
    // Setting the owner needs no version.
    const Outcome owner = run({"/setowner", "222"});
    EXPECT_EQ(owner.status, 0) << owner.err;
    EXPECT_EQ(lastOwner(), 222u);
    EXPECT_FALSE(fs::exists(h.tintIni()));
}

TEST_F(CommandLine, ASaveThatCantBeWrittenFailsWithTheReasonInOneLine) {
    addPreset("night.ini", 0x00000080, "Verdana");
    const std::string before = readFile(h.hive());
    // Another program holds the hive's lock for longer than a save waits.
    const std::string hivePath = h.hive().string();
    // file_lock_tool signals with a ".held" file that it holds the lock. The run only starts after
    // that, so the lock is held for the whole save.
    Process holder({toolPath("file_lock_tool").string(), "hold", hivePath});
    ASSERT_TRUE(eventually([&] { return fs::exists(hivePath + ".held"); }));
    const Outcome r = run({"/setpreset", ":night.ini"});
    // The ".release" file ends the hold only after the run has returned. The tool is then expected
    // to exit with 0.
    writeFile(hivePath + ".release", "");
    EXPECT_EQ(holder.wait(), 0);

    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("could not be saved"), std::string::npos) << r.err;
    // The reason fits in exactly one line, and the hive is byte for byte as before.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(readFile(h.hive()), before);
    EXPECT_TRUE(tintIniUntouched());
}

// The listing without its times, which it gives as "YYYY-MM-DDTHH:MM:SSZ".
std::string withoutTimes(const std::string& listing) {
    // The regex is built once. The tabs on both sides are part of the match, so only a whole
    // tab-separated time field is replaced by "T".
    static const std::regex time("\t\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\dZ\t");
    return std::regex_replace(listing, time, "\tT\t");
}

TEST_F(CommandLine, HistoryListsWhatSavesReplacedAndRestoreWritesAStateBack) {
    // Before any save, the listing is empty.
    EXPECT_EQ(run({"--history", "111"}).out, "") << "no history yet";
    addPreset("night.ini", 0x00000080, "Verdana");
    addPreset("day.ini", 0x00C0FFFF, "Arial");
    ASSERT_EQ(run({"/setpreset", ":night.ini"}).status, 0);
    ASSERT_EQ(run({"/setpreset", ":day.ini"}).status, 0);

    const Outcome listed = run({"--HISTORY", "111"});
    EXPECT_EQ(listed.status, 0) << listed.err;
    EXPECT_EQ(listed.err, "");
    // Each line gives the state number, time, back, pen, font, size in points and effects. The
    // newest replaced state comes first. The day save replaced night (state 1), and the night save
    // replaced the stored Tahoma style (state 2), listed with size 8 and "-" for no effects.
    EXPECT_EQ(withoutTimes(listed.out),
              "1\tT\t800000\tFFFFFF\tVerdana\t12\tbold\n"
              "2\tT\tFFFFFF\t000000\tTahoma\t8\t-\n");

    // State 2 is the stored style, so the restore writes back kStored's back and Tahoma.
    const Outcome restored = run({"--restore", "111", "2"});
    EXPECT_EQ(restored.status, 0) << restored.err;
    EXPECT_EQ(restored.out + restored.err, "");
    EXPECT_EQ(messageBack(), kStored.back);
    EXPECT_EQ(h.string(ownerPath(111) + "\\Windows\\Message", "New Font Name"), "Tahoma");
    // The restore replaced the day preset, and says so first.
    EXPECT_EQ(withoutTimes(run({"--history", "111"}).out),
              "1\tT\tFFFFC0\t000000\tArial\t12\tbold\n"
              "2\tT\t800000\tFFFFFF\tVerdana\t12\tbold\n"
              "3\tT\tFFFFFF\t000000\tTahoma\t8\t-\n");

    const std::string hive = readFile(h.hive());
    // Both a number past the 3 states and 0 are refused with status 1. The hive is checked
    // afterwards to be unchanged.
    for (const char* number : {"4", "0"}) {
        const Outcome missing = run({"--restore", "111", number});
        EXPECT_EQ(missing.status, 1);
        EXPECT_EQ(missing.err, "Tintora: UIN 111 has no state " + std::string(number) +
                                   " in its save history, which holds 3 states; nothing was "
                                   "restored.\n");
    }
    EXPECT_EQ(readFile(h.hive()), hive);
    // Only owner 111 has saved, so owner 222's listing is empty.
    EXPECT_EQ(run({"--history", "222"}).out, "") << "Bob's history is his own";
    EXPECT_TRUE(tintIniUntouched());
}

TEST_F(CommandLine, HistoryAndRestoreTakeAUinAsSetOwnerDoes) {
    struct Case {
        QStringList arguments;
        int status;
        const char* says;
    };
    // UINs are checked as /setowner checks them, with the same 1-or-2 split. A missing or
    // non-numeric state number gives status 2, and a valid number with an empty history gives
    // status 1, reporting 0 states.
    const Case cases[] = {
        {{"--history", "12345"}, 1, "Tintora: User 12345 does not exist on local machine.\n"},
        {{"--history", "99999999999"},
         1,
         "Tintora: User 99999999999 does not exist on local machine.\n"},
        {{"--history", "word"}, 2, "Tintora: --history: \"word\" is not a UIN.\n"},
        {{"--history"}, 2, "Tintora: --history needs a UIN.\n"},
        {{"--restore", "12345", "1"}, 1, "Tintora: User 12345 does not exist on local machine.\n"},
        {{"--restore", "word", "1"}, 2, "Tintora: --restore: \"word\" is not a UIN.\n"},
        {{"--restore"}, 2, "Tintora: --restore needs a UIN and a state number.\n"},
        {{"--restore", "111"}, 2, "Tintora: --restore needs a state number after the UIN.\n"},
        {{"--restore", "111", "x"}, 2, "Tintora: --restore: \"x\" is not a state number.\n"},
        {{"--restore", "111", "1"},
         1,
         "Tintora: UIN 111 has no state 1 in its save history, which holds 0 states; nothing "
         "was restored.\n"},
    };
    const std::string hive = readFile(h.hive());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.says);
        EXPECT_EQ(r.out, "");
    }
    // No case here wrote to the hive or tint.ini.
    EXPECT_EQ(readFile(h.hive()), hive);
    EXPECT_TRUE(tintIniUntouched());
}

TEST_F(CommandLine, ADamagedHistoryIsToldAndNeverBlocksASave) {
    addPreset("night.ini", 0x00000080, "Verdana");
    const fs::path file = h.home() / "history-111.txt";
    const std::string damaged = "Tintora save history 1\nnot a state\n";
    writeFile(file, damaged);
    const std::string hive = readFile(h.hive());

    const Outcome listed = run({"--history", "111"});
    EXPECT_EQ(listed.status, 1);
    EXPECT_EQ(listed.out, "");
    EXPECT_NE(listed.err.find("is damaged at line 2"), std::string::npos) << listed.err;
    // A restore from a damaged history fails with status 1 and writes nothing.
    const Outcome restored = run({"--restore", "111", "1"});
    EXPECT_EQ(restored.status, 1);
    EXPECT_NE(restored.err.find("nothing was restored"), std::string::npos) << restored.err;
    EXPECT_EQ(readFile(h.hive()), hive);

    // The save still succeeds with status 0 and sets the back. It adds one warning line because
    // the history could not be updated.
    const Outcome saved = run({"/setpreset", ":night.ini"});
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(messageBack(), 0x00000080u);
    EXPECT_NE(saved.err.find("could not be kept in the save history"), std::string::npos)
        << saved.err;
    EXPECT_EQ(std::count(saved.err.begin(), saved.err.end(), '\n'), 1) << saved.err;
    EXPECT_EQ(readFile(file), damaged) << "the damaged file is left for the user";
}

TEST_F(CommandLine, HelpAndVersionPrintAndEndBeforeAnythingIsRead) {
    // With tint.ini deleted and tintIni cleared, tintIniUntouched() holds only if neither switch
    // creates the file.
    fs::remove(h.tintIni());
    tintIni.clear();
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("/setpreset PATH"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    const Outcome version = run({"--VERSION"});
    EXPECT_EQ(version.status, 0);
    // TINTORA_TEST_VERSION_LINE is pasted next to "\n" as a literal, so the whole of standard
    // output must be that line.
    EXPECT_EQ(version.out, TINTORA_TEST_VERSION_LINE "\n");
    EXPECT_TRUE(tintIniUntouched());
}

TEST_F(CommandLine, ACommandLineOf100KBIsAnsweredInOneLineAndChangesNothing) {
    addPreset("night.ini", 0x00000080, "Verdana");
    const std::string before = readFile(h.hive());
    // A "1" followed by 102400 zeros. Only the first 50 characters of the message are checked, so
    // any cut of the echoed UIN after that passes.
    const QString digits = "1" + QString(100 * 1024, '0');
    const QString letters(100 * 1024, 'a');
    QStringList words;
    // 1024 words of 99 letters each, about 100 KB split over many arguments.
    for (int i = 0; i < 1024; ++i)
        words << QString(99, 'w');
    const struct {
        const char* what;
        QStringList arguments;
        int status;
        std::string says;  // how standard error begins
    } cases[] = {
        {"a UIN of 100 KB of digits",
         {"/setowner", digits},
         1,
         "Tintora: User " + digits.left(50).toStdString()},
        {"a UIN of 100 KB of letters", {"/setowner", letters}, 2, "Tintora: /setowner: \"aaa"},
        {"a preset name of 100 KB",
         {"/setpreset", ":" + letters},
         1,
         "Tintora: There is no preset"},
        {"a preset path of 1024 words", QStringList({"/setpreset"}) + words, 1,
         "Tintora: There is no preset"},
        {"1024 words and no switch", words, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = run(c.arguments);
        EXPECT_EQ(r.status, c.status) << r.err.substr(0, 200);
        EXPECT_TRUE(r.err.starts_with(c.says)) << r.err.substr(0, 200);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 200);
        EXPECT_EQ(readFile(h.hive()), before);
        EXPECT_TRUE(tintIniUntouched());
    }
}

TEST_F(CommandLine, AnythingElseWouldOpenTheWindowWhichNeedsADisplay) {
    addPreset("night.ini", 0x00000080, "Verdana");
    const std::string before = readFile(h.hive());
    // No arguments, a blank argument, a switch fused with its path, and an unknown switch all lead
    // to the window. The window fails with status 1 for lack of a display and writes nothing.
    for (const QStringList& arguments :
         {QStringList(), QStringList({"   "}), QStringList({"/setpreset:night.ini"}),
          QStringList({"/other", "1"})}) {
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const Outcome r = run(arguments);
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
        EXPECT_EQ(readFile(h.hive()), before);
        EXPECT_TRUE(tintIniUntouched()) << "no shutdown steps ran";
    }
}

TEST_F(CommandLine, WhileWineRunsAPresetGoesThroughWineAndUserRegIsLeftAlone) {
    // A stand-in `wine` that lists Alice, takes an import without applying it, or fails.
    addPreset("night.ini", 0x00000080, "Verdana");
    // Builds the UTF-16 path of a key below kOwners, as RegeditKey holds it.
    const auto key = [](const std::string& below) { return utf8ToUtf16(kOwners + below); };
    // What the scripted wine's export lists: 111 as the last owner, with the same Message style
    // kStored holds.
    const std::vector<RegeditKey> wineKeys = {
        {key(""), {{u"LastOwner", dword(111)}}},
        {key("\\111"), {{u"Name", sz(u"Alice")}}},
        {key("\\111\\Windows\\Message"),
         {{u"Back Color", dword(kStored.back)},
          {u"Font Effects", dword(0)},
          {u"New Font Height", dword(160)},
          {u"New Font Name", sz(u"Tahoma")},
          {u"Pen Color", dword(kStored.pen)}}},
    };
    const std::string before = readFile(h.hive());
    // With FakeWineServer up for the temp prefix, the program takes the Wine path, and user.reg
    // must stay byte for byte as it is.
    FakeWineServer server(h.prefix(), h.prefix().parent_path() / "wine-server-root");
    h.wine().setExport(wineKeys);
    // The value of the first environment entry in the recorded calls, plus ':', becomes pathFirst.
    // run() then puts that folder ahead of bin() on PATH.
    pathFirst = *h.wine().calls(FormHarness::kWineTimeout).environment.at(0).second + ":";

    struct Case {
        StandInWine::Behaviour behaviour;
        const char* reason;
        int lines;  // a failed read is told, then that there is no owner to save for
    };
    // Answers takes the import without applying it, so reading back the value fails in one line.
    // Fails breaks the read, which is told in one line, followed by a second saying there is no
    // owner to save for.
    for (const Case& c :
         {Case{StandInWine::Behaviour::Answers, "Wine did not take the new \"Back Color\"", 1},
          Case{StandInWine::Behaviour::Fails, "could not load kernel32.dll", 2}}) {
        SCOPED_TRACE(c.reason);
        h.wine().setBehaviour(c.behaviour);
        const Outcome r = run({"/setpreset", ":night.ini"});
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), c.lines) << r.err;
        EXPECT_EQ(readFile(h.hive()), before);
        EXPECT_TRUE(tintIniUntouched());
    }
    // What went to Wine was the preset, for Alice's three windows.
    const auto imported = parseRegeditFile(h.wine().lastImport());
    ASSERT_EQ(imported.size(), 3u);
    for (const RegeditKey& k : imported) {
        SCOPED_TRACE(utf16ToUtf8(k.path));
        EXPECT_TRUE(k.path.starts_with(key("\\111\\Windows\\")));
        const auto back = std::find_if(k.values.begin(), k.values.end(),
                                       [](const auto& v) { return v.first == u"Back Color"; });
        ASSERT_NE(back, k.values.end());
        EXPECT_EQ(back->second, dword(0x00000080));
    }

    // A restore is a save too: it goes to Wine, and user.reg is left alone.
    writeFile(h.home() / "history-111.txt",
              "Tintora save history 1\n2026-12-13T10:00:00Z\tM\t123456\t000000\tArial\t200\t0\n");
    h.wine().setBehaviour(StandInWine::Behaviour::Answers);
    const Outcome restored = run({"--restore", "111", "1"});
    // The restore is sent to Wine as an import of three keys, but nothing is applied, so the
    // status is 1 and user.reg is unchanged.
    EXPECT_EQ(restored.status, 1) << "the stand-in takes nothing";
    EXPECT_NE(restored.err.find("Wine did not take"), std::string::npos) << restored.err;
    EXPECT_EQ(readFile(h.hive()), before);
    const auto restoredKeys = parseRegeditFile(h.wine().lastImport());
    ASSERT_EQ(restoredKeys.size(), 3u);
    for (const RegeditKey& k : restoredKeys) {
        const auto back = std::find_if(k.values.begin(), k.values.end(),
                                       [](const auto& v) { return v.first == u"Back Color"; });
        ASSERT_NE(back, k.values.end());
        EXPECT_EQ(back->second, dword(0x00563412));
    }
}

}  // namespace
}  // namespace tintora::test
