#include "core/registry/WineHiveStore.h"

#include <chrono>
#include <system_error>

#include "core/platform/FileEdit.h"
#include "core/platform/HeldFile.h"
#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineServerProbe.h"

namespace tintora {
namespace {

// The one place where a file's failure becomes the store's: a lock kept past the wait is
// Locked, every other refusal the file system's.
StoreError storeError(FileResult::Kind kind) {
    return kind == FileResult::Kind::Locked ? StoreError::Locked : StoreError::Io;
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

StoreResult WineHiveStore::notWineFile(const WineHive& hive) const {
    // Wine loads nothing from a file without its header. Its keys still read, but the
    // caller learns that Wine would not see them.
    if (hive.writable())
        return {};
    return {StoreError::Unparseable,
            file_.string() + " is not a Wine registry file (" + hive.unwritableReason() + ")."};
}

void WineHiveStore::readAhead() {
    // Only a version held open is surely the file's while its identity stays the same.
    if (cached_ || ahead_.valid() || !HeldFile::keepsIdentity())
        return;
    // Anything but a plain file (a FIFO waits at its opening for a writer) is left to the
    // first read, so that a store that is never read never waits for it.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file_, ec))
        return;
    try {
        ahead_ = std::async(std::launch::async, [file = file_]() -> std::optional<ReadAhead> {
            FileOutcome<HeldFile> held = HeldFile::open(file, HeldFile::Content::Whole);
            if (!held)
                return std::nullopt;  // the first read finds out why, as without reading ahead
            const FileIdentity identity = held->identity();
            return ReadAhead{identity, WineHive::load(std::move(*held))};
        });
    } catch (const std::system_error&) {
        // No thread to spare: the first read reads.
    }
}

// The file as last read, or read again when its identity changed. The version read is held
// open, so no other file can take that identity meanwhile.
const WineHive& WineHiveStore::current() {
    auto id = fileIdentity(file_);
    if (cached_ && id == identity_)
        return hive_;
    std::optional<ReadAhead> ahead = ahead_.valid() ? ahead_.get() : std::nullopt;
    hive_ = WineHive();
    identity_ = id;
    readFailure_ = {};
    const std::string file = file_.string();
    std::error_code ec;
    const auto status = std::filesystem::status(file_, ec);
    if (!id && status.type() != std::filesystem::file_type::not_found) {
        readError_ = ec.message();
        readFailure_ = {StoreError::Io, file + " could not be examined (" + readError_ + ")."};
    } else if (std::filesystem::is_directory(status)) {
        readError_ = "it is a folder";
        readFailure_ = {StoreError::Io, file + " is a folder, not a registry file."};
    } else if (!id) {
        readFailure_ = {};  // no file: an empty hive
    } else if (ahead && ahead->identity == *id) {
        hive_ = std::move(ahead->hive);
        readFailure_ = notWineFile(hive_);
    } else if (FileOutcome<HeldFile> held = HeldFile::open(file_, HeldFile::Content::Whole)) {
        identity_ = held->identity();
        hive_ = WineHive::load(std::move(*held));
        readFailure_ = notWineFile(hive_);
    } else {
        readError_ = held.result().why;
        readFailure_ = {storeError(held.result().kind),
                        file + " could not be read (" + readError_ + ")."};
    }
    // A file that could not be read is tried again at the next call.
    cached_ = readFailure_.ok() || readFailure_.code == StoreError::Unparseable;
    return hive_;
}

const WineKey* WineHiveStore::findKey(std::string_view keyPath) {
    auto path = keyPathComponents(keyPath);
    if (!path) {
        lastRead_ = {};
        return nullptr;
    }
    const WineHive& hive = current();
    lastRead_ = readFailure_;
    return hive.findKey(*path);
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
    for (const auto& sub : key->subkeys())
        names.push_back(utf16ToUtf8(sub->name()));
    return names;
}

StoreResult WineHiveStore::fail(const FileResult& failure) const {
    return fail(storeError(failure.kind), failure.why);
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

StoreResult WineHiveStore::refusal(const std::vector<std::u16string>&) {
    if (wineServerRunning(prefixFolder()))
        return fail(StoreError::WineRunning, {});
    const WineHive& hive = current();
    if (!hive.writable())
        return fail(StoreError::Unparseable, hive.unwritableReason());
    return {};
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

    // A first write that does not happen leaves no empty user.reg behind (FileEdit): Wine
    // refuses an empty file and would then save nothing.
    FileOutcome<FileEdit> edit = FileEdit::begin(file_, lockWait_);
    if (!edit)
        return fail(edit.result());
    // The file as this store last saw it needs no second read, where the version it read is
    // held; elsewhere only a read under the lock tells what is in the file.
    if (!HeldFile::keepsIdentity())
        cached_ = false;
    const WineHive& hive = current();
    if (!readFailure_.ok() && readFailure_.code != StoreError::Unparseable)
        return fail(StoreError::Io, "it could not be read: " + readError_);
    if (!hive.writable())
        return fail(StoreError::Unparseable, hive.unwritableReason());
    bool changed = false;
    for (const Write& w : writes)
        changed = hive_.setValue(w.path, w.name, w.value) || changed;
    if (!changed)
        return {};
    // From here on the hive holds changes that are not in the file until it is written.
    cached_ = false;
    WineHiveOutput out = hive_.render(clock_());
    if (wineServerRunning(prefix))
        return fail(StoreError::WineRunning, {});
    const FileOutcome<FileIdentity> written = edit->replace(out.pieces());
    if (!written)
        return fail(written.result());
    // What was written is the file's content, unless another writer has replaced it already.
    FileOutcome<HeldFile> held = HeldFile::open(file_, HeldFile::Content::IfMappable);
    if (held && held->identity() == *written) {
        hive_.adopt(std::move(out), std::move(*held));
        identity_ = *written;
        cached_ = true;
    }
    return {};
}

}  // namespace tintora
