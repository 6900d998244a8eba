// The store of a running Wine against a stand-in `wine`: what it reads and writes through
// Wine, and that every call is bounded and every failure of Wine is told, never an empty
// registry. The real Wine is in WineInterop_test.cpp.
#include "core/registry/posix/RunningWineStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/icq/Registry.h"
#include "core/platform/Utf16.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"
#include "support/posix/StandInWine.h"

namespace tintora {
namespace {

using test::dword;
using test::StandInWine;
using Behaviour = StandInWine::Behaviour;

// The ICQ owners key, inside the "Software\\Mirabilis" subtree that every store in these tests is
// made for.
const std::string kOwners = "Software\\Mirabilis\\ICQ\\Owners";
// The failure messages in these tests read "within 1 s" because of this value.
constexpr auto kTimeout = std::chrono::milliseconds(1000);

// Builds a REG_SZ value from UTF-8 text by way of UTF-16, so literals with accents can be written
// plainly.
RegValue sz(const std::string& utf8) {
    return test::sz(utf8ToUtf16(utf8));
}

const std::vector<RegeditKey>& icqKeys() {
    static const std::vector<RegeditKey> keys = {
        {u"Software\\Mirabilis", {}},
        {u"Software\\Mirabilis\\ICQ\\Owners", {{u"LastOwner", dword(222)}}},
        {u"Software\\Mirabilis\\ICQ\\Owners\\111", {{u"Name", sz("First")}}},
        {u"Software\\Mirabilis\\ICQ\\Owners\\222", {{u"Name", sz("Zo\u00eb")}}},
    };
    return keys;
}

class RunningWineStoreTest : public ::testing::Test {
  protected:
    RunningWineStoreTest() {
        StandInWine::addDrives(prefix_.path());
        wine_.setExport(icqKeys());
    }
    RunningWineStore store(std::chrono::milliseconds timeout = kTimeout) {
        return RunningWineStore(prefix_.path(), "Software\\Mirabilis", wine_.calls(timeout));
    }
    test::TempDir prefix_;
    StandInWine wine_;
};

TEST_F(RunningWineStoreTest, ReadsIcqsKeysFromWinesExportOnceForABurst) {
    RunningWineStore s = store();
    // Four reads follow, yet the log must show a single export. "name" finds "Name", and a key
    // outside the subtree reads as absent without a call to Wine.
    EXPECT_EQ(s.subKeys(kOwners), (std::vector<std::string>{"111", "222"}));
    EXPECT_EQ(s.queryValue(kOwners + "\\222", "name"), sz("Zo\u00eb"));
    EXPECT_EQ(s.queryValue(kOwners, "LastOwner"), dword(222));
    EXPECT_EQ(s.queryValue(kOwners, "Missing"), std::nullopt);
    EXPECT_TRUE(s.lastReadResult().ok()) << s.lastReadResult().message;
    EXPECT_EQ(s.queryValue("Software\\Other", "x"), std::nullopt) << "outside the subtree";
    const auto log = wine_.log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].starts_with("reg export HKEY_CURRENT_USER\\Software\\Mirabilis C:\\"))
        << log[0];
}

// An export with no keys is a normal answer. The owners key is then absent, but the read still
// counts as a success.
TEST_F(RunningWineStoreTest, ASubtreeWineDoesNotHaveReadsAsEmptyWithoutFailure) {
    wine_.setExport({});
    RunningWineStore s = store();
    EXPECT_EQ(s.subKeys(kOwners), std::nullopt);
    EXPECT_TRUE(s.lastReadResult().ok()) << s.lastReadResult().message;
}

