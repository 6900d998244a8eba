/*
 * Serves HKEY_CURRENT_USER of a prefix from two stores, the user.reg file store and the
 * running-Wine store, and picks one per call by probing for a live wineserver. Reads inside the
 * running-Wine store's subtree follow the probe; other reads always use the file. A batch binds to
 * the store chosen at beginBatch and keeps it until commitBatch, so all its writes reach one store
 * even if Wine starts or ends meanwhile.
 */
#include "core/registry/posix/WinePrefixStore.h"

#include "core/registry/WineServerProbe.h"

namespace tintora {

WinePrefixStore::WinePrefixStore(std::filesystem::path prefixFolder, WineCalls calls)
    : prefix_(std::move(prefixFolder)),
      file_(prefix_ / "user.reg"),
      wine_(prefix_, std::string(kWineSubtree), std::move(calls)) {}

RegistryStore& WinePrefixStore::current() {
    // The probe runs on every call; nothing about Wine's state is cached.
    if (wineServerRunning(prefix_))
        return wine_;
    return file_;
}

void WinePrefixStore::readAhead() {
    // With a server running, nothing is read ahead: covered keys would be read through Wine, and
    // other keys are read from the file when asked.
    if (!wineServerRunning(prefix_))
        file_.readAhead();
}

// Outside ICQ's keys the file is read even while Wine runs: it is what Wine loaded.
RegistryStore& WinePrefixStore::reader(std::string_view keyPath) {
    // Remembered so lastReadResult reports the store that served the latest read.
    lastReader_ = wine_.covers(keyPath) ? &current() : &file_;
    return *lastReader_;
}

std::optional<RegValue> WinePrefixStore::queryValue(std::string_view keyPath,
                                                    std::string_view valueName) {
    return reader(keyPath).queryValue(keyPath, valueName);
}

std::optional<std::vector<std::string>> WinePrefixStore::subKeys(std::string_view keyPath) {
    return reader(keyPath).subKeys(keyPath);
}

StoreResult WinePrefixStore::setValue(std::string_view keyPath, std::string_view valueName,
                                      const RegValue& value) {
    RegistryStore& store = batch_ ? *batch_ : current();
    const StoreResult result = store.setValue(keyPath, valueName, value);
    // Inside a batch, last_ waits for commitBatch, which gives the batch's overall result.
    if (!batch_)
        last_ = result;
    return result;
}

void WinePrefixStore::beginBatch() {
    // A second beginBatch before commit is ignored; the batch stays with its first store.
    if (batch_)
        return;
    batch_ = &current();
    batch_->beginBatch();
}

StoreResult WinePrefixStore::commitBatch() {
    // Committing with no batch open reports success and does nothing else.
    if (!batch_)
        return last_ = {};
    RegistryStore* store = batch_;
    // Cleared before committing, so later calls probe again even if the commit fails.
    batch_ = nullptr;
    return last_ = store->commitBatch();
}

}  // namespace tintora
