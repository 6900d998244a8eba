#include "core/registry/WineHiveStore.h"

#include <chrono>

#include "core/platform/AtomicFile.h"
#include "core/platform/FileLock.h"
#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineServerProbe.h"

namespace tintora {
namespace {

StoreResult badPath(std::string_view path) {
    return {StoreError::BadPath,
            "The registry path \"" + std::string(path) + "\" names no key (it begins with \\)."};
}

}  // namespace

WineHiveStore::WineHiveStore(std::filesystem::path hiveFile, Clock clock,
                             std::chrono::milliseconds lockWait)
    : file_(std::move(hiveFile)),
      clock_(clock ? std::move(clock) : Clock(&systemNow)),
      lockWait_(lockWait) {}

std::uint64_t WineHiveStore::systemNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    const auto ticks =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return WineHive::filetimeFromUnixTicks(ticks.count());
}

std::filesystem::path WineHiveStore::prefixFolder() const {
    auto folder = file_.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

void WineHiveStore::cache(WineHive hive) {
    hive_ = std::move(hive);
    identity_ = fileIdentity(file_);
    cached_ = true;
}

const WineHive& WineHiveStore::current() {
    auto id = fileIdentity(file_);
    if (cached_ && id == identity_)
        return hive_;
    std::string bytes;
    if (id && !readFileContents(file_, bytes)) {
        hive_ = WineHive();  // unreadable: nothing to show, try again next time
        cached_ = false;
        return hive_;
    }
    hive_ = WineHive::parse(bytes);
    identity_ = id;
    cached_ = true;
    return hive_;
}

const WineKey* WineHiveStore::findKey(std::string_view keyPath) {
    auto path = keyPathComponents(keyPath);
    return path ? current().findKey(*path) : nullptr;
}

std::optional<RegValue> WineHiveStore::queryValue(std::string_view keyPath,
                                                  std::string_view valueName) {
    const WineKey* key = findKey(keyPath);
    if (!key)
        return std::nullopt;
    const WineValue* value = key->findValue(utf8ToUtf16(valueName));
    if (!value)
        return std::nullopt;
    return value->value;
}

std::optional<std::vector<std::string>> WineHiveStore::subKeys(std::string_view keyPath) {
    const WineKey* key = findKey(keyPath);
    if (!key)
        return std::nullopt;
    std::vector<std::string> names;
    names.reserve(key->subkeys().size());
    for (const auto& sub : key->subkeys())
        names.push_back(utf16ToUtf8(sub->name()));
    return names;
}

StoreResult WineHiveStore::fail(StoreError code, const std::string& why) const {
    const std::string file = file_.string();
    switch (code) {
        case StoreError::WineRunning:
            return {code,
                    "Nothing was saved: ICQ or another Windows program is running under Wine "
                    "(prefix " +
                        prefixFolder().string() +
                        "), and Wine would undo the change when it closes. Close it and try "
                        "again a few seconds after it has closed."};
        case StoreError::Unparseable:
            return {code, "Nothing was saved: " + file +
                              " is not a Wine registry file that can be safely rewritten (" + why +
                              ")."};
        case StoreError::Locked:
            return {code, "Nothing was saved: another program kept " + file + " locked."};
        default:
            return {code, "Nothing was saved: " + file + " could not be written (" + why + ")."};
    }
}

StoreResult WineHiveStore::refusal() {
    if (wineServerRunning(prefixFolder()))
        return fail(StoreError::WineRunning, {});
    const WineHive& hive = current();
    if (!hive.writable())
        return fail(StoreError::Unparseable, hive.unwritableReason());
    return {};
}

StoreResult WineHiveStore::setValue(std::string_view keyPath, std::string_view valueName,
                                    const RegValue& value) {
    auto path = keyPathComponents(keyPath);
    StoreResult result;
    if (!path) {
        result = badPath(keyPath);
    } else if (inBatch_) {
        result = refusal();
        if (result)
            batch_.push_back({std::move(*path), utf8ToUtf16(valueName), value});
    } else {
        result = write({{std::move(*path), utf8ToUtf16(valueName), value}});
    }
    if (inBatch_ && !result && batchFailure_.ok())
        batchFailure_ = result;
    last_ = result;
    return result;
}

void WineHiveStore::beginBatch() {
    if (inBatch_)
        return;  // batches do not nest: the writes so far stay in the open one
    inBatch_ = true;
    batch_.clear();
    batchFailure_ = {};
}

StoreResult WineHiveStore::commitBatch() {
    inBatch_ = false;
    StoreResult result = write(batch_);
    batch_.clear();
    if (!batchFailure_.ok())
        result = batchFailure_;
    batchFailure_ = {};
    last_ = result;
    return result;
}

StoreResult WineHiveStore::write(const std::vector<Write>& writes) {
    if (writes.empty())
        return {};
    const std::filesystem::path prefix = prefixFolder();
    if (wineServerRunning(prefix))
        return fail(StoreError::WineRunning, {});
    std::error_code ec;
    if (!std::filesystem::is_directory(prefix, ec))
        return fail(StoreError::Io, "the folder " + prefix.string() + " does not exist");
    const bool existed = std::filesystem::exists(file_, ec);

    std::string error;
    auto lock = FileLock::acquire(file_, lockWait_, &error);
    if (!lock)
        return fail(error == FileLock::kTimeoutMessage ? StoreError::Locked : StoreError::Io,
                    error);
    // Taking the lock creates the file; a failed first write must not leave an empty
    // user.reg behind, since Wine refuses an empty file and would then save nothing.
    auto dropCreatedFile = [&] {
        std::error_code ignored;
        if (!existed && std::filesystem::file_size(file_, ignored) == 0 && !ignored)
            std::filesystem::remove(file_, ignored);
    };

    std::string bytes;
    if (!readFileContents(file_, bytes)) {
        dropCreatedFile();
        return fail(StoreError::Io, "it could not be read");
    }
    WineHive hive = WineHive::parse(bytes);
    if (!hive.writable()) {
        std::string why = hive.unwritableReason();
        cache(std::move(hive));
        return fail(StoreError::Unparseable, why);
    }
    bool changed = false;
    for (const Write& w : writes)
        changed = hive.setValue(w.path, w.name, w.value) || changed;
    if (!changed) {
        dropCreatedFile();
        cache(std::move(hive));
        return {};
    }
    const std::string out = hive.serialize(clock_());
    if (wineServerRunning(prefix)) {
        dropCreatedFile();
        return fail(StoreError::WineRunning, {});
    }
    if (!replaceFileContents(file_, out, &error)) {
        dropCreatedFile();
        cached_ = false;
        return fail(StoreError::Io, error);
    }
    cache(WineHive::parse(out));
    return {};
}

}  // namespace tintora
