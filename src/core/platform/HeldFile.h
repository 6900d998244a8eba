#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/platform/FileIdentity.h"
#include "core/platform/FileResult.h"

namespace tintora {

// One version of a file, kept open where the platform allows it, with its content. While
// it is held no other file can take its identity (a file system reuses the number of a
// replaced file only once nobody has it open), so a file found later with the same
// identity is this very version, unchanged. Windows refuses to rename a file over one that
// is held open, so there the version is not held and its identity is only as good as the
// file system makes it.
//
// The content of a plain file is mapped rather than copied where that is safe: writers that
// replace a file by a rename (ours, and Wine for a plain user.reg) leave the mapped version
// as it was. A file reached through a link, or with several names, may be rewritten in
// place by others; its content is read.
class HeldFile {
  public:
    enum class Content {
        None,        // only the identity
        Whole,       // mapped or read
        IfMappable,  // mapped, or none
    };

    // Missing when the file does not exist, Io when it can't be read.
    static FileOutcome<HeldFile> open(const std::filesystem::path& file, Content content);
    // Whether a held version keeps its identity from other files on this platform.
    static bool keepsIdentity();

    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();

    const FileIdentity& identity() const { return identity_; }
    bool hasContent() const { return hasContent_; }
    std::string_view content() const { return map_ ? std::string_view(map_, mapSize_) : read_; }

  private:
    HeldFile() = default;
    void release();

    std::intptr_t handle_ = -1;
    FileIdentity identity_;
    const char* map_ = nullptr;
    std::size_t mapSize_ = 0;
    std::string read_;
    bool hasContent_ = false;
};

}  // namespace tintora
