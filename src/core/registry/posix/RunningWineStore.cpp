/*
 * Reads and writes one registry subtree of a prefix whose wineserver runs, by starting `wine` as a
 * program. Reads come from a `reg export` of the subtree, parsed into keys and searched in memory,
 * and reused for maxAge_ unless a fresh one is asked for. A save groups its writes by key into one
 * .reg file, imports it with `regedit /S`, then forces a new export and checks each written value
 * against it. Until a wine call exits, calls get the longer first timeout; lastTimeout_ records
 * the limit of the latest call so its failure text can name it.
 */
#include "core/registry/posix/RunningWineStore.h"

#include "core/platform/AtomicFile.h"
#include "core/platform/Utf16.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/posix/WineEnvironment.h"
#include "core/registry/posix/WineTempFile.h"

namespace tintora {
namespace {

// Compares component by component with sameRegistryName; an empty `head` is a prefix of every
// path.
bool startsWith(const std::vector<std::u16string>& path, const std::vector<std::u16string>& head) {
    if (path.size() < head.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (!sameRegistryName(path[i], head[i]))
            return false;
    }
    return true;
}

bool samePath(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b) {
    // Equal length plus a full prefix match means the two paths name the same key.
    return a.size() == b.size() && startsWith(a, b);
}

// Joins with single backslashes and no leading one, e.g. {"Software", "X"} becomes "Software\X".
std::u16string joinPath(const std::vector<std::u16string>& parts) {
    std::u16string joined;
    for (const auto& part : parts)
        joined += (joined.empty() ? u"" : u"\\") + part;
    return joined;
}

// What Wine keeps of a value set through regedit: a REG_SZ always ends in a NUL.
RegValue asWineKeepsIt(RegValue value) {
    // The data counts bytes of UTF-16 units. Odd or unterminated data is padded up to even length
    // plus one NUL unit: 5 bytes get 3 zeros (8), and 4 bytes ending in a non-NUL unit get 2 (6).
    const std::size_t n = value.data.size();
    if (value.type == regtype::Sz && (n < 2 || n % 2 || value.data[n - 1] || value.data[n - 2]))
        value.data.insert(value.data.end(), n % 2 ? 3 : 2, 0);
    return value;
}

// A text with a NUL before its end: the export cuts it there, so it can't be read back.
bool innerNul(const RegValue& value) {
    if (value.type != regtype::Sz)
        return false;
    // The data is read as UTF-16 units, so the check finds a NUL unit, not a zero byte.
    const std::u16string units = bytesToUtf16(value.data);
    const std::size_t nul = units.find(u'\0');
    // A NUL as the last unit is the normal terminator and does not count: "ab\0" is false, "a\0b"
    // is true.
    return nul != std::u16string::npos && nul + 1 < units.size();
}

// The first line of what a program said about its failure.
std::string firstLine(std::string text) {
    // Dropping '\r' lets Windows-style line ends split like '\n' ones.
    std::erase(text, '\r');
    const auto start = text.find_first_not_of(" \n");
    if (start == std::string::npos)
        return {};
    // When no '\n' follows, find returns npos and substr keeps the rest; e.g. "\r\n  bad
    // key\nmore" becomes "bad key".
    text = text.substr(start, text.find('\n', start) - start);
    // Long messages are cut to 200 characters plus "...", so one line of output cannot swamp the
    // error text.
    return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

}  // namespace

// An unparsable subtree gives an empty component list, which startsWith treats as a prefix of
// every path.
RunningWineStore::RunningWineStore(std::filesystem::path prefixFolder, std::string subtree,
                                   WineCalls calls, std::chrono::milliseconds maxAge)
    : prefix_(std::move(prefixFolder)),
      subtree_(keyPathComponents(subtree).value_or(std::vector<std::u16string>{})),
      calls_(std::move(calls)),
      maxAge_(maxAge) {}

bool RunningWineStore::covers(std::string_view keyPath) const {
    const auto path = keyPathComponents(keyPath);
    // A key path that does not parse is not covered.
    return path && startsWith(*path, subtree_);
}

ProcessResult RunningWineStore::runWine(const std::vector<std::string>& args) {
    ProcessRequest request;
    request.program = "wine";
    request.arguments = args;
    // The store's own changes are appended after the fixed Wine environment.
    request.environment = wineEnvironment(prefix_);
    request.environment.insert(request.environment.end(), calls_.environment.begin(),
                               calls_.environment.end());
    // answered_ is set only when a call exits, whatever its exit code, so timeouts and failed
    // starts keep the longer first limit for the next call.
    lastTimeout_ = answered_ ? calls_.timeout : calls_.firstTimeout;
    request.timeout = lastTimeout_;
    request.whileWaiting = waitHook_;
    ProcessResult result = runProgram(request);
    if (result.status == ProcessResult::Status::Exited)
        answered_ = true;
    return result;
}

std::string RunningWineStore::runningUnderWine() const {
    // The common opening of every read and save failure message.
    return "ICQ or another Windows program is running under Wine (prefix " + prefix_.string() + ")";
}

std::string RunningWineStore::because(const ProcessResult& result,
                                      const std::string& command) const {
    using Status = ProcessResult::Status;
    switch (result.status) {
        case Status::NotFound:
            return "wine was not found on the search path";
        case Status::TimedOut:
            // lastTimeout_ belongs to the latest runWine call, so this must be built before
            // another call is made.
            return "Wine did not answer within " + secondsText(lastTimeout_);
        case Status::NotStarted:
            return "wine could not be started (" + result.why + ")";
        case Status::Crashed:
            return "\"wine " + command + "\" broke off (" + result.why + ")";
        case Status::Exited:
            break;
    }
    // Reached only for Exited; e.g. exit code 1 with stderr "\nError: x" gives "\"wine reg
    // export\" failed (exit code 1: Error: x)".
    std::string text =
        "\"wine " + command + "\" failed (exit code " + std::to_string(result.exitCode);
    if (const std::string said = firstLine(result.err); !said.empty())
        text += ": " + said;
    return text + ")";
}

StoreResult RunningWineStore::exportSubtree(std::vector<RegeditKey>& keys) {
    // Cleared first, so every failure path leaves no keys from an earlier export.
    keys.clear();
    const std::string reading =
        runningUnderWine() + ", so ICQ's settings are read through Wine, and ";
    // The temp file is removed when `file` leaves scope, so the export is read and parsed before
    // returning.
    WineTempFile file(prefix_, ".reg");
    if (!file.ok())
        return {StoreError::WineFailed, reading + file.error() + "."};
    const std::string key = "HKEY_CURRENT_USER\\" + utf16ToUtf8(joinPath(subtree_));
    // mkstemps has already created the file, so "/y" lets reg overwrite it without prompting.
    const ProcessResult exported = runWine({"reg", "export", key, file.windowsName(), "/y"});
    if (exported.succeeded()) {
        const FileOutcome<std::string> bytes = readFileContents(file.path());
        if (!bytes)
            return {StoreError::WineFailed,
                    reading + "its export could not be read (" + bytes.result().why + ")."};
        keys = parseRegeditFile(*bytes);
        return {};
    }
    // Built right away because the queries below change lastTimeout_, which because() reports.
    const StoreResult failed{StoreError::WineFailed,
                             reading + because(exported, "reg export") + "."};
    // A timeout, crash or failed start says nothing about whether the subtree exists.
    if (exported.status != ProcessResult::Status::Exited)
        return failed;
    // An export also fails when the subtree does not exist, which is no failure: no ICQ
    // has run here yet. Wine tells the two apart when asked for the subtree itself and
    // for the root, which is always there.
    const ProcessResult asked = runWine({"reg", "query", key});
    // The subtree counts as missing only when its query exits non-zero while the root query
    // succeeds; the result is then success with no keys.
    if (asked.status == ProcessResult::Status::Exited && asked.exitCode != 0 &&
        runWine({"reg", "query", "HKEY_CURRENT_USER"}).succeeded())
        return {};
    return failed;
}

const RunningWineStore::Snapshot& RunningWineStore::snapshot(bool fresh) {
    // A cached export is reused only when not forced and younger than maxAge_; with the default 2
    // s, reads at 0 s and 1.5 s share one export, one at 2.5 s exports again.
    if (!fresh && haveExport_ && std::chrono::steady_clock::now() - exported_ <= maxAge_)
        return snapshot_;
    // A failed export is cached too, so the reads of one burst share one failure instead of each
    // calling Wine again.
    snapshot_.failure = exportSubtree(snapshot_.keys);
    exported_ = std::chrono::steady_clock::now();
    haveExport_ = true;
    return snapshot_;
}

const RegeditKey* RunningWineStore::findKey(const std::vector<std::u16string>& path) {
    const Snapshot& now = snapshot();
    // Copies the export's outcome so lastReadResult tells a failed export from a key that is
    // merely absent.
    lastRead_ = now.failure;
    for (const RegeditKey& key : now.keys) {
        // Linear search of the parsed keys; each call splits every key path again.
        if (samePath(splitRegistryPath(key.path), path))
            return &key;
    }
    return nullptr;
}

std::optional<RegValue> RunningWineStore::queryValue(std::string_view keyPath,
                                                     std::string_view valueName) {
    // Reset first so a path outside the subtree reports no failure, only absence.
    lastRead_ = {};
    const auto path = keyPathComponents(keyPath);
    // Keys outside the subtree read as absent without starting Wine.
    if (!path || !startsWith(*path, subtree_))
        return std::nullopt;
    const RegeditKey* key = findKey(*path);
    if (!key)
        return std::nullopt;
    const std::u16string name = utf8ToUtf16(valueName);
    for (const auto& [n, value] : key->values) {
        // Value names match through sameRegistryName; the first match wins.
        if (sameRegistryName(n, name))
            return value;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> RunningWineStore::subKeys(std::string_view keyPath) {
    lastRead_ = {};
    const auto path = keyPathComponents(keyPath);
    // findKey must run before the loop: it refreshes snapshot_ when stale and sets lastRead_.
    if (!path || !startsWith(*path, subtree_) || !findKey(*path))
        return std::nullopt;
    // The export lists every key, a parent before its subkeys, these in Wine's order.
    std::vector<std::string> names;
    for (const RegeditKey& key : snapshot_.keys) {
        const auto parts = splitRegistryPath(key.path);
        // Only direct children qualify: one component longer than the key and starting with it.
        if (parts.size() == path->size() + 1 && startsWith(parts, *path))
            names.push_back(utf16ToUtf8(parts.back()));
    }
    return names;
}

StoreResult RunningWineStore::refusal(const std::vector<std::u16string>& path) {
    // Paths inside the subtree are accepted; any other path is refused with WineRunning.
    if (startsWith(path, subtree_))
        return {};
    return {StoreError::WineRunning,
            "Wine is running for this prefix; until it ends, only ICQ's settings can be "
            "changed."};
}

StoreResult RunningWineStore::write(const std::vector<Write>& writes) {
    // Groups the writes by key path, keeping each key's first position and, within a key, the
    // order of the writes.
    std::vector<RegeditKey> keys;
    for (const Write& w : writes) {
        auto key = keys.begin();
        while (key != keys.end() && !samePath(splitRegistryPath(key->path), w.path))
            ++key;
        if (key == keys.end()) {
            keys.push_back({joinPath(w.path), {}});
            key = keys.end() - 1;
        }
        key->values.emplace_back(w.name, w.value);
    }
    const std::string saving =
        runningUnderWine() + ", so ICQ's settings are saved through Wine, and ";
    const std::string notSaved = "Nothing was saved: " + saving;
    // Once regedit has started, some of the change may be in Wine whatever it says.
    const std::string perhapsSaved = "The save may be incomplete: " + saving;
    WineTempFile file(prefix_, ".reg");
    if (!file.ok())
        return {StoreError::WineFailed, notSaved + file.error() + "."};
    // The file is written through the descriptor that created it.
    if (const FileResult written = file.write(makeRegeditFile(keys)); !written)
        return {StoreError::WineFailed,
                notSaved + "the change could not be prepared for it (" + written.why + ")."};
    const ProcessResult imported = runWine({"regedit", "/S", file.windowsName()});
    if (!imported.succeeded()) {
        // NotFound and NotStarted mean regedit never ran; any other failure may have applied part
        // of the file.
        const bool started = imported.status != ProcessResult::Status::NotFound &&
                             imported.status != ProcessResult::Status::NotStarted;
        return {StoreError::WineFailed,
                (started ? perhapsSaved : notSaved) + because(imported, "regedit") + "."};
    }

    // Read back what Wine now holds: regedit says nothing when it skips a line.
    const Snapshot& now = snapshot(true);
    // The read-back's own message is reported as it stands, without the saving prefix.
    if (!now.failure)
        return {StoreError::WineFailed, "The save may be incomplete: " + now.failure.message};
    for (const Write& w : writes) {
        const RegeditKey* key = nullptr;
        // If the export lists a key twice, the last entry is the one checked.
        for (const RegeditKey& k : now.keys) {
            if (samePath(splitRegistryPath(k.path), w.path))
                key = &k;
        }
        bool found = false;
        if (key) {
            for (const auto& [name, value] : key->values) {
                if (sameRegistryName(name, w.name))
                    found = innerNul(w.value) || value == asWineKeepsIt(w.value);
            }
        }
        // The first write Wine did not keep ends the check and is named in the message.
        if (!found)
            return {StoreError::WineFailed, perhapsSaved + "Wine did not take the new \"" +
                                                utf16ToUtf8(w.name) + "\" of " +
                                                utf16ToUtf8(joinPath(w.path)) + "."};
    }
    return {};
}

}  // namespace tintora
