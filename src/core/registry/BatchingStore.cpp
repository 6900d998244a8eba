/*
 * Checks each write as setValue receives it, then either writes it at once through write() or,
 * inside a batch, queues it for commitBatch to pass as one write(). The first failure of a batch
 * overrides the commit's own result, and last_ records every outcome.
 */
#include "core/registry/BatchingStore.h"

#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"

namespace tintora {

StoreResult BatchingStore::setValue(std::string_view keyPath, std::string_view valueName,
                                    const RegValue& value) {
    auto path = keyPathComponents(keyPath);
    std::u16string name = utf8ToUtf16(valueName);
    StoreResult result;
    if (!path)
        result = badKeyPath(keyPath);
    else if (auto unstorable = unstorableName(*path, name))
        result = std::move(*unstorable);
    else
        result = refusal(*path);
    if (result) {
        Write w{std::move(*path), std::move(name), value};
        if (inBatch_)
            batch_.push_back(std::move(w));
        else
            result = write({w});
    }
    // Only the first failure of a batch is kept, so the commit reports it even when the queued
    // writes succeed.
    if (inBatch_ && !result && batchFailure_.ok())
        batchFailure_ = result;
    return last_ = result;
}

void BatchingStore::beginBatch() {
    if (inBatch_)
        return;  // batches do not nest: the writes so far stay in the open one
    inBatch_ = true;
    batch_.clear();
    batchFailure_ = {};
}

StoreResult BatchingStore::commitBatch() {
    inBatch_ = false;
    StoreResult result = batch_.empty() ? StoreResult{} : write(batch_);
    batch_.clear();
    if (!batchFailure_.ok())
        result = batchFailure_;
    batchFailure_ = {};
    return last_ = result;
}

}  // namespace tintora
