/*
 * Gives the window a WinePrefixStore on the prefix on POSIX; its Wine calls go to a StandInWine
 * created with the prefix.
 */
#include "core/registry/posix/WinePrefixStore.h"
#include "gui/support/FormHarness.h"
#include "support/posix/StandInWine.h"

namespace tintora::test {

void FormHarness::preparePrefix() {
    wine_ = std::make_shared<StandInWine>();
    StandInWine::addDrives(prefix_);
}

std::unique_ptr<RegistryStore> FormHarness::makeStore() {
    // The calls time out after kWineTimeout.
    return std::make_unique<WinePrefixStore>(prefix_, wine_->calls(kWineTimeout));
}

StandInWine& FormHarness::wine() {
    return *wine_;
}

}  // namespace tintora::test
