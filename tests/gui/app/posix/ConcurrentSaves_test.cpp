// The window saving while many other processes save to the same files: the built program's
// command line against one user.reg, writers of other owners' options against one tint.ini,
// and preset writers in the presets folder. No value of anyone is lost, no file is torn.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <deque>
#include <set>

#include "core/color/Contrast.h"
#include "core/settings/IniFile.h"
#include "gui/app/FormMain.h"
#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/presets/PresetsFrame.h"
#include "gui/presets/SavPreset.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

constexpr int kProcesses = kSanitized ? 60 : 240;
// Processes running at once beside the window.
constexpr std::size_t kInFlight = 4;

const char* const kStyleKeys[] = {"Windows\\Message", "Windows\\ReceiveMsg", "Windows\\SendMsg"};
const StyleValues kStored{0x00FFFFFF, 0, "Tahoma", 160, 0};
constexpr std::int32_t kWindowOwner = 100;
constexpr std::int32_t kFirstOther = 101;
constexpr std::int32_t kOwners = 40;

std::string presetText(std::uint32_t back, std::uint32_t pen, const std::string& font) {
    return "[Preset]\r\nPreset_Name=" + font + "\r\nBack_Color=" + std::to_string(back) +
           "\r\nPen_Color=" + std::to_string(pen) + "\r\nFont_Name=" + font +
           "\r\nFont_Size=12\r\nFont_Bold=-1\r\nFont_Italic=0\r\nFont_Strikethru=0\r\n"
           "Font_Underline=0\r\n";
}

// The sections of a file whose key line does not hold `skip`, in file order.
std::vector<std::string> sectionsWithout(const std::string& bytes, const std::string& skip) {
    std::vector<std::string> out;
    std::size_t start = bytes.find("\n[");
    while (start != std::string::npos) {
        const std::size_t next = bytes.find("\n[", start + 1);
        const std::string section = bytes.substr(start + 1, next - start - (next != bytes.npos));
        if (section.substr(0, section.find('\n')).find(skip) == std::string::npos)
            out.push_back(section);
        start = next;
    }
    return out;
}

// Runs `count` processes, `kInFlight` at a time, and `windowSave` after each start; each
// process must end with status 0. `holds` tells whether the window's saves are all in the
// file; it must be true whenever a process has ended, since a save never undoes another's.
// Returns how often it was not.
int runBesideTheWindow(int count, const std::function<std::unique_ptr<Process>(int)>& start,
                       const std::function<void(int)>& windowSave,
                       const std::function<bool()>& holds, const fs::path& output) {
    std::deque<std::unique_ptr<Process>> running;
    int lost = 0;
    for (int i = 0; i < count || !running.empty();) {
        while (i < count && running.size() < kInFlight) {
            running.push_back(start(i));
            EXPECT_TRUE(running.back()->started());
            windowSave(i++);
        }
        EXPECT_EQ(running.front()->wait(), 0) << readFile(output);
        running.pop_front();
        lost += !holds();
    }
    return lost;
}

// A pen that reads on `back`, so the window's saves ask nothing.
std::int32_t readableOn(std::uint32_t back) {
    return contrast::colorOf(contrast::readablePen(
        contrast::Rgb{255, 255, 255}, contrast::rgbOf(static_cast<std::int32_t>(back))));
}

class ConcurrentSaves : public ::testing::Test {
  protected:
    void SetUp() override {
        h.writeTintIni(tintIni());
        fs::create_directories(presets());
        writeFile(presets() / "night.ini", presetText(0x000080, 0x102030, "Verdana"));
        writeFile(presets() / "day.ini", presetText(0xE0FFFF, 0x400000, "Tahoma"));
        HiveText hive;
        // ICQ's last owner is not the window's, so that no command saves the window's owner.
        hive.lastOwner(kFirstOther);
        for (std::int32_t uin = kWindowOwner; uin < kWindowOwner + kOwners; ++uin) {
            hive.owner(uin, "Owner " + std::to_string(uin));
            for (const char* suffix : kStyleKeys)
                hive.style(uin, suffix, kStored);
        }
        for (int i = 0; i < 2000; ++i) {
            hive.key("Software\\Vendor" + std::to_string(i % 37) + "\\Product " +
                     std::to_string(i) + "\\Settings");
            hive.dword("Count", static_cast<std::uint32_t>(i));
            hive.string("Path", "C:\\Program Files\\Vendor\\" + std::to_string(i));
        }
        h.writeHive(hive);
    }

    fs::path presets() const { return h.home() / "Presets"; }
    fs::path output() const { return h.home() / "output.txt"; }

    // tint.ini with a hand-made line and options of many owners.
    static std::string tintIni() {
        std::string text = "; kept by hand\r\n[General]\r\nICQVer=2\r\n";
        for (int uin = 1000; uin < 1000 + kProcesses; ++uin)
            text += "[" + std::to_string(uin) +
                    "]\r\nAutoValues=0\r\nOnTop=0\r\nLocked=0\r\nColorEdit=0\r\n";
        return text;
    }

