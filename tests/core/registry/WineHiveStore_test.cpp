/*
 * Tests WineHiveStore, which reads and writes one Wine user.reg file through backslash-separated
 * key paths. Reads go through queryValue and subKeys and report through lastReadResult. Writes go
 * through setValue, and beginBatch/commitBatch or RegistryBatch group them into one file
 * replacement. The tests check several cases: the first write creates Wine's header, a file Wine
 * would refuse is never written, an unchanged value leaves the file alone, and other writers'
 * changes are reread. The file must also stay whole through a crash, two processes writing at once
 * and a held lock. A fixed clock makes written timestamps exact, and ReplaceCounter counts
 * replacements through the before-replace hook.
 */
#include "core/registry/WineHiveStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/platform/AtomicFile.h"
#include "core/platform/FileIdentity.h"
#include "core/platform/FileLock.h"
#include "core/platform/Utf16.h"
#include "core/registry/WineHive.h"
#include "support/RegValues.h"
#include "support/TestSupport.h"

namespace tintora {
namespace {

using test::dataPath;
using test::dword;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The same instant as in the section tests, so written key lines end with the same seconds and
// #time line.
constexpr std::uint64_t kNow = 116444736000000000ULL + 1797120000ULL * 10000000ULL;
// Separators are single backslashes in the store's API; the file text doubles them.
const std::string kOwners = "Software\\Mirabilis\\ICQ\\Owners";

// Every write stamps rewritten key lines with the same time, so the expected file text can be
// compared exactly.
WineHiveStore::Clock fixedClock() {
    return [] { return kNow; };
}

// Counts the files a test's writes replace.
class ReplaceCounter {
  public:
    // The hook lambda captures this, so the destructor resets it to an empty function; otherwise a
    // later replacement would call into a destroyed counter.
    ReplaceCounter() {
        setBeforeReplaceHook([this](const std::filesystem::path&) { ++count; });
    }
    ~ReplaceCounter() { setBeforeReplaceHook({}); }
    int count = 0;
};

TEST(WineHiveStore, NoFileReadsEmptyAndTheFirstWriteCreatesWinesHeader) {
    // A missing file and an empty file must behave alike: nothing to read, no failure, and a full
    // header on the first write.
    for (bool emptyFile : {false, true}) {
        TempDir dir;
        if (emptyFile)
            writeFile(dir / "user.reg", "");
        WineHiveStore store(dir / "user.reg", fixedClock());
        EXPECT_EQ(store.queryValue(kOwners, "LastOwner"), std::nullopt);
        // A missing key gives nullopt, but the root always exists, so its list is empty rather
        // than missing.
        EXPECT_EQ(store.subKeys(kOwners), std::nullopt);
        EXPECT_EQ(store.subKeys(""), std::vector<std::string>{});
        EXPECT_TRUE(store.lastReadResult().ok()) << "no file is no failure";

        // The bytes are the UTF-16 code unit for 'A' followed by a two-byte terminator; the file
        // shows it as "Name"="A".
        ASSERT_TRUE(store.setValue(kOwners + "\\12345", "Name", {regtype::Sz, {'A', 0, 0, 0}}));
        ASSERT_TRUE(store.setValue(kOwners, "LastOwner", dword(12345)));
        // No "#arch" line: a wrong one would make Wine refuse the file, a missing one not.
        EXPECT_EQ(readFile(dir / "user.reg"),
                  "WINE REGISTRY Version 2\n"
                  ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
                  "\n[Software\\\\Mirabilis\\\\ICQ\\\\Owners] 1797120000\n#time=1dd8a94e56e8000\n"
                  "\"LastOwner\"=dword:00003039\n"
                  "\n[Software\\\\Mirabilis\\\\ICQ\\\\Owners\\\\12345] 1797120000\n"
                  "#time=1dd8a94e56e8000\n\"Name\"=\"A\"\n");
        // A lower-case path finds the key, and the stored spelling "ICQ" is returned.
        EXPECT_EQ(store.subKeys("software\\mirabilis"), std::vector<std::string>{"ICQ"});
    }
}

TEST(WineHiveStore, AMissingFolderIsReportedAndNothingIsCreated) {
    TempDir dir;
    WineHiveStore store(dir / "no-prefix" / "user.reg");
    EXPECT_EQ(store.queryValue(kOwners, "LastOwner"), std::nullopt);
    // The store must fail rather than create the missing folder, and the message names the folder.
    const StoreResult r = store.setValue(kOwners, "LastOwner", dword(1));
    EXPECT_EQ(r.code, StoreError::Io);
    EXPECT_NE(r.message.find("no-prefix"), std::string::npos) << r.message;
    EXPECT_EQ(store.lastResult().code, StoreError::Io);
    EXPECT_FALSE(std::filesystem::exists(dir / "no-prefix"));
}

TEST(WineHiveStore, AFileWineWouldRefuseIsNeverWritten) {
    const std::string body =
        "\n[Software\\\\Mirabilis\\\\ICQ\\\\Owners] 1\n\"LastOwner\"=dword:7\n";
    // Each header differs from Wine's exact first line by a version, a trailing space, a
    // byte-order mark or a leading blank line. Each why is a substring the message must contain.
    const struct {
        std::string header, why;
    } cases[] = {
        {"WINE REGISTRY Version 1\n", "\"WINE REGISTRY Version 1\""},
        {"WINE REGISTRY Version 2 \n", "\"WINE REGISTRY Version 2 \""},
        {"\xEF\xBB\xBFWINE REGISTRY Version 2\n", "byte-order mark"},
        {"\nWINE REGISTRY Version 2\n", "empty"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string original = c.header + body;
        writeFile(dir / "user.reg", original);
        // Compared after every attempt, so that even a replacement with identical bytes would be
        // caught.
        const auto before = fileIdentity(dir / "user.reg");
        WineHiveStore store(dir / "user.reg");
        // Reading stays tolerant, but says that Wine would not load the file.
        EXPECT_EQ(store.queryValue(kOwners, "LastOwner"), dword(7)) << c.why;
        const StoreResult read = store.lastReadResult();
        EXPECT_EQ(read.code, StoreError::Unparseable);
        EXPECT_NE(read.message.find((dir / "user.reg").string() + " is not a Wine registry file"),
                  std::string::npos)
            << read.message;
        EXPECT_NE(read.message.find(c.why), std::string::npos) << read.message;

        StoreResult r = store.setValue(kOwners, "LastOwner", dword(8));
        EXPECT_EQ(r.code, StoreError::Unparseable) << c.why;
        EXPECT_NE(r.message.find(c.why), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("user.reg"), std::string::npos) << r.message;

        // A batch refuses too: both setValue and commitBatch report Unparseable instead of holding
        // the write.
        store.beginBatch();
        EXPECT_EQ(store.setValue(kOwners, "LastOwner", dword(9)).code, StoreError::Unparseable);
        EXPECT_EQ(store.commitBatch().code, StoreError::Unparseable);

        EXPECT_EQ(readFile(dir / "user.reg"), original) << c.why;
        EXPECT_EQ(fileIdentity(dir / "user.reg"), before) << c.why;
    }
}

TEST(WineHiveStore, AFolderInPlaceOfTheFileIsAReadFailureUntilItIsGone) {
    TempDir dir;
    std::filesystem::create_directory(dir / "user.reg");
    WineHiveStore store(dir / "user.reg");
    EXPECT_EQ(store.subKeys(kOwners), std::nullopt);
    const StoreResult read = store.lastReadResult();
    EXPECT_EQ(read.code, StoreError::Io);
    // The exact message includes the full path.
    EXPECT_EQ(read.message, (dir / "user.reg").string() + " is a folder, not a registry file.");
    EXPECT_NE(store.setValue(kOwners, "LastOwner", dword(1)).code, StoreError::None);

    // The store rereads on its next call, so the error from the folder does not stick once a valid
    // file is in place.
    std::filesystem::remove(dir / "user.reg");
    writeFile(dir / "user.reg", readFile(dataPath("wine/owners-icq2000.reg")));
    EXPECT_NE(store.subKeys(kOwners), std::nullopt);
    EXPECT_TRUE(store.lastReadResult().ok()) << store.lastReadResult().message;
}

// Every value a reader finds in a file, one line each ("key name type bytes"), sorted.
std::vector<std::string> everyValue(const std::string& bytes) {
    const WineHive hive = WineHive::parse(bytes);
    std::vector<std::string> lines;
    std::vector<std::pair<const WineKey*, std::string>> stack{{&hive.root(), ""}};
    while (!stack.empty()) {
        const auto [key, path] = stack.back();
        stack.pop_back();
        for (const WineValue& v : key->values()) {
            std::string line =
                path + " " + utf16ToUtf8(v.name) + " " + std::to_string(v.value.type);
            for (std::uint8_t b : v.value.data)
                line += " " + std::to_string(b);
            lines.push_back(line);
        }
        for (const WineKey* sub : key->subkeys())
            stack.emplace_back(sub, path + "\\" + utf16ToUtf8(sub->name()));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// A file cut short anywhere (a crash of another program, a full disk): what it still holds
// reads, and a write keeps every value of it. Cut inside the header line, it is no Wine file.
TEST(WineHiveStore, AFileCutShortKeepsWhatItHoldsThroughAWrite) {
    const std::string whole = readFile(dataPath("wine/value-types.reg"));
    // Cut points: byte 10 inside the header line; just after the first continuation backslash and
    // just after its newline; six bytes into a key line past the middle (two for "\n[" and four
    // into the name); one byte short of the whole file; and the seven eighths.
    const std::size_t continued = whole.find("\\\n");
    const std::size_t keyLine = whole.find("\n[", whole.size() / 2) + 6;
    std::vector<std::size_t> cuts = {10, continued + 1, continued + 2, keyLine, whole.size() - 1};
    for (std::size_t i = 1; i < 8; ++i)
        cuts.push_back(whole.size() * i / 8);
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        TempDir dir;
        const std::string text = whole.substr(0, cut);
        writeFile(dir / "user.reg", text);
        WineHiveStore store(dir / "user.reg", fixedClock());
        // Forces a read so that lastReadResult reflects the cut file before the write.
        store.subKeys("");
        const StoreResult written = store.setValue("Software\\Tintora", "Cut", dword(7));
        // Cut within the header line, the file is not Wine's: the write is refused and the bytes
        // stay as they were.
        if (cut < std::string_view(WineHive::kHeader).size()) {
            EXPECT_EQ(store.lastReadResult().code, StoreError::Unparseable);
            EXPECT_NE(store.lastReadResult().message.find("is not a Wine registry file"),
                      std::string::npos);
            EXPECT_EQ(written.code, StoreError::Unparseable);
            EXPECT_EQ(readFile(dir / "user.reg"), text);
            continue;
        }
        EXPECT_TRUE(store.lastReadResult().ok()) << store.lastReadResult().message;
        ASSERT_TRUE(written) << written.message;
        // Whatever a reader finds in the cut text must survive the write, including data cut
        // mid-continuation, plus the one new value. dword(7) lists as type 4 with bytes 7 0 0 0.
        std::vector<std::string> want = everyValue(text);
        want.push_back("\\Software\\Tintora Cut 4 7 0 0 0");
        std::sort(want.begin(), want.end());
        EXPECT_EQ(everyValue(readFile(dir / "user.reg")), want);
    }
}

TEST(WineHiveStore, IdenticalDataLeavesTheFileAlone) {
    TempDir dir;
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    writeFile(dir / "user.reg", original);
    WineHiveStore store(dir / "user.reg");
    ReplaceCounter replaced;
    // LastOwner already holds 67890, so this call, with the key and name spelled in other cases,
    // changes nothing and must not replace the file.
    EXPECT_TRUE(store.setValue("SOFTWARE\\mirabilis\\icq\\owners", "lastowner", dword(67890)));
    {
        RegistryBatch batch(store);
        // Font Effects already holds 12 there, so the batch commits without a replacement.
        store.setValue(kOwners + "\\12345\\ICQ Chat", "Font Effects", dword(12));
        EXPECT_TRUE(batch.commit());
    }
    EXPECT_EQ(replaced.count, 0);
    EXPECT_EQ(readFile(dir / "user.reg"), original);
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// A name longer than Wine keeps would be written and then dropped by Wine's loader: the
// write is refused at once, with the reason, and the file stays as it was.
TEST(WineHiveStore, NamesWineWouldDropAreRefusedWithTheReason) {
    TempDir dir;
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    writeFile(dir / "user.reg", original);
    WineHiveStore store(dir / "user.reg", fixedClock());
    ReplaceCounter replaced;
    // 257 units, one past the key-name limit the messages cite.
    const std::string longKey(257, 'k');
    const struct {
        std::string key, name, reason;
    } cases[] = {
        {kOwners + "\\" + longKey, "Name",
         "257 characters long; Wine keeps key names of up to 256"},
        {kOwners + "\\" + longKey + "\\Windows", "Name", "256 characters"},
        {kOwners + "\\12345", std::string(16384, 'v'), "value names of up to 16383 characters"},
        // Counted in UTF-16 units, as Wine counts: a character beyond the BMP is two.
        {"Software\\" + repeated("\xF0\x9F\x98\x80", 128) + "x", "Name", "257 characters"},
    };
    for (const auto& c : cases) {
        // Each name is tried inside a batch. setValue must fail at once, and the commit must
        // report the same BadPath, not a later failure.
        RegistryBatch batch(store);
        const StoreResult result = store.setValue(c.key, c.name, dword(1));
        EXPECT_EQ(result.code, StoreError::BadPath);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
        EXPECT_EQ(batch.commit().code, StoreError::BadPath);
    }
    EXPECT_EQ(replaced.count, 0);
    EXPECT_EQ(readFile(dir / "user.reg"), original);

    // The longest names Wine keeps are written.
    const std::string key = kOwners + "\\" + std::string(256, 'k');
    const std::string name(16383, 'v');
    // Exactly 256 and 16383 units are accepted, and a fresh store reads the value back from the
    // file.
    ASSERT_TRUE(store.setValue(key, name, dword(2))) << store.lastResult().message;
    EXPECT_EQ(WineHiveStore(dir / "user.reg").queryValue(key, name), dword(2));
}

TEST(WineHiveStore, ABatchWritesTheFileOnce) {
    TempDir dir;
    writeFile(dir / "user.reg", readFile(dataPath("wine/owners-icq2000.reg")));
    WineHiveStore store(dir / "user.reg");
    ReplaceCounter replaced;
    const std::string key = kOwners + "\\12345\\Windows\\Message";
    const char* names[] = {"Back Color", "Pen Color", "New Font Height", "Font Effects"};
    {
        RegistryBatch batch(store);
        std::uint32_t v = 1;
        for (const char* name : names)
            EXPECT_TRUE(store.setValue(key, name, dword(v++)));
        // Held until the commit.
        EXPECT_EQ(store.queryValue(key, "Back Color"), dword(0x00FFFFFF));
        EXPECT_TRUE(batch.commit());
    }
    // Four setValue calls inside one batch cause exactly one replacement.
    EXPECT_EQ(replaced.count, 1);
    std::uint32_t v = 1;
    for (const char* name : names)
        EXPECT_EQ(store.queryValue(key, name), dword(v++)) << name;

    // A bad path fails at once and is the batch's outcome; the rest is still written.
    {
        RegistryBatch batch(store);
        EXPECT_TRUE(store.setValue(key, "Back Color", dword(0x10)));
        // A path that starts with a separator is a bad path; the batch keeps the two good writes.
        EXPECT_EQ(store.setValue("\\Windows\\Message", "Back Color", dword(0x20)).code,
                  StoreError::BadPath);
        EXPECT_TRUE(store.setValue(key, "Pen Color", dword(0x30)));
        const StoreResult r = batch.commit();
        EXPECT_EQ(r.code, StoreError::BadPath);
        EXPECT_EQ(store.lastResult().code, StoreError::BadPath);
    }
    // The commit still replaced the file once with the good values while returning BadPath.
    EXPECT_EQ(replaced.count, 2);
    EXPECT_EQ(store.queryValue(key, "Back Color"), dword(0x10));
    EXPECT_EQ(store.queryValue(key, "Pen Color"), dword(0x30));

    // A batch dropped without commit still writes when it ends.
    {
        RegistryBatch batch(store);
        store.setValue(key, "Back Color", dword(0x40));
    }
    // The RegistryBatch destructor commits what was held.
    EXPECT_EQ(replaced.count, 3);
    EXPECT_EQ(store.queryValue(key, "Back Color"), dword(0x40));
    EXPECT_TRUE(store.lastResult());

    // Batches do not nest: a second begin keeps what the open batch holds.
    store.beginBatch();
    store.setValue(key, "Back Color", dword(0x50));
    // A second beginBatch while one is open keeps the first write, and one commit writes both
    // values.
    store.beginBatch();
    store.setValue(key, "Pen Color", dword(0x60));
    EXPECT_TRUE(store.commitBatch());
    EXPECT_EQ(replaced.count, 4);
    EXPECT_EQ(store.queryValue(key, "Back Color"), dword(0x50));
    EXPECT_EQ(store.queryValue(key, "Pen Color"), dword(0x60));
}

TEST(WineHiveStore, SeesChangesMadeByOthers) {
    TempDir dir;
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    writeFile(dir / "user.reg", original);
    WineHiveStore store(dir / "user.reg");
    // A second store on the same file acts as another writer.
    WineHiveStore other(dir / "user.reg");
    EXPECT_EQ(store.queryValue(kOwners, "LastOwner"), dword(67890));

    // Replaced with the same size (a new file, as Wine and our writers make).
    std::string changed = original;
    // 0x10932 is 67890 and 0x3039 is 12345: same length, so the file size does not change. The
    // store must still notice the change.
    changed.replace(changed.find("dword:00010932"), 14, "dword:00003039");
    // Replaced as a new file, as Wine and the store's own writes do.
    ASSERT_TRUE(replaceFileContents(dir / "user.reg", changed));
    EXPECT_EQ(store.queryValue(kOwners, "LastOwner"), dword(12345));

    // Edited in place to another size.
    changed.replace(changed.find("\"Alice\""), 7, "\"Alice B\"");
    // Rewritten in place, with the name two bytes longer.
    writeFile(dir / "user.reg", changed);
    EXPECT_EQ(
        store.queryValue(kOwners + "\\12345", "Name"),
        (RegValue{regtype::Sz, {'A', 0, 'l', 0, 'i', 0, 'c', 0, 'e', 0, ' ', 0, 'B', 0, 0, 0}}));

    // Another store's write is seen, and a write builds on the latest file.
    ASSERT_TRUE(other.setValue(kOwners, "LastOwner", dword(4242)));
    EXPECT_EQ(store.queryValue(kOwners, "LastOwner"), dword(4242));
    // The write is based on the file as other left it, so its LastOwner and the in-place "Alice B"
    // edit both survive.
    ASSERT_TRUE(store.setValue(kOwners + "\\4242", "Name", {regtype::Sz, {'D', 0, 0, 0}}));
    EXPECT_EQ(other.queryValue(kOwners, "LastOwner"), dword(4242));
    EXPECT_EQ(other.queryValue(kOwners + "\\4242", "Name"),
              (RegValue{regtype::Sz, {'D', 0, 0, 0}}));
    EXPECT_NE(readFile(dir / "user.reg").find("\"Name\"=\"Alice B\"\n"), std::string::npos);
}

// A store that began reading ahead reads and writes what a store made at its first read
// does, whatever became of the file in between.
TEST(WineHiveStore, ReadingAheadGivesWhatTheFileHoldsAtTheFirstRead) {
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    std::string sameSize = original;
    sameSize.replace(sameSize.find("dword:00010932"), 14, "dword:00003039");
    // Swaps only the first line for a version Wine would refuse, keeping the rest.
    const std::string notWines = "WINE REGISTRY Version 1" + original.substr(original.find('\n'));
    using Change = std::function<void(const std::filesystem::path&)>;
    const struct {
        const char* what;
        Change change;
    } cases[] = {
        {"unchanged", [](const std::filesystem::path&) {}},
        {"replaced",
         [&](const std::filesystem::path& f) { ASSERT_TRUE(replaceFileContents(f, sameSize)); }},
        {"edited in place",
         [&](const std::filesystem::path& f) {
             writeFile(f, original + "\n[Software\\\\Other] 1\n");
         }},
        {"removed", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
        {"a folder",
         [](const std::filesystem::path& f) {
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         }},
        {"not Wine's",
         [&](const std::filesystem::path& f) { ASSERT_TRUE(replaceFileContents(f, notWines)); }},
    };
    // What the store reads, then writes, in words without the temp folder's name.
    auto outcome = [](WineHiveStore& store, const std::filesystem::path& folder) {
        // Puts FOLDER in place of each occurrence of the temp folder's path, so messages from two
        // different folders compare equal.
        const auto shown = [&](const StoreResult& r) {
            std::string message = r.message;
            for (std::size_t at; (at = message.find(folder.string())) != std::string::npos;)
                message.replace(at, folder.string().size(), "FOLDER");
            return std::to_string(static_cast<int>(r.code)) + " " + message + "\n";
        };
        std::string seen;
        // Records the owners, LastOwner's bytes, the read result, the write result and then the
        // file itself, so any difference in reading or writing shows.
        for (const std::string& owner : store.subKeys(kOwners).value_or(std::vector<std::string>{}))
            seen += owner + " ";
        for (std::uint8_t b : store.queryValue(kOwners, "LastOwner").value_or(RegValue{}).data)
            seen += std::to_string(b) + " ";
        seen += shown(store.lastReadResult());
        seen += shown(store.setValue(kOwners, "LastOwner", dword(4242)));
        if (std::filesystem::is_regular_file(folder / "user.reg"))
            seen += readFile(folder / "user.reg");
        return seen;
    };
    for (const auto& c : cases) {
        TempDir ahead, plain;
        writeFile(ahead / "user.reg", original);
        writeFile(plain / "user.reg", original);
        // early starts reading before the change and late is made after it. Both must end alike,
        // so data read ahead must not outlive a change to the file.
        WineHiveStore early(ahead / "user.reg", fixedClock());
        early.readAhead();
        c.change(ahead / "user.reg");
        c.change(plain / "user.reg");
        WineHiveStore late(plain / "user.reg", fixedClock());
        const std::string expected = outcome(late, plain.path());
        EXPECT_EQ(outcome(early, ahead.path()), expected) << c.what;
    }
}

// The store keeps an index of the file it read; another writer's change to one section
// shifts every section after it.
TEST(WineHiveStore, ReadsAfterAnOutsideWriterChangedOneSection) {
    TempDir dir;
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    writeFile(dir / "user.reg", original);
    WineHiveStore store(dir / "user.reg", fixedClock());
    const std::string message = kOwners + "\\12345\\Windows\\Message";
    const std::string chat = kOwners + "\\12345\\ICQ Chat";
    EXPECT_EQ(store.queryValue(message, "Back Color"), dword(0x00FFFFFF));
    EXPECT_EQ(store.queryValue(kOwners + "\\8080", "Name"), test::sz(u"Say \"hi\" C:\\Temp\\ a=b"));

    std::string changed = original;
    const std::string from = "[Software\\\\Mirabilis\\\\ICQ\\\\Owners\\\\12345\\\\ICQ Chat]";
    const auto at = changed.find(from);
    ASSERT_NE(at, std::string::npos);
    // The offset just past the second line end after ICQ Chat's key line, where the new value is
    // inserted.
    const auto values = changed.find('\n', changed.find('\n', at) + 1) + 1;
    // Seventeen bytes of hex data over two lines make the section longer, shifting every section
    // after it in the file.
    changed.insert(values,
                   "\"Added\"=hex:01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,\\\n  11\n");
    ASSERT_TRUE(replaceFileContents(dir / "user.reg", changed));

    EXPECT_EQ(
        store.queryValue(chat, "Added"),
        (RegValue{regtype::Binary, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}}));
    EXPECT_EQ(store.queryValue(chat, "Font Effects"), dword(12));
    EXPECT_EQ(store.queryValue(message, "Back Color"), dword(0x00FFFFFF));
    EXPECT_EQ(store.queryValue(kOwners + "\\8080", "Name"), test::sz(u"Say \"hi\" C:\\Temp\\ a=b"));

    // A write builds on the changed file and keeps the other writer's section as it is.
    ASSERT_TRUE(store.setValue(message, "Back Color", dword(1)));
    const std::string now = readFile(dir / "user.reg");
    // The other writer's section, from its key line to 80 bytes past its start, must appear
    // verbatim in the file the store wrote.
    EXPECT_NE(now.find(changed.substr(at, values + 80 - at)), std::string::npos);
    EXPECT_EQ(WineHiveStore(dir / "user.reg").queryValue(chat, "Added"),
              store.queryValue(chat, "Added"));
    EXPECT_EQ(store.queryValue(message, "Back Color"), dword(1));
}

TEST(WineHiveStore, ACrashBeforeTheRenameLeavesTheOldFile) {
    TempDir dir;
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    writeFile(dir / "user.reg", original);
    // In crash mode the helper is expected to exit with 42; the file must still hold its original
    // bytes.
    const int code = test::runProcess({test::toolPath("hive_writer").string(), "crash",
                                       (dir / "user.reg").string(), kOwners, "LastOwner", "1"});
    EXPECT_EQ(code, 42);
    EXPECT_EQ(readFile(dir / "user.reg"), original);
    WineHiveStore store(dir / "user.reg");
    EXPECT_EQ(store.queryValue(kOwners, "LastOwner"), dword(67890));
    // Nothing left by the crashed writer may block a later write.
    EXPECT_TRUE(store.setValue(kOwners, "LastOwner", dword(1)));
    EXPECT_EQ(WineHiveStore(dir / "user.reg").queryValue(kOwners, "LastOwner"), dword(1));
}

TEST(WineHiveStore, TwoProcessesWritingAtOnceLoseNothing) {
    TempDir dir;
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    writeFile(dir / "user.reg", original);
    const std::string file = (dir / "user.reg").string();
    const std::string tool = test::toolPath("hive_writer").string();
    const std::string key = kOwners + "\\12345\\Windows\\Message";
    // Each writer adds 250 values under its own prefix while the reader makes 1000 reads of Back
    // Color.
    constexpr int kCount = 250;
    {
        test::Process a({tool, "write", file, key, "a", std::to_string(kCount)});
        test::Process b({tool, "write", file, key, "b", std::to_string(kCount)});
        test::Process reader({tool, "read", file, key, "Back Color", std::to_string(kCount * 4)});
        EXPECT_EQ(a.wait(), 0);
        EXPECT_EQ(b.wait(), 0);
        EXPECT_EQ(reader.wait(), 0);
    }
    WineHiveStore store(dir / "user.reg");
    // Every value from both writers must be present: neither write may be based on a file from
    // before the other's write.
    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(store.queryValue(key, "a" + std::to_string(i)), dword(i)) << i;
        EXPECT_EQ(store.queryValue(key, "b" + std::to_string(i)), dword(i)) << i;
    }
    // Everything outside the one key is as it was.
    const std::string now = readFile(dir / "user.reg");
    const std::string sectionStart =
        "[Software\\\\Mirabilis\\\\ICQ\\\\Owners\\\\12345\\\\Windows\\\\Message]";
    const auto at = original.find(sectionStart);
    // The Message section ends at its blank line; the bytes before the section and those after it
    // must be unchanged.
    const auto next = original.find("\n\n", at) + 2;
    EXPECT_EQ(now.substr(0, at), original.substr(0, at));
    // The suffix is taken by length from the end, since the rewritten section may change size.
    EXPECT_EQ(now.substr(now.size() - (original.size() - next)), original.substr(next));
}

TEST(WineHiveStore, AWriterThatKeepsTheLockIsReported) {
    TempDir dir;
    const std::string original = readFile(dataPath("wine/owners-icq2000.reg"));
    writeFile(dir / "user.reg", original);
    // An empty clock argument, and a lock wait of 50 ms so the held lock makes the write give up
    // quickly.
    WineHiveStore store(dir / "user.reg", {}, std::chrono::milliseconds(50));
    {
        // Holds the file's lock for this scope, as another writer would.
        auto held = FileLock::acquire(dir / "user.reg", std::chrono::seconds(1));
        ASSERT_TRUE(held);
        const StoreResult r = store.setValue(kOwners, "LastOwner", dword(1));
        EXPECT_EQ(r.code, StoreError::Locked);
        EXPECT_NE(r.message.find("locked"), std::string::npos) << r.message;
        EXPECT_EQ(readFile(dir / "user.reg"), original);
    }
    // Once the lock is released, the same store writes normally.
    EXPECT_TRUE(store.setValue(kOwners, "LastOwner", dword(1)));
}

}  // namespace
}  // namespace tintora
