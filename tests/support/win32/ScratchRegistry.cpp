/*
 * Gives each test its own HKEY_CURRENT_USER key below Software\Tintora Tests, named from two
 * random numbers, with a Win32RegistryStore over it. The destructor removes the key again.
 */
#include "support/ScratchRegistry.h"

#include <windows.h>

#include <random>

#include "core/platform/win32/WideText.h"
#include "core/registry/win32/Win32RegistryStore.h"

namespace tintora::test {

struct ScratchRegistry::Impl {
    std::string key;
    Win32RegistryStore store;
    explicit Impl(std::string k) : key(k), store(std::move(k)) {}
};

ScratchRegistry::ScratchRegistry() {
    std::random_device rd;
    impl_ = std::make_unique<Impl>("Software\\Tintora Tests\\" + std::to_string(rd()) +
                                   std::to_string(rd()));
}

ScratchRegistry::~ScratchRegistry() {
    // This empties the key; RegDeleteKeyW then deletes the key itself.
    RegDeleteTreeW(HKEY_CURRENT_USER, toWide(impl_->key).c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, toWide(impl_->key).c_str());
}

RegistryStore& ScratchRegistry::store() {
    return impl_->store;
}

}  // namespace tintora::test
