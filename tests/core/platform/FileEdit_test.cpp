// The lock-read-change-replace that the INI engine and the hive store share: taking the lock
// creates a missing file, and an edit that writes nothing leaves the folder as it found it.
#include "core/platform/FileEdit.h"

#include <gtest/gtest.h>

#include "core/platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using namespace std::chrono_literals;

TEST(FileEdit, AnEditThatWritesNothingLeavesTheFolderAsItWas) {
    enum class End { NothingChanged, RenameFails, Replaced };
    const struct {
        const char* what;
        std::optional<std::string> before;  // none: no file
        End end;
        std::optional<std::string> after;
    } cases[] = {
        {"no file, nothing changed", std::nullopt, End::NothingChanged, std::nullopt},
        {"no file, the rename fails", std::nullopt, End::RenameFails, std::nullopt},
        {"no file, replaced", std::nullopt, End::Replaced, "new"},
        {"empty file, nothing changed", "", End::NothingChanged, ""},
        {"empty file, the rename fails", "", End::RenameFails, ""},
        {"empty file, replaced", "", End::Replaced, "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const auto file = dir / "tint.ini";
        if (c.before)
            test::writeFile(file, *c.before);
        {
            FileOutcome<FileEdit> edit = FileEdit::begin(file, 10s);
            ASSERT_TRUE(edit) << edit.result().why;
            EXPECT_TRUE(std::filesystem::exists(file)) << "the lock makes the file";
            if (c.end == End::RenameFails) {
                // The temp file is gone when the rename comes, which then has nothing to move.
                setBeforeReplaceHook(
                    [](const std::filesystem::path& temp) { std::filesystem::remove(temp); });
                const FileOutcome<FileIdentity> written = edit->replace({"new"});
                setBeforeReplaceHook(nullptr);
                EXPECT_EQ(written.result().kind, FileResult::Kind::Io);
                EXPECT_NE(written.result().why, "");
            } else if (c.end == End::Replaced) {
                const FileOutcome<FileIdentity> written = edit->replace({"new"});
                ASSERT_TRUE(written) << written.result().why;
                EXPECT_EQ(fileIdentity(file), *written);
            }
        }
        EXPECT_EQ(test::folderContents(dir.path()),
                  c.after ? std::vector<std::string>{"tint.ini"} : std::vector<std::string>{})
            << "no temp file, and a file only where one is meant to be";
        if (c.after) {
            EXPECT_EQ(test::readFile(file), *c.after);
        }
    }
}

}  // namespace
}  // namespace tintora
