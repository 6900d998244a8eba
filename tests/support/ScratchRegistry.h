#pragma once

#include <memory>

#include "core/registry/RegistryStore.h"

namespace tintora::test {

// The platform's own registry store on an empty registry that the test may fill and that
// leaves nothing behind: a file store on a temp user.reg on POSIX, the Win32 store rooted
// at a scratch key below HKEY_CURRENT_USER on Windows.
class ScratchRegistry {
  public:
    ScratchRegistry();
    ~ScratchRegistry();
    ScratchRegistry(const ScratchRegistry&) = delete;
    ScratchRegistry& operator=(const ScratchRegistry&) = delete;

    RegistryStore& store();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tintora::test
