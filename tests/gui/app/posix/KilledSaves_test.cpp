// Saves of the built program killed with SIGKILL at random moments of their read, their
// write and their rename, against a user.reg of 5 MB: after each kill the file is one that
// Wine loads, every section the save does not touch is byte for byte what it was, and each
// value the save touches holds its old or its new data; the next save leaves no temp file.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHive.h"
#include "gui/support/FormHarness.h"
#include "support/posix/SaveKiller.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kUin = 111;
const char* const kStyleKeys[] = {"Windows\\Message", "Windows\\ReceiveMsg", "Windows\\SendMsg"};

struct Section {
    std::string_view key;   // the key line's path, as written
    std::string_view text;  // from the key line to the next one
};

// The bytes before the first key line, then the sections in file order.
std::pair<std::string_view, std::vector<Section>> sections(std::string_view bytes) {
    std::vector<Section> out;
    std::size_t start = bytes.find("\n[");
    const std::string_view preamble =
        bytes.substr(0, start == bytes.npos ? bytes.size() : start + 1);
    while (start != bytes.npos) {
        const std::size_t line = start + 1;
        const std::size_t next = bytes.find("\n[", line);
        const std::size_t close = bytes.find(']', line);
        out.push_back({bytes.substr(line + 1, close - line - 1),
                       bytes.substr(line, (next == bytes.npos ? bytes.size() : next + 1) - line)});
        start = next;
    }
    return {preamble, out};
}

std::string escaped(const std::string& path) {
    std::string out;
    for (char c : path)
        out += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return out;
}

std::optional<std::uint32_t> dwordOf(const WineKey& key, std::u16string_view name) {
    const WineValue* v = key.findValue(name);
    if (!v || v->value.type != regtype::Dword || v->value.data.size() != 4)
        return std::nullopt;
    const auto& d = v->value.data;
    return static_cast<std::uint32_t>(d[0] | d[1] << 8 | d[2] << 16 | std::uint32_t(d[3]) << 24);
}

std::optional<std::string> stringOf(const WineKey& key, std::u16string_view name) {
    const WineValue* v = key.findValue(name);
    if (!v || v->value.type != regtype::Sz || v->value.data.size() % 2)
        return std::nullopt;
    std::u16string text;
    for (std::size_t i = 0; i + 1 < v->value.data.size(); i += 2)
        text.push_back(static_cast<char16_t>(v->value.data[i] | v->value.data[i + 1] << 8));
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return utf16ToUtf8(text);
}

// One style key's five values; a missing one stays unset.
struct Style {
    std::optional<std::uint32_t> back, pen, height, effects;
    std::optional<std::string> font;
    bool operator==(const Style&) const = default;
};

Style styleOf(const WineHive& hive, const std::string& suffix) {
    const WineKey* key = hive.findKey(*keyPathComponents(ownerPath(kUin) + "\\" + suffix));
    if (!key)
        return {};
    return {dwordOf(*key, u"Back Color"), dwordOf(*key, u"Pen Color"),
            dwordOf(*key, u"New Font Height"), dwordOf(*key, u"Font Effects"),
            stringOf(*key, u"New Font Name")};
}

std::string presetText(std::uint32_t back, std::uint32_t pen, const std::string& font, int size,
                       const char* bold, const char* italic) {
    return "[Preset]\r\nPreset_Name=" + font + "\r\nBack_Color=" + std::to_string(back) +
           "\r\nPen_Color=" + std::to_string(pen) + "\r\nFont_Name=" + font +
           "\r\nFont_Size=" + std::to_string(size) + "\r\nFont_Bold=" + bold +
           "\r\nFont_Italic=" + italic + "\r\nFont_Strikethru=0\r\nFont_Underline=0\r\n";
}

// A user.reg of about 5 MB: owners with their styles among many keys of other programs.
HiveText bigHive() {
    HiveText hive;
    hive.lastOwner(kUin);
    for (std::int32_t uin = 100; uin < 140; ++uin) {
        hive.owner(uin, "Owner " + std::to_string(uin));
        for (const char* suffix : kStyleKeys)
            hive.style(uin, suffix, {0x00FFFFFF, 0, "Tahoma", 160, 0});
    }
    for (int i = 0; hive.text().size() < 5 * 1024 * 1024; ++i) {
        for (int j = 0; j < 1000; ++i, ++j) {
            hive.key("Software\\Vendor" + std::to_string(i % 97) + "\\Product " +
                     std::to_string(i / 97) + "\\Settings");
            hive.string("Path", "C:\\Program Files\\Vendor\\" + std::to_string(i));
            hive.dword("Count", static_cast<std::uint32_t>(i));
            hive.string("Window", "0 0 640 480 " + std::to_string(i * 7));
        }
    }
    return hive;
}

