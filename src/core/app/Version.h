#pragma once

#include <string>

namespace tintora {

// The program's version information: product name, major and minor version, revision.
struct VersionInfo {
    std::string productName;
    int major = 0;
    int minor = 0;
    int revision = 0;
};

// This build's version, as CMake set it.
VersionInfo programVersion();

// "Tintora v0.90 built 92": plain decimal numbers, no leading zeros (minor 5 gives v0.5).
std::string versionLine(const VersionInfo& version);

}  // namespace tintora