// Each way Wine can fail must appear in the read result, together with the prefix path. The reads
// then return nothing instead of an empty registry.
TEST_F(RunningWineStoreTest, AWineThatCannotAnswerIsAFailureWithItsReasonNeverAnEmptyRead) {
    const struct {
        Behaviour behaviour;
        const char* reason;
    } cases[] = {
        {Behaviour::Missing, "wine was not found on the search path"},
        {Behaviour::Hangs, "Wine did not answer within 1 s"},
        {Behaviour::Fails, "(exit code 1: wine: could not load kernel32.dll, status c0000135)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        wine_.setBehaviour(c.behaviour);
        RunningWineStore s = store();
        EXPECT_EQ(s.subKeys(kOwners), std::nullopt);
        const StoreResult failure = s.lastReadResult();
        EXPECT_EQ(failure.code, StoreError::WineFailed);
        EXPECT_NE(failure.message.find(c.reason), std::string::npos) << failure.message;
        EXPECT_NE(failure.message.find(prefix_.path().string()), std::string::npos);
        // The reads that follow in the same burst take the same answer, and no more time.
        const std::size_t callsAfterFirst = wine_.log().size();
        // The Registry routines read through the same store. They get their default (-1) and the
        // same failure, and they cause no new call to Wine.
        Registry registry(s);
        EXPECT_EQ(registry.GetDWORDValue(RootKey::CurrentUser, kOwners, "LastOwner", -1), -1);
        EXPECT_EQ(s.lastReadResult().message, failure.message);
        EXPECT_EQ(wine_.log().size(), callsAfterFirst);
    }
}

// The calls carry a 1000 ms timeout but ask for 500 ms afterwards. The first hang is reported
// "within 1 s". Once Wine has answered, the next hang is reported "within 0.5 s".
TEST_F(RunningWineStoreTest, WineGetsTheFirstTimeoutUntilItHasAnswered) {
    WineCalls calls = wine_.calls(std::chrono::milliseconds(1000));
    calls.timeout = std::chrono::milliseconds(500);
    RunningWineStore s(prefix_.path(), "Software\\Mirabilis", calls, std::chrono::milliseconds(0));

    wine_.setBehaviour(Behaviour::Hangs);
    s.queryValue(kOwners, "LastOwner");
    EXPECT_NE(s.lastReadResult().message.find("within 1 s"), std::string::npos);
    wine_.setBehaviour(Behaviour::Answers);
    EXPECT_EQ(s.queryValue(kOwners, "LastOwner"), dword(222));
    wine_.setBehaviour(Behaviour::Hangs);
    s.queryValue(kOwners, "LastOwner");
    EXPECT_NE(s.lastReadResult().message.find("within 0.5 s"), std::string::npos)
        << s.lastReadResult().message;
}

// A batch of two writes must become one "regedit /S" import of a tintora-named .reg file in the
// prefix's Windows temp folder. One "reg export" then checks the result. The import holds only the
// changed keys, and the file is gone afterwards.
TEST_F(RunningWineStoreTest, ASaveIsOneImportOfAFreshPrivateFileThenReadBack) {
    RunningWineStore s = store();
    // The stand-in takes the import without applying it; its export then has it already.
    std::vector<RegeditKey> after = icqKeys();
    after[1].values = {{u"LastOwner", dword(111)}};
    after.push_back(
        {u"Software\\Mirabilis\\ICQ\\Owners\\111\\ICQ Chat", {{u"Pen Color", dword(5)}}});
    wine_.setExport(after);
    {
        RegistryBatch batch(s);
        s.setValue(kOwners, "LastOwner", dword(111));
        s.setValue(kOwners + "\\111\\ICQ Chat", "Pen Color", dword(5));
        ASSERT_TRUE(batch.commit().ok()) << s.lastResult().message;
    }
    const auto log = wine_.log();
    ASSERT_EQ(log.size(), 2u);
    ASSERT_TRUE(log[0].starts_with("regedit /S C:\\windows\\temp\\tintora-")) << log[0];
    EXPECT_TRUE(log[0].ends_with(".reg"));
    EXPECT_TRUE(log[1].starts_with("reg export ")) << "read back";
    EXPECT_EQ(
        parseRegeditFile(wine_.lastImport()),
        (std::vector<RegeditKey>{
            {u"Software\\Mirabilis\\ICQ\\Owners", {{u"LastOwner", dword(111)}}},
            {u"Software\\Mirabilis\\ICQ\\Owners\\111\\ICQ Chat", {{u"Pen Color", dword(5)}}}}));
    // Nothing of ours stays in the prefix's temp folder.
    EXPECT_TRUE(std::filesystem::is_empty(prefix_ / "drive_c" / "windows" / "temp"));
}

// Every failed save is WineFailed, and the message tells the cases apart. With no Wine, nothing
// was saved. A hang or a failing exit leaves the save possibly incomplete. An import that is
// accepted but does not show in the export names the value Wine did not take.
TEST_F(RunningWineStoreTest, ASaveWineDidNotCarryOutIsAFailureWithItsReason) {
    const struct {
        Behaviour behaviour;
        const char* reason;
    } cases[] = {
        {Behaviour::Missing, "Nothing was saved: "},
        {Behaviour::Hangs, "The save may be incomplete: "},
        {Behaviour::Fails, "The save may be incomplete: "},
        // Wine takes the import, but the export shows the old value.
        {Behaviour::Answers, "Wine did not take the new \"LastOwner\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        wine_.setBehaviour(c.behaviour);
        RunningWineStore s = store();
        const StoreResult result = s.setValue(kOwners, "LastOwner", dword(111));
        EXPECT_EQ(result.code, StoreError::WineFailed);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_EQ(s.lastResult().message, result.message);
    }
}

// These writes are refused before Wine is called, as the empty log shows. A key outside the
// subtree gives WineRunning. A leading backslash, a 257-character key name or a 16384-character
// value name gives BadPath.
TEST_F(RunningWineStoreTest, WritesOutsideTheSubtreeAndToBadPathsAreRefusedAtOnce) {
    RunningWineStore s = store();
    EXPECT_EQ(s.setValue("Software\\Other", "x", dword(1)).code, StoreError::WineRunning);
    EXPECT_EQ(s.setValue("\\Software\\Mirabilis", "x", dword(1)).code, StoreError::BadPath);
    // Names longer than Wine keeps.
    EXPECT_EQ(s.setValue(kOwners + "\\" + std::string(257, 'k'), "x", dword(1)).code,
              StoreError::BadPath);
    EXPECT_EQ(s.setValue(kOwners, std::string(16384, 'x'), dword(1)).code, StoreError::BadPath);
    EXPECT_TRUE(wine_.log().empty());
}

// With no drive_c\windows, the store uses the system temp folder and names it through the Z:
// drive.
TEST_F(RunningWineStoreTest, WithoutAPrefixTempFolderTheSystemsIsNamedThroughItsDrive) {
    std::filesystem::remove_all(prefix_ / "drive_c" / "windows");
    RunningWineStore s = store();
    EXPECT_EQ(s.queryValue(kOwners, "LastOwner"), dword(222));
    const auto log = wine_.log();
    ASSERT_EQ(log.size(), 1u);
    const std::string systemTemp = std::filesystem::temp_directory_path().string();
    // For example, /tmp becomes Z:\tmp.
    std::string asWindows = "Z:" + systemTemp;
    std::replace(asWindows.begin(), asWindows.end(), '/', '\\');
    EXPECT_NE(log[0].find(" " + asWindows + "\\tintora-"), std::string::npos) << log[0];

    // A prefix with no drive that reaches a temp folder: said so, nothing run.
    std::filesystem::remove(prefix_ / "dosdevices" / "z:");
    RunningWineStore noDrive = store();
    noDrive.queryValue(kOwners, "LastOwner");
    EXPECT_NE(noDrive.lastReadResult().message.find("no drive of the prefix leads to"),
              std::string::npos)
        << noDrive.lastReadResult().message;
    // The log still has only the first call, so without the z: link nothing was run.
    EXPECT_EQ(wine_.log().size(), 1u);
}

}  // namespace
}  // namespace tintora
