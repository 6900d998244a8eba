// Reads share one parse per version of a file, and files that are not what an INI file
// should be still give clear results and lose nothing.
#include "core/settings/IniCache.h"

#include <gtest/gtest.h>

#include <random>

#include "core/platform/FileIdentity.h"
#include "core/settings/Misc.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

// Rewrites a file in place (same inode) and gives it back its old modification time.
void editInPlaceKeepingTime(const std::filesystem::path& file, const std::string& bytes) {
    const auto time = std::filesystem::last_write_time(file);
    test::writeFile(file, bytes);
    std::filesystem::last_write_time(file, time);
}

TEST(IniCache, ReadsReuseTheParseUntilTheFileChanges) {
    test::TempDir dir;
    const auto file = dir / "tint.ini";
    test::writeFile(file, "[General]\r\nA=1\r\nB=2\r\n");
    EXPECT_EQ(ReadIni(file, "General", "A", "none"), "1");
    const std::shared_ptr<const IniFile> first = IniCache::load(file);
    EXPECT_EQ(IniCache::load(file), first) << "a second read parsed the file again";

    // Size, time and inode as before: the parse of the first read is used, so the new
    // bytes are not seen. Nothing the program does changes a file that way. (Where the
    // old time can't be set again to the last digit, the identity changes after all.)
    const std::optional<FileIdentity> identity = fileIdentity(file);
    editInPlaceKeepingTime(file, "[General]\r\nA=7\r\nB=8\r\n");
    if (fileIdentity(file) == identity) {
        EXPECT_EQ(ReadIni(file, "General", "A", "none"), "1");
        EXPECT_EQ(ReadIni(file, "General", "B", "none"), "2");
    }

    // Any change of identity is seen: another time, another size, a replace (new inode).
    std::filesystem::last_write_time(
        file, std::filesystem::last_write_time(file) + std::chrono::seconds(5));
    EXPECT_EQ(ReadIni(file, "General", "A", "none"), "7");
    editInPlaceKeepingTime(file, "[General]\r\nA=10\r\nB=8\r\n");
    EXPECT_EQ(ReadIni(file, "General", "A", "none"), "10");
    ASSERT_TRUE(WriteIni(file, "General", "B", "9"));
    EXPECT_EQ(ReadIni(file, "General", "B", "none"), "9");
    std::filesystem::remove(file);
    EXPECT_EQ(ReadIni(file, "General", "B", "none"), "none");

    // Shared parses stay as they were for whoever holds them.
    test::writeFile(file, "[General]\r\nA=1\r\n");
    const std::shared_ptr<const IniFile> held = IniCache::load(file);
    ASSERT_TRUE(WriteIni(file, "General", "A", "2"));
    EXPECT_EQ(held->value("General", "A"), "1");
    EXPECT_EQ(IniCache::load(file)->value("General", "A"), "2");
}

std::string garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random());
    return bytes;
}

struct BadFileCase {
    const char* name;
    std::string before;
};

// Whatever the file holds, a read gives a value or the default, and a write adds or
// changes its own line and nothing else.
TEST(IniCache, BinaryGarbageAndHugeLinesLoseNothing) {
    const std::string huge(10 * 1024 * 1024, 'x');
    const BadFileCase cases[] = {
        {"binary garbage", "\x01\x02" + garbage(65536, 1)},
        {"binary garbage in a UTF-16LE file", "\xFF\xFE" + garbage(65536, 2)},
        {"a 10 MB value", "[Tintora]\r\nBig=" + huge + "\r\nKey=old\r\n"},
        {"a 10 MB line of no key", "[Tintora]\r\n" + huge + "\r\nKey=old\r\n"},
        {"5 MB of bare CRs", "[Tintora]" + std::string(5 * 1024 * 1024, '\r') + "Key=old\r"},
    };
    for (const BadFileCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto file = dir / "tint.ini";
        test::writeFile(file, c.before);
        const std::string old = ReadIni(file, "Tintora", "Key", "none");
        EXPECT_TRUE(old == "old" || old == "none") << old;
        if (c.before.find("Big=") != std::string::npos) {
            EXPECT_EQ(ReadIni(file, "Tintora", "Big", "none"), huge.substr(0, 255));
        }

        ASSERT_TRUE(WriteIni(file, "Tintora", "Key", "new"));
        EXPECT_EQ(ReadIni(file, "Tintora", "Key", "none"), "new");
        const std::string after = test::readFile(file);
        if (old == "old") {
            const std::size_t at = c.before.rfind("old");
            EXPECT_EQ(after, c.before.substr(0, at) + "new" + c.before.substr(at + 3));
        } else if (c.before.starts_with("\xFF\xFE")) {
            // UTF-16LE: the text before the added lines is kept unit for unit.
            const std::size_t even = (c.before.size() - 2) & ~std::size_t{1};
            EXPECT_EQ(after.substr(0, 2 + even), c.before.substr(0, 2 + even));
        } else {
            EXPECT_TRUE(after.starts_with(c.before)) << "the garbage was changed";
        }
    }
}

}  // namespace
}  // namespace tintora