    FormMain& startOnTheWindowsOwner() {
        FormMain& form = h.start();
        auto* list = control<QComboBox>(&form, "CmbUserName");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Home);
        EXPECT_EQ(form.session().ownerKey(), ownerPath(kWindowOwner));
        return form;
    }

    std::unique_ptr<Process> program(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv{TINTORA_EXE};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return std::make_unique<Process>(argv,
                                         Process::Options{{{"TINTORA_HOME", h.home().string()},
                                                           {"WINEPREFIX", h.prefix().string()},
                                                           {"DISPLAY", std::nullopt},
                                                           {"WAYLAND_DISPLAY", std::nullopt},
                                                           {"QT_QPA_PLATFORM", std::nullopt}},
                                                          output()});
    }
    std::unique_ptr<Process> tool(const std::vector<std::string>& arguments) const {
        std::vector<std::string> argv{toolPath("settings_writer").string()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return std::make_unique<Process>(argv, Process::Options{{}, output()});
    }

    FormHarness h;
};

TEST_F(ConcurrentSaves, TheWindowAndHundredsOfCommandsSaveToOneHive) {
    const std::string original = readFile(h.hive());
    FormMain& form = startOnTheWindowsOwner();
    // The window's save, each time with another back color.
    std::uint32_t back = 0;
    const auto windowSave = [&](int i) {
        WindowStyle edited = form.NewSettings();
        back = 0x00100000 + static_cast<std::uint32_t>(i);
        edited.back = static_cast<std::int32_t>(back);
        edited.pen = readableOn(back);
        form.setNewSettings(edited);
        click(control<OrvelBtn>(&form, "BtnSaveSettings"));
    };
    windowSave(kProcesses);
    StyleValues saved = *h.style(kWindowOwner, kStyleKeys[0]);

    // Commands that make another owner ICQ's last owner, and commands that save a preset to
    // whichever owner that is then.
    const auto windowsSaveHolds = [&] {
        const auto stored = h.style(kWindowOwner, kStyleKeys[0]);
        return stored && stored->back == back;
    };
    const int lost = runBesideTheWindow(
        kProcesses,
        [&](int i) {
            if (i % 2 == 0)
                return program(
                    {"/setowner", std::to_string(kFirstOther + (i / 2) % (kOwners - 1))});
            return program({"/setpreset", i % 4 == 1 ? ":night.ini" : ":day.ini"});
        },
        windowSave, windowsSaveHolds, output());
    EXPECT_EQ(lost, 0) << "times a command undid the window's save";

    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty()) << "the window's saves all went in";
    const std::string bytes = readFile(h.hive());
    EXPECT_TRUE(bytes.starts_with("WINE REGISTRY Version 2\n"));
    EXPECT_EQ(sectionsWithout(bytes, "Mirabilis"), sectionsWithout(original, "Mirabilis"))
        << "a section nobody saved changed";
    saved.back = back;
    saved.pen = static_cast<std::uint32_t>(readableOn(back));
    int valuesChecked = 0;
    for (const char* suffix : kStyleKeys) {
        EXPECT_EQ(h.style(kWindowOwner, suffix), saved) << "the window's last save, " << suffix;
        valuesChecked += 5;
    }
    // Every other owner's style is whole: as stored or one preset's, the same in each key.
    std::set<std::uint32_t> backs;
    for (std::int32_t uin = kFirstOther; uin < kWindowOwner + kOwners; ++uin) {
        const auto first = h.style(uin, kStyleKeys[0]);
        ASSERT_TRUE(first) << uin;
        for (const char* suffix : kStyleKeys) {
            EXPECT_EQ(h.style(uin, suffix), first) << uin << " " << suffix;
            valuesChecked += 5;
        }
        if (*first != kStored)
            backs.insert(first->back);
    }
    EXPECT_TRUE(backs.empty() || backs == std::set<std::uint32_t>{0x000080} ||
                backs == std::set<std::uint32_t>{0xE0FFFF} ||
                backs == std::set<std::uint32_t>({0x000080, 0xE0FFFF}));
    const auto lastOwner = h.dword("Software\\Mirabilis\\ICQ\\Owners", "LastOwner");
    ASSERT_TRUE(lastOwner);
    EXPECT_GE(*lastOwner, std::uint32_t(kFirstOther));
    EXPECT_LT(*lastOwner, std::uint32_t(kWindowOwner + kOwners));
    std::printf(
        "[ figures  ] %d commands and %d window saves against one hive, %d values checked\n",
        kProcesses, kProcesses + 1, valuesChecked);
}

