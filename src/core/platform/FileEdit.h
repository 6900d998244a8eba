#pragma once

#include <chrono>
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/platform/FileIdentity.h"
#include "core/platform/FileLock.h"
#include "core/platform/FileResult.h"

namespace tintora {

// One change of a file by our writers, as the INI engine and the hive store make it: the
// file lock held from before the read to after the replace, the caller's read and change in
// between, the new content put in place by a safe replace. Taking the lock creates a
// missing file; when the edit ends without a replace (nothing changed, a failure on the
// way) that file goes again, so no empty file is left where there was none.
class FileEdit {
  public:
    static FileOutcome<FileEdit> begin(const std::filesystem::path& file,
                                       std::chrono::milliseconds lockWait);

    // Replaces the file's content (replaceFileContents); gives the new file's identity.
    FileOutcome<FileIdentity> replace(const std::vector<std::string_view>& pieces);

    FileEdit(FileEdit&& other) noexcept;
    FileEdit& operator=(FileEdit&&) = delete;
    FileEdit(const FileEdit&) = delete;
    FileEdit& operator=(const FileEdit&) = delete;
    ~FileEdit();

  private:
    FileEdit(std::filesystem::path file, FileLock lock, bool existed);

    std::filesystem::path file_;
    FileLock lock_;
    bool existed_ = false;
    bool replaced_ = false;
};

}  // namespace tintora
