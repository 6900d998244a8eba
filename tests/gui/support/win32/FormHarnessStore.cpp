/*
 * Gives the window a WineHiveStore directly on the prefix's user.reg; the prefix needs no
 * preparation.
 */
#include "core/registry/WineHiveStore.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {

void FormHarness::preparePrefix() {}

std::unique_ptr<RegistryStore> FormHarness::makeStore() {
    return std::make_unique<WineHiveStore>(hive());
}

}  // namespace tintora::test
