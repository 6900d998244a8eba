/*
 * Makes the calling thread obey file permissions for a scope: the constructor reads the thread's
 * capability sets, saves both effective words and, only when an override bit is set, clears those
 * bits; the destructor restores the saved effective words only if that clear succeeded.
 */
#include "support/posix/PermissionsHold.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace tintora::test {
namespace {

// Taken raw, as libcap would: a thread's own sets, not the process's.
bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH and CAP_FOWNER are all below 32, so they live in the first
// data word.
constexpr unsigned kOverrides =
    1u << CAP_DAC_OVERRIDE | 1u << CAP_DAC_READ_SEARCH | 1u << CAP_FOWNER;

}  // namespace

PermissionsHold::PermissionsHold() {
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false)) {
        ADD_FAILURE() << "cannot read this thread's capabilities";
        return;
    }
    effective_[0] = data[0].effective;
    effective_[1] = data[1].effective;
    if (!(data[0].effective & kOverrides))
        return;
    data[0].effective &= ~kOverrides;
    changed_ = capabilities(data, true);
    EXPECT_TRUE(changed_) << "cannot give up this thread's power over permissions";
}

PermissionsHold::~PermissionsHold() {
    if (!changed_)
        return;
    __user_cap_data_struct data[2] = {};
    capabilities(data, false);
    data[0].effective = effective_[0];
    data[1].effective = effective_[1];
    EXPECT_TRUE(capabilities(data, true)) << "cannot take back this thread's capabilities";
}

}  // namespace tintora::test
