#include "core/registry/posix/RunningWineStore.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <random>

#include "core/platform/AtomicFile.h"
#include "core/platform/Utf16.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/registry/RegistryPath.h"

extern char** environ;

namespace tintora {
namespace {

bool startsWith(const std::vector<std::u16string>& path, const std::vector<std::u16string>& head) {
    if (path.size() < head.size())
        return false;
    for (std::size_t i = 0; i < head.size(); ++i) {
        if (!sameRegistryName(path[i], head[i]))
            return false;
    }
    return true;
}

std::u16string joinPath(const std::vector<std::u16string>& parts) {
    std::u16string joined;
    for (const auto& part : parts)
        joined += (joined.empty() ? u"" : u"\\") + part;
    return joined;
}

// What Wine keeps of a value set through regedit: a REG_SZ always ends in a NUL.
RegValue asWineKeepsIt(RegValue value) {
    const std::size_t n = value.data.size();
    if (value.type == regtype::Sz && (n < 2 || n % 2 || value.data[n - 1] || value.data[n - 2]))
        value.data.insert(value.data.end(), n % 2 ? 3 : 2, 0);
    return value;
}

// A text with a NUL before its end: the export cuts it there, so it can't be read back.
bool innerNul(const RegValue& value) {
    if (value.type != regtype::Sz)
        return false;
    const std::u16string units = bytesToUtf16(value.data);
    const std::size_t nul = units.find(u'\0');
    return nul != std::u16string::npos && nul + 1 < units.size();
}

bool samePath(const std::vector<std::u16string>& a, const std::vector<std::u16string>& b) {
    return a.size() == b.size() && startsWith(a, b);
}

// A temp file of ours, removed at scope end.
struct TempFile {
    std::filesystem::path path;
    explicit TempFile(const char* suffix) {
        std::random_device rd;
        std::error_code ec;
        path = std::filesystem::temp_directory_path(ec) /
               ("tintora-" + std::to_string(::getpid()) + "-" + std::to_string(rd()) + suffix);
    }
    ~TempFile() {
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
    // As a Windows program of the prefix sees it: Wine maps the whole file system to Z:.
    std::string forWine() const { return "Z:" + path.string(); }
};

}  // namespace

RunningWineStore::RunningWineStore(std::filesystem::path prefixFolder, std::string subtree,
                                   std::chrono::milliseconds maxAge)
    : prefix_(std::move(prefixFolder)),
      subtree_(keyPathComponents(subtree).value_or(std::vector<std::u16string>{})),
      maxAge_(maxAge) {}

bool RunningWineStore::covers(std::string_view keyPath) const {
    const auto path = keyPathComponents(keyPath);
    return path && startsWith(*path, subtree_);
}

int RunningWineStore::runWine(const std::vector<std::string>& args) const {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        if (std::strncmp(*e, "WINEPREFIX=", 11) != 0 && std::strncmp(*e, "WINEDEBUG=", 10) != 0)
            env.emplace_back(*e);
    }
    env.push_back("WINEPREFIX=" + prefix_.string());
    env.push_back("WINEDEBUG=-all");
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    std::vector<std::string> argv = {"wine"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> argp;
    for (auto& a : argv)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "wine", &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::vector<RegeditKey>& RunningWineStore::snapshot(bool fresh) {
    const auto now = std::chrono::steady_clock::now();
    if (!fresh && haveExport_ && now - exported_ <= maxAge_)
        return keys_;
    TempFile file(".reg");
    keys_.clear();
    std::string bytes;
    // A missing subtree fails the export: it then reads as empty, as it is.
    if (runWine({"reg", "export", "HKEY_CURRENT_USER\\" + utf16ToUtf8(joinPath(subtree_)),
                 file.forWine(), "/y"}) == 0 &&
        readFileContents(file.path, bytes))
        keys_ = parseRegeditFile(bytes);
    exported_ = now;
    haveExport_ = true;
    return keys_;
}

const RegeditKey* RunningWineStore::findKey(const std::vector<std::u16string>& path) {
    for (const RegeditKey& key : snapshot()) {
        if (samePath(splitRegistryPath(key.path), path))
            return &key;
    }
    return nullptr;
}

std::optional<RegValue> RunningWineStore::queryValue(std::string_view keyPath,
                                                     std::string_view valueName) {
    const auto path = keyPathComponents(keyPath);
    if (!path || !startsWith(*path, subtree_))
        return std::nullopt;
    const RegeditKey* key = findKey(*path);
    if (!key)
        return std::nullopt;
    const std::u16string name = utf8ToUtf16(valueName);
    for (const auto& [n, value] : key->values) {
        if (sameRegistryName(n, name))
            return value;
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> RunningWineStore::subKeys(std::string_view keyPath) {
    const auto path = keyPathComponents(keyPath);
    if (!path || !startsWith(*path, subtree_) || !findKey(*path))
        return std::nullopt;
    // The export lists every key, a parent before its subkeys, these in Wine's order.
    std::vector<std::string> names;
    for (const RegeditKey& key : snapshot()) {
        const auto parts = splitRegistryPath(key.path);
        if (parts.size() == path->size() + 1 && startsWith(parts, *path))
            names.push_back(utf16ToUtf8(parts.back()));
    }
    return names;
}

StoreResult RunningWineStore::setValue(std::string_view keyPath, std::string_view valueName,
                                       const RegValue& value) {
    const auto path = keyPathComponents(keyPath);
    if (!path) {
        StoreResult bad{StoreError::BadPath, "The registry path \"" + std::string(keyPath) +
                                                 "\" names no key (it begins with \\)."};
        if (inBatch_ && batchFailure_.ok())
            batchFailure_ = bad;
        return last_ = bad;
    }
    if (!startsWith(*path, subtree_)) {
        StoreResult refused{StoreError::WineRunning,
                            "Wine is running for this prefix; until it ends, only ICQ's "
                            "settings can be changed."};
        if (inBatch_ && batchFailure_.ok())
            batchFailure_ = refused;
        return last_ = refused;
    }
    Write write{*path, utf8ToUtf16(valueName), value};
    if (inBatch_) {
        batch_.push_back(std::move(write));
        return {};
    }
    return last_ = apply({write});
}

void RunningWineStore::beginBatch() {
    if (inBatch_)
        return;
    inBatch_ = true;
    batch_.clear();
    batchFailure_ = {};
}

StoreResult RunningWineStore::commitBatch() {
    inBatch_ = false;
    StoreResult result = batch_.empty() ? StoreResult{} : apply(batch_);
    batch_.clear();
    if (!batchFailure_.ok())
        result = batchFailure_;
    return last_ = result;
}

StoreResult RunningWineStore::apply(const std::vector<Write>& writes) {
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
    TempFile file(".reg");
    std::string error;
    if (!replaceFileContents(file.path, makeRegeditFile(keys), &error))
        return {StoreError::Io, "Cannot prepare the change for Wine: " + error + "."};
    if (runWine({"regedit", "/S", file.forWine()}) != 0)
        return {StoreError::Io,
                "Wine runs for this prefix, and its regedit could not apply the change."};

    // Read back what Wine now holds: regedit says nothing when it skips a line.
    snapshot(true);
    for (const Write& w : writes) {
        const RegeditKey* key = findKey(w.path);
        const auto& values = key ? key->values : std::vector<std::pair<std::u16string, RegValue>>{};
        bool found = false;
        for (const auto& [name, value] : values) {
            if (!sameRegistryName(name, w.name))
                continue;
            found = innerNul(w.value) || value == asWineKeepsIt(w.value);
        }
        if (!found)
            return {StoreError::Io, "Wine did not take the new \"" + utf16ToUtf8(w.name) +
                                        "\" of " + utf16ToUtf8(joinPath(w.path)) + "."};
    }
    return {};
}

}  // namespace tintora
