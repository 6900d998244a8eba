/*
 * Builds the program's version from the build constants and formats it as the line --version
 * prints.
 */
#include "core/app/Version.h"

#include "core/app/BuildInfo.h"

namespace tintora {

VersionInfo programVersion() {
    return {build::kProductName, build::kVersionMajor, build::kVersionMinor,
            build::kVersionRevision};
}

std::string versionLine(const VersionInfo& version) {
    return version.productName + " v" + std::to_string(version.major) + "." +
           std::to_string(version.minor) + " built " + std::to_string(version.revision);
}

}  // namespace tintora