TEST_F(ConcurrentSaves, TheWindowAndHundredsOfWritersSaveToOneTintIniAndThePresetsFolder) {
    FormMain& form = startOnTheWindowsOwner();
    auto* list = control<QComboBox>(&form, "CmbUserName");
    // The window keeps its owners' options as it goes from one owner to the next: it ticks
    // or unticks a box, and the change of owner writes the options of the owner it leaves.
    // Both owners start with every box ticked.
    bool ticked[2][4] = {{true, true, true, true}, {true, true, true, true}};
    const auto windowSave = [&](int i) {
        const int box = (i / 2) % 4;
        click(control<QWidget>(&form, QString("ChkSave(%1)").arg(box).toLatin1().constData()));
        ticked[i % 2][box] = !ticked[i % 2][box];
        list->setFocus();
        QTest::keyClick(list, i % 2 ? Qt::Key_Up : Qt::Key_Down);
    };
    const char* const saveKeys[] = {"SaveBackColor", "SavePenColor", "SaveFontName",
                                    "SaveFontSettings"};
    const auto windowsOptionsHold = [&] {
        const IniFile ini(readFile(h.tintIni()));
        bool same = true;
        for (int o = 0; o < 2; ++o)
            for (int box = 0; box < 4; ++box)
                same &= ini.value(std::to_string(kWindowOwner + o), saveKeys[box]) ==
                        std::optional<std::string>(ticked[o][box] ? "1" : "0");
        return same;
    };
    // Owners' options in tint.ini, one owner per writer, written as the program writes them.
    int lost = runBesideTheWindow(
        kProcesses,
        [&](int i) {
            return tool(
                {"options", h.home().string(), std::to_string(1000 + i), std::to_string(i % 2)});
        },
        windowSave, windowsOptionsHold, output());
    EXPECT_EQ(lost, 0) << "times a writer undid the window's options";

    // Presets: writers of four files, several for each, and the window saving its own.
    std::uint32_t back = 0;
    const auto savePreset = [&](int i) {
        WindowStyle edited = form.NewSettings();
        back = 0x00200000 + static_cast<std::uint32_t>(i);
        edited.back = static_cast<std::int32_t>(back);
        edited.pen = readableOn(back);
        form.setNewSettings(edited);
        h.platform().dialogs().setNextDialogAction([](QDialog& d) {
            auto* dialog = qobject_cast<SavPreset*>(&d);
            ASSERT_NE(dialog, nullptr);
            dialog->cmbName()->setEditText("Mine");
            click(dialog->cmdSave());
        });
        click(form.presetsFrame()->BtnSavePreset());
    };
    const auto windowsPresetHolds = [&] {
        return IniFile(readFile(presets() / "mine.ini")).value("Preset", "Back_Color") ==
               std::to_string(back);
    };
    lost = runBesideTheWindow(
        kProcesses,
        [&](int i) {
            return tool({"preset", (presets() / ("p" + std::to_string(i % 4) + ".ini")).string(),
                         std::to_string(i / 4 % 2)});
        },
        savePreset, windowsPresetHolds, output());
    EXPECT_EQ(lost, 0) << "times the window's preset was undone";
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty()) << "the window's saves all went in";
    h.close();

    const IniFile ini(readFile(h.tintIni()));
    EXPECT_TRUE(readFile(h.tintIni()).starts_with("; kept by hand\r\n[General]\r\nICQVer=2\r\n"));
    int valuesChecked = 0;
    for (int i = 0; i < kProcesses; ++i) {
        const std::string uin = std::to_string(1000 + i);
        const bool zero = i % 2 == 0;
        const std::pair<const char*, const char*> want[] = {
            {"AutoValues", zero ? "-1" : "0"},   {"OnTop", zero ? "0" : "-1"},
            {"Locked", zero ? "-1" : "0"},       {"ColorEdit", zero ? "0" : "-1"},
            {"SaveBackColor", zero ? "1" : "0"}, {"SavePenColor", zero ? "0" : "1"},
            {"SaveFontName", zero ? "1" : "0"},  {"SaveFontSettings", zero ? "0" : "1"}};
        for (const auto& [key, value] : want) {
            EXPECT_EQ(ini.value(uin, key), std::optional<std::string>(value)) << uin << " " << key;
            ++valuesChecked;
        }
    }
    // The window's owners as it left them.
    for (int o = 0; o < 2; ++o) {
        for (int box = 0; box < 4; ++box) {
            EXPECT_EQ(ini.value(std::to_string(kWindowOwner + o), saveKeys[box]),
                      std::optional<std::string>(ticked[o][box] ? "1" : "0"))
                << kWindowOwner + o << " " << saveKeys[box];
            ++valuesChecked;
        }
    }

    for (int f = 0; f < 4; ++f) {
        const IniFile preset(readFile(presets() / ("p" + std::to_string(f) + ".ini")));
        const auto name = preset.value("Preset", "Preset_Name");
        ASSERT_TRUE(name == "Night" || name == "Day") << f;
        EXPECT_EQ(preset.value("Preset", "Back_Color"), *name == "Night" ? "128" : "14745599");
        EXPECT_EQ(preset.value("Preset", "Font_Name"), *name == "Night" ? "Verdana" : "Tahoma");
        valuesChecked += 3;
    }
    const IniFile mine(readFile(presets() / "mine.ini"));
    EXPECT_EQ(mine.value("Preset", "Back_Color"), std::to_string(back));
    EXPECT_EQ(readFile(presets() / "night.ini"), presetText(0x000080, 0x102030, "Verdana"));
    std::printf(
        "[ figures  ] %d tint.ini writers and %d preset writers beside the window, %d values "
        "checked\n",
        kProcesses, kProcesses, valuesChecked);
}

}  // namespace
}  // namespace tintora::test
