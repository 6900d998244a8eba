#pragma once

#include <filesystem>
#include <memory>

#include "core/settings/IniFile.h"

namespace tintora {

// The parsed INI files that reads share. A file is read and parsed again only when its
// identity (size, modification time, inode) has changed since, so reading many values of
// one file costs one parse and then a stat per value.
class IniCache {
  public:
    // A missing or unreadable file reads as an empty one.
    static std::shared_ptr<const IniFile> load(const std::filesystem::path& file);

    // A writer that holds the file's lock hands over what it just wrote.
    static void remember(const std::filesystem::path& file, IniFile ini);
};

}  // namespace tintora
