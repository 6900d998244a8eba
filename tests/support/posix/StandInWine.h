#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/registry/RegeditFile.h"
#include "core/registry/posix/RunningWineStore.h"
#include "support/TestSupport.h"

namespace tintora::test {

// A `wine` of the test's own, alone on a search path of its own, for the store's calls
// into a running Wine. It answers `reg export` with the keys it was given (or, given
// none, as Wine does for a key that does not exist), `reg query` alike, and takes any
// `regedit /S` import without applying it. Or it is missing, hangs, or fails every call.
class StandInWine {
  public:
    enum class Behaviour { Answers, Missing, Hangs, Fails };

    StandInWine();

    void setBehaviour(Behaviour behaviour);
    // The keys of ICQ's subtree that `reg export` writes; none: the subtree is absent.
    void setExport(const std::vector<RegeditKey>& keys);

    // How a store calls this Wine, with one timeout for every call.
    WineCalls calls(std::chrono::milliseconds timeout) const;
    // The calls so far, one line each ("reg export HKEY_CURRENT_USER\... C:\... /y").
    std::vector<std::string> log() const;
    // The last file handed to `regedit /S`, as it was then; empty when there was none.
    std::string lastImport() const;

    // Gives a folder that stands in for a prefix what every real prefix has: its drives
    // (C: its own drive_c, with the windows\temp folder, and Z: the whole file system).
    static void addDrives(const std::filesystem::path& prefix);

  private:
    TempDir dir_;
};

}  // namespace tintora::test
