#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/platform/FileIdentity.h"

namespace tintora {

// One version of a file, kept open where the platform allows it. While it is held no other
// file can take its identity (a file system reuses the number of a replaced file only once
// nobody has it open), so a file found later with the same identity is this very version,
// unchanged. Windows refuses to rename a file over one that is held open, so there the
// version is not held and its identity is only as good as the file system makes it.
class HeldFile {
  public:
    // Opens the file and reads it whole into `content` when that is given (`spare`: room
    // to reserve beyond it). nullopt when it does not exist or can't be read; `error` then
    // gets a short reason.
    static std::optional<HeldFile> open(const std::filesystem::path& file,
                                        std::string* content = nullptr, std::size_t spare = 0,
                                        std::string* error = nullptr);
    // Whether a held version keeps its identity from other files on this platform.
    static bool keepsIdentity();

    HeldFile(HeldFile&& other) noexcept;
    HeldFile& operator=(HeldFile&& other) noexcept;
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile();

    const FileIdentity& identity() const { return identity_; }

  private:
    HeldFile(std::intptr_t handle, const FileIdentity& identity)
        : handle_(handle), identity_(identity) {}
    void close();

    std::intptr_t handle_ = -1;
    FileIdentity identity_;
};

}  // namespace tintora
