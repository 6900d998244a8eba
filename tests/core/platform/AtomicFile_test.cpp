// The safe replace leaves no temp file behind: its own on every way out, and those of
// writers that were killed once the next write of the same file has run.
#include "core/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

#include "core/platform/ProcessId.h"
#include "core/registry/WineHiveStore.h"
#include "core/settings/IniFile.h"
#include "core/settings/Misc.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

int tempFileCount(const std::filesystem::path& folder) {
    int count = 0;
    for (const std::string& name : test::folderContents(folder))
        count += name.ends_with(".tmp");
    return count;
}

TEST(AtomicFile, AFailedReplaceRemovesItsTempFile) {
    {
        SCOPED_TRACE("the rename is refused: the file is a folder");
        test::TempDir dir;
        std::filesystem::create_directory(dir / "tint.ini");
        test::writeFile(dir / "tint.ini" / "inside", "x");
        const auto replaced = replaceFileContents(dir / "tint.ini", "new");
        EXPECT_EQ(replaced.result().kind, FileResult::Kind::Io);
        EXPECT_NE(replaced.result().why, "");
        EXPECT_EQ(test::folderContents(dir.path()), std::vector<std::string>{"tint.ini"});
    }
    {
        SCOPED_TRACE("an exception between the temp write and the rename");
        test::TempDir dir;
        test::writeFile(dir / "tint.ini", "old");
        setBeforeReplaceHook([](const std::filesystem::path&) { throw std::runtime_error("x"); });
        EXPECT_THROW(replaceFileContents(dir / "tint.ini", "new"), std::runtime_error);
        setBeforeReplaceHook(nullptr);
        EXPECT_EQ(test::folderContents(dir.path()), std::vector<std::string>{"tint.ini"});
        EXPECT_EQ(test::readFile(dir / "tint.ini"), "old");
    }
}

struct KilledWriter {
    const char* file;
    std::vector<std::string> crash;  // tool and arguments after the file
    std::function<bool(const std::filesystem::path&)> nextWrite;
};

TEST(AtomicFile, TheNextWriteRemovesTheTempFilesOfWritersThatAreGone) {
    const std::string key = "Software\\Tintora";
    const KilledWriter writers[] = {
        {"tint.ini",
         {"ini_writer", "crash", "@", "General", "Name", "lost"},
         [](const std::filesystem::path& f) {
             return bool(WriteIni(f, "General", "Name", "next"));
         }},
        {"user.reg",
         {"hive_writer", "crash", "@", key, "Name", "1"},
         [&](const std::filesystem::path& f) {
             return bool(WineHiveStore(f).setValue(key, "Name", test::dword(2)));
         }},
    };
    for (const KilledWriter& w : writers) {
        SCOPED_TRACE(w.file);
        test::TempDir dir;
        const auto file = dir / w.file;
        // Each writer ends between its temp write and its rename, as a kill there would.
        for (int i = 0; i < 3; ++i) {
            std::vector<std::string> argv = {test::toolPath(w.crash[0]).string()};
            for (std::size_t a = 1; a < w.crash.size(); ++a)
                argv.push_back(w.crash[a] == "@" ? file.string() : w.crash[a]);
            EXPECT_EQ(test::runProcess(argv), 42);
        }
        EXPECT_EQ(tempFileCount(dir.path()), 1) << "each writer removes the one before";

        // Temp files of processes that still run are not touched: a writer that holds
        // one may be about to rename it.
        test::Process alive(
            {test::toolPath("file_lock_tool").string(), "hold", (dir / "other").string()});
        // Its files are all there once it holds the lock.
        ASSERT_TRUE(test::eventually([&] { return std::filesystem::exists(dir / "other.held"); }));
        const std::string liveName =
            "." + std::string(w.file) + "." + std::to_string(alive.id()) + ".1a2b.tmp";
        const std::string ownName =
            "." + std::string(w.file) + "." + std::to_string(currentProcessId()) + ".3c4d.tmp";
        const std::string otherFile = ".other.ini.999999999.5e6f.tmp";
        for (const std::string& name : {liveName, ownName, otherFile})
            test::writeFile(dir / name, "partial");

        ASSERT_TRUE(w.nextWrite(file));
        std::vector<std::string> expected = {liveName, ownName, otherFile, w.file};
        for (const std::string& name : test::folderContents(dir.path())) {
            if (name.starts_with("other"))
                expected.push_back(name);  // the lock tool's own files
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(test::folderContents(dir.path()), expected);

        test::writeFile(dir / "other.release", "");
        EXPECT_EQ(alive.wait(), 0);
    }
}

// Writers killed from outside at moments nobody chose: each round starts writers that
// would go on for long, does writes of its own meanwhile, then kills them all.
TEST(AtomicFile, WritersKilledAtAnyMomentLoseNothingAndLeaveNoTempFile) {
    test::TempDir dir;
    const auto file = dir / "tint.ini";
    // A file of some size, so that a kill often lands while a temp file exists.
    std::string before = "[Kept]\r\n";
    for (int i = 0; i < 2000; ++i)
        before += "Line" + std::to_string(i) + "=" + std::string(40, 'x') + "\r\n";
    test::writeFile(file, before);

    constexpr int kRounds = 4;
    constexpr int kWriters = 3;
    int kills = 0;
    int tempFilesLeft = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::unique_ptr<test::Process>> writers;
        for (int w = 0; w < kWriters; ++w) {
            const std::string prefix = "r" + std::to_string(round) + "w" + std::to_string(w) + "_";
            writers.push_back(std::make_unique<test::Process>(
                std::vector<std::string>{test::toolPath("ini_writer").string(), "write",
                                         file.string(), "Killed", prefix, "100000"}));
        }
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(WriteIni(file, "Test", "Round", round * 10 + i));
        for (auto& writer : writers) {
            writer->kill();
            EXPECT_NE(writer->wait(), 0) << "a writer ended before it was killed";
            ++kills;
        }
        tempFilesLeft += tempFileCount(dir.path());

        ASSERT_TRUE(WriteIni(file, "Test", "After", round));
        EXPECT_EQ(tempFileCount(dir.path()), 0) << "round " << round;

        // Each writer's values are whole: every key up to its last one holds its number.
        const IniFile ini = IniFile::load(file);
        EXPECT_EQ(ini.value("Test", "Round"), std::to_string(round * 10 + 4));
        for (int w = 0; w < kWriters; ++w) {
            const std::string prefix = "r" + std::to_string(round) + "w" + std::to_string(w) + "_";
            const int last = std::stoi(ini.value("Killed", prefix + "-last").value_or("-1"));
            for (int i = 0; i <= last; ++i)
                EXPECT_EQ(ini.value("Killed", prefix + std::to_string(i)), std::to_string(i));
        }
    }
    const std::string after = test::readFile(file);
    EXPECT_TRUE(after.starts_with(before)) << "the lines before the new ones changed";
    RecordProperty("kills", kills);
    RecordProperty("temp_files_left_by_kills", tempFilesLeft);
}

}  // namespace
}  // namespace tintora