TEST(KilledSaves, AHiveSaveKilledAtAnyMomentLeavesEveryValueWhole) {
    FormHarness h;
    h.writeTintIni("[General]\r\nICQVer=2\r\n");
    fs::create_directories(h.home() / "Presets");
    writeFile(h.home() / "Presets" / "night.ini",
              presetText(0x000080, 0x102030, "Verdana", 12, "-1", "0"));
    writeFile(h.home() / "Presets" / "day.ini",
              presetText(0xE0FFFF, 0x400000, "Tahoma", 10, "0", "-1"));
    h.writeHive(bigHive());
    const std::string originalBytes = readFile(h.hive());
    ASSERT_GT(originalBytes.size(), 5u * 1024 * 1024);
    // Not a structured binding: the checks below capture them, which clang 14 can't build.
    const auto split = sections(originalBytes);
    const std::string_view preamble = split.first;
    const std::vector<Section>& original = split.second;

    std::vector<std::string> touched;
    for (const char* suffix : kStyleKeys)
        touched.push_back(escaped(ownerPath(kUin) + "\\" + suffix));
    const auto isTouched = [&](std::string_view key) {
        return std::find(touched.begin(), touched.end(), key) != touched.end();
    };

    const std::uint32_t seed = std::random_device()();
    SCOPED_TRACE("seed " + std::to_string(seed));
    SaveKiller killer(h.hive(), seed);
    const Process::Options options{{{"TINTORA_HOME", h.home().string()},
                                    {"WINEPREFIX", h.prefix().string()},
                                    {"DISPLAY", std::nullopt},
                                    {"WAYLAND_DISPLAY", std::nullopt},
                                    {"QT_QPA_PLATFORM", std::nullopt}},
                                   h.home() / "output.txt"};
    const auto save = [&](const char* preset) {
        return [&options, preset] {
            return std::make_unique<Process>(
                std::vector<std::string>{TINTORA_EXE, "/setpreset", std::string(":") + preset},
                options);
        };
    };

    int valuesChecked = 0;
    // The file as it is now, checked against the style before the save and the one it saves.
    const auto check = [&](const Style& before, const Style& after) {
        const std::string bytes = readFile(h.hive());
        EXPECT_TRUE(bytes.starts_with("WINE REGISTRY Version 2\n"));
        const WineHive hive = WineHive::parse(bytes);
        EXPECT_TRUE(hive.writable()) << hive.unwritableReason();
        const auto [nowPreamble, now] = sections(bytes);
        EXPECT_EQ(nowPreamble, preamble);
        EXPECT_EQ(now.size(), original.size());
        for (std::size_t i = 0; i < std::min(now.size(), original.size()); ++i) {
            EXPECT_EQ(now[i].key, original[i].key);
            if (!isTouched(original[i].key) && now[i].text != original[i].text)
                ADD_FAILURE() << "section " << original[i].key << " changed";
        }
        Style first = styleOf(hive, kStyleKeys[0]);
        for (const char* suffix : kStyleKeys) {
            const Style s = styleOf(hive, suffix);
            // Each value is its old or its new one, and the save is one write: all old or
            // all new.
            EXPECT_TRUE(s.back == before.back || s.back == after.back) << suffix;
            EXPECT_TRUE(s.pen == before.pen || s.pen == after.pen) << suffix;
            EXPECT_TRUE(s.height == before.height || s.height == after.height) << suffix;
            EXPECT_TRUE(s.effects == before.effects || s.effects == after.effects) << suffix;
            EXPECT_TRUE(s.font == before.font || s.font == after.font) << suffix;
            EXPECT_TRUE(s == before || s == after) << suffix;
            EXPECT_EQ(s, first) << suffix;
            valuesChecked += 5;
        }
        return first;
    };
    const auto current = [&] {
        return styleOf(WineHive::parse(readFile(h.hive())), kStyleKeys[0]);
    };

    // Two whole saves: what each preset saves, and how long a save's phases take here.
    const Style stored = current();
    ASSERT_EQ(killer.learn(save("night.ini")), 0) << readFile(h.home() / "output.txt");
    const Style night = check(stored, current());
    ASSERT_EQ(killer.learn(save("day.ini")), 0) << readFile(h.home() / "output.txt");
    const Style day = check(night, current());
    ASSERT_NE(night, day);

    constexpr int kRounds = kSanitized ? 3 : 10;
    // Saves killed, by the phase the kill landed in.
    std::array<int, 3> kills{};
    for (int round = 0; round < kRounds; ++round) {
        for (auto phase :
             {SaveKiller::Phase::Read, SaveKiller::Phase::Write, SaveKiller::Phase::Rename}) {
            const Style old = current();
            const bool toNight = old != night;
            int status = 0;
            const auto landed =
                killer.kill(save(toNight ? "night.ini" : "day.ini"), phase, &status);
            if (!landed) {
                EXPECT_EQ(status, 0) << readFile(h.home() / "output.txt");
            }
            const bool saved = check(old, toNight ? night : day) != old;
            if (landed) {
                ++kills[static_cast<int>(*landed)];
                // What the file and the folder show agrees with the save's events.
                if (*landed != SaveKiller::Phase::Rename) {
                    EXPECT_FALSE(saved)
                        << "the file was replaced before its temp file was complete";
                }
                if (*landed == SaveKiller::Phase::Write) {
                    EXPECT_GT(killer.tempFiles(), 0) << "a save killed mid-write left no temp file";
                }
            }
        }
        // A save that runs to its end removes what the killed ones left.
        const bool toNight = current() != night;
        const Style before = current();
        ASSERT_EQ(killer.learn(save(toNight ? "night.ini" : "day.ini")), 0)
            << readFile(h.home() / "output.txt");
        EXPECT_EQ(check(before, toNight ? night : day), toNight ? night : day);
        EXPECT_EQ(killer.tempFiles(), 0) << "after round " << round;
    }
    // Where a save ended before its kill, nothing was tested. How many kills land in each
    // phase is the machine's pace, but each must have had some.
    EXPECT_GT(kills[0], 0) << "no save was killed in its read";
    EXPECT_GT(kills[1], 0) << "no save was killed while it wrote its temp file";
    EXPECT_GT(kills[2], 0) << "no save was killed with its temp file complete";
    std::printf(
        "[ figures  ] saves killed in their read %d, while writing their temp file %d, with "
        "it complete %d; %d values checked, %zu untouched sections compared after each "
        "save\n",
        kills[0], kills[1], kills[2], valuesChecked, original.size() - touched.size());
}

}  // namespace
}  // namespace tintora::test
