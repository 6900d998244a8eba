// Writers of tint.ini and of preset files, killed with SIGKILL at random moments of their
// read, their write and their rename: after each kill the file reads, every section the
// writer does not touch is byte for byte what it was, and each value it touches holds its
// old or its new text (a preset, written at once, all old or all new); the next write
// leaves no temp file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <random>

#include "core/settings/IniFile.h"
#include "support/TestSupport.h"
#include "support/posix/SaveKiller.h"

namespace tintora {
namespace {

namespace fs = std::filesystem;
using test::Process;
using test::readFile;
using test::SaveKiller;
using test::writeFile;

using Values = std::map<std::string, std::optional<std::string>>;

// The bytes before the first section line, then each section from its line to the next.
std::vector<std::string_view> sections(std::string_view bytes) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (std::size_t next = bytes.find("\n["); next != bytes.npos;
         next = bytes.find("\n[", start)) {
        out.push_back(bytes.substr(start, next + 1 - start));
        start = next + 1;
    }
    out.push_back(bytes.substr(start));
    return out;
}

Values valuesOf(const std::string& bytes, const std::string& section) {
    const IniFile ini(bytes);
    Values values;
    for (const IniFile::Entry& e : ini.entries())
        if (e.section == section)
            values[e.key] = ini.value(section, e.key);
    return values;
}

struct Target {
    const char* what;
    fs::path file;
    std::string section;                 // the one the writer changes
    std::vector<std::string> arguments;  // after the tool's name; the set's number follows
    bool atOnce;                         // all its values in one write
    std::string content;                 // the file before the first write
};

// Kills that landed in the read, the write and the rename phase.
using Kills = std::array<int, 3>;

// Runs the target's writer for 10 rounds of three kills (one aimed at each phase) and a
// write that ends, checking the file after each.
Kills killWrites(const Target& t, std::uint32_t seed, int& valuesChecked) {
    SCOPED_TRACE(t.what);
    writeFile(t.file, t.content);
    const std::vector<std::string_view> original = sections(t.content);
    const fs::path output = t.file.parent_path() / "output.txt";
    SaveKiller killer(t.file, seed);
    const auto write = [&](int set) {
        return [&, set] {
            std::vector<std::string> argv{test::toolPath("settings_writer").string()};
            argv.insert(argv.end(), t.arguments.begin(), t.arguments.end());
            argv.push_back(std::to_string(set));
            return std::make_unique<Process>(argv, Process::Options{{}, output});
        };
    };
    const auto check = [&](const Values& before, const Values& after) {
        const std::string bytes = readFile(t.file);
        const std::vector<std::string_view> now = sections(bytes);
        EXPECT_EQ(now.size(), original.size());
        for (std::size_t i = 0; i < std::min(now.size(), original.size()); ++i) {
            if (original[i].starts_with("[" + t.section + "]")) {
                EXPECT_TRUE(now[i].starts_with("[" + t.section + "]")) << now[i];
            } else {
                EXPECT_EQ(now[i], original[i]);
            }
        }
        const Values values = valuesOf(bytes, t.section);
        Values keys = before;
        keys.insert(after.begin(), after.end());
        for (const auto& [key, unused] : keys) {
            const auto was = before.count(key) ? before.at(key) : std::nullopt;
            const auto is = after.count(key) ? after.at(key) : std::nullopt;
            const auto read = values.count(key) ? values.at(key) : std::nullopt;
            EXPECT_TRUE(read == was || read == is) << key << " reads " << read.value_or("nothing");
            ++valuesChecked;
        }
        if (t.atOnce) {
            EXPECT_TRUE(values == before || values == after);
        }
        return values;
    };

    const Values first = valuesOf(t.content, t.section);
    EXPECT_EQ(killer.learn(write(1)), 0) << readFile(output);
    Values sets[2];
    sets[1] = valuesOf(readFile(t.file), t.section);
    check(first, sets[1]);
    EXPECT_EQ(killer.learn(write(0)), 0) << readFile(output);
    sets[0] = valuesOf(readFile(t.file), t.section);
    check(sets[1], sets[0]);

    // Each write goes to the set farther from what the file holds, so that it has values
    // to write (an unchanged value is not written again).
    const auto farther = [&](const Values& now) {
        int differ[2] = {};
        for (int s = 0; s < 2; ++s)
            for (const auto& [key, value] : sets[s])
                differ[s] += !now.count(key) || now.at(key) != value;
        return differ[0] >= differ[1] ? 0 : 1;
    };
    Kills kills{};
    for (int round = 0; round < 10; ++round) {
        for (auto phase :
             {SaveKiller::Phase::Read, SaveKiller::Phase::Write, SaveKiller::Phase::Rename}) {
            const Values before = valuesOf(readFile(t.file), t.section);
            const int set = farther(before);
            int status = 0;
            if (const auto landed = killer.kill(write(set), phase, &status)) {
                ++kills[static_cast<int>(*landed)];
            } else {
                EXPECT_EQ(status, 0) << readFile(output);
            }
            check(before, sets[set]);
        }
        // A write that runs to its end removes the temp files the killed ones left.
        const Values before = valuesOf(readFile(t.file), t.section);
        const int set = farther(before);
        EXPECT_EQ(write(set)()->wait(), 0) << readFile(output);
        EXPECT_EQ(check(before, sets[set]), sets[set]);
        EXPECT_EQ(killer.tempFiles(), 0) << "after round " << round;
    }
    return kills;
}

TEST(KilledIniWrites, EveryValueIsOldOrNewAndNoTempFileOutlivesTheNextWrite) {
    test::TempDir dir;
    fs::create_directories(dir / "Presets");
    // tint.ini of a program that knew many owners; the writer changes owner 111's options.
    std::string tintIni = "; kept by hand\r\n[General]\r\nICQVer=2\r\nWindowX=45\r\n";
    for (int uin = 100; uin < 3100; ++uin) {
        tintIni += "[" + std::to_string(uin) + "]\r\nAutoValues=-1\r\nOnTop=0\r\nLocked=0\r\n";
        tintIni += uin == 111 ? "Note=not the program's\r\n" : "";
        tintIni +=
            "ColorEdit=0\r\nSaveBackColor=1\r\nSavePenColor=1\r\nSaveFontName=1\r\n"
            "SaveFontSettings=1\r\n\r\n";
    }
    // A preset that someone gave a section of notes, beside others.
    const std::string preset =
        "[Preset]\r\nPreset_Name=Night\r\nBack_Color=1\r\nPen_Color=2\r\nFont_Name=Arial\r\n"
        "Font_Size=9\r\nFont_Bold=0\r\nFont_Italic=0\r\nFont_Strikethru=0\r\n"
        "Font_Underline=0\r\n\r\n[Notes]\r\nWhy=for the evening\r\n";
    writeFile(dir / "Presets" / "day.ini", "[Preset]\r\nPreset_Name=Day\r\n");

    const std::uint32_t seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    int valuesChecked = 0;
    const Kills tintKills = killWrites({"tint.ini",
                                        dir / "tint.ini",
                                        "111",
                                        {"options", dir.path().string(), "111"},
                                        false,
                                        tintIni},
                                       seed, valuesChecked);
    const Kills presetKills = killWrites({"a preset",
                                          dir / "Presets" / "night.ini",
                                          "Preset",
                                          {"preset", (dir / "Presets" / "night.ini").string()},
                                          true,
                                          preset},
                                         seed + 1, valuesChecked);
    EXPECT_EQ(readFile(dir / "Presets" / "day.ini"), "[Preset]\r\nPreset_Name=Day\r\n");
    // Where a writer ended before its kill, nothing was tested. How many kills land in each
    // phase is the machine's pace, but the write and the rename must have had some; a read
    // is over too soon to be hit every time.
    for (const Kills& k : {tintKills, presetKills}) {
        EXPECT_GT(k[1], 0) << "no writer was killed while it wrote its temp file";
        EXPECT_GT(k[2], 0) << "no writer was killed with its temp file complete";
    }
    std::printf(
        "[ figures  ] writers killed in their read/write/rename: tint.ini %d/%d/%d, preset "
        "%d/%d/%d; %d values checked\n",
        tintKills[0], tintKills[1], tintKills[2], presetKills[0], presetKills[1], presetKills[2],
        valuesChecked);
}

}  // namespace
}  // namespace tintora
