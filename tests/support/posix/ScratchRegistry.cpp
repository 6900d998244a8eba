/*
 * On POSIX, a WineHiveStore on user.reg inside a TempDir; because it is declared after dir, the
 * store is destroyed before its folder is removed.
 */
#include "support/ScratchRegistry.h"

#include "core/registry/WineHiveStore.h"
#include "support/TestSupport.h"

namespace tintora::test {

struct ScratchRegistry::Impl {
    TempDir dir;
    WineHiveStore store{dir / "user.reg"};
};

ScratchRegistry::ScratchRegistry() : impl_(std::make_unique<Impl>()) {}

ScratchRegistry::~ScratchRegistry() = default;

RegistryStore& ScratchRegistry::store() {
    return impl_->store;
}

}  // namespace tintora::test
