// INI writes from real processes: concurrent writers lose nothing, and a writer that dies
// between the temp write and the rename leaves the old file as it was.
#include <gtest/gtest.h>

#include <string>

#include "core/settings/IniFile.h"
#include "core/settings/Misc.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

std::string tool() {
    return test::toolPath("ini_writer").string();
}

TEST(IniProcesses, TwoWritersAtOnceLoseNoValue) {
    test::TempDir dir;
    const auto file = dir / "tint.ini";
    // Hand-edited content that must survive every write unchanged.
    const std::string before = "; kept as it is\n[General]\n  Icon = 3  \n\n[Shared]\nold=1\n";
    test::writeFile(file, before);
    constexpr int kCount = 300;
    const std::string count = std::to_string(kCount);

    {
        test::Process a({tool(), "write", file.string(), "Shared", "a", count});
        test::Process b({tool(), "write", file.string(), "Shared", "b", count});
        test::Process watcher({tool(), "watch", file.string(), "Shared", "a-last", "2000"});
        EXPECT_EQ(a.wait(), 0);
        EXPECT_EQ(b.wait(), 0);
        EXPECT_EQ(watcher.wait(), 0) << "a reader saw a value go missing or go back";
    }

    const IniFile ini = IniFile::load(file);
    for (const std::string prefix : {"a", "b"}) {
        for (int i = 0; i < kCount; ++i) {
            const std::string key = prefix + std::to_string(i);
            EXPECT_EQ(ini.value("Shared", key), std::to_string(i)) << key;
        }
        EXPECT_EQ(ini.value("Shared", prefix + "-last"), std::to_string(kCount - 1));
    }
    const std::string after = test::readFile(file);
    EXPECT_TRUE(after.starts_with(before)) << "the lines before the new keys changed";
    EXPECT_EQ(ini.entries().size(), 2 + 1 + 2 * (kCount + 1));
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "tint.ini") << "a temp file was left behind";
}

struct CrashCase {
    const char* name;
    std::optional<std::string> before;  // nullopt: no file
};

TEST(IniProcesses, CrashBeforeRenameKeepsTheOldFile) {
    const CrashCase cases[] = {
        {"existing key", "[General]\r\nName=old\r\n"},
        {"new key in a hand-edited file", "\xEF\xBB\xBF; c\n[General]  \n  A = 1\n\n[Other]\rX"},
        {"new file", std::nullopt},
        {"empty file", ""},
    };
    for (const CrashCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "tint.ini";
        if (c.before)
            test::writeFile(file, *c.before);

        EXPECT_EQ(test::runProcess({tool(), "crash", file.string(), "General", "Name", "new"}), 42);

        // The lock may have created an empty file; that reads like no file at all.
        const std::string now =
            std::filesystem::exists(file) ? test::readFile(file) : std::string();
        EXPECT_EQ(now, c.before.value_or(""));
        EXPECT_EQ(ReadIni(file, "General", "Name", "default"),
                  c.before && c.before->find("Name=old") != std::string::npos ? "old" : "default");

        // The next write works as if nothing had happened.
        EXPECT_TRUE(WriteIni(file, "General", "Name", "new"));
        EXPECT_EQ(ReadIni(file, "General", "Name", "default"), "new");
        if (!c.before || c.before->empty()) {
            EXPECT_EQ(test::readFile(file), "[General]\r\nName=new\r\n");
        }
    }
}

}  // namespace
}  // namespace tintora
