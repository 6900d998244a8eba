#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/platform/FileResult.h"

namespace tintora {

// A temp file that a Windows program of a Wine prefix can be given by name. It is made
// fresh by us (mkstemps: a new name, no link that someone planted is followed) in the
// prefix's own temp folder where it has one, and named through the prefix's own drive
// letters, so no particular drive (Z: is often removed) is needed. Removed at scope end.
class WineTempFile {
  public:
    WineTempFile(const std::filesystem::path& prefixFolder, std::string_view suffix);
    ~WineTempFile();
    WineTempFile(const WineTempFile&) = delete;
    WineTempFile& operator=(const WineTempFile&) = delete;

    // False when no such file could be made; error() says why.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    const std::filesystem::path& path() const { return path_; }
    // As the prefix's programs name it, e.g. C:\windows\temp\tintora-Xq3bZ1.reg.
    const std::string& windowsName() const { return windowsName_; }

    FileResult write(std::string_view bytes);

  private:
    int fd_ = -1;
    std::filesystem::path path_;
    std::string windowsName_;
    std::string error_;
};

}  // namespace tintora
