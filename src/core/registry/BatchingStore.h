#pragma once

#include <string>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

// The write side that the stores which write a whole change at once share: a write is
// checked as it comes in, held while a batch is open, and carried out with the others of
// its batch in one write() at the commit.
class BatchingStore : public RegistryStore {
  public:
    StoreResult setValue(std::string_view keyPath, std::string_view valueName,
                         const RegValue& value) final;
    void beginBatch() final;
    StoreResult commitBatch() final;
    StoreResult lastResult() const final { return last_; }

  protected:
    struct Write {
        std::vector<std::u16string> path;
        std::u16string name;
        RegValue value;
    };

    // Why no write to the key at `path` may happen now; checked as each write comes in.
    virtual StoreResult refusal(const std::vector<std::u16string>& path) = 0;
    // Carries out the writes (one, or those of a batch in order) as one change.
    virtual StoreResult write(const std::vector<Write>& writes) = 0;

  private:
    bool inBatch_ = false;
    std::vector<Write> batch_;
    StoreResult batchFailure_;
    StoreResult last_;
};

}  // namespace tintora
