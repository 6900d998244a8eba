#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/RegistryStore.h"
#include "core/registry/WineKey.h"

namespace tintora {

// A Wine registry file (user.reg) in memory: the key tree for lookups and edits, and
// the file's own bytes cut into sections, so that a rewrite changes only the sections of
// the keys that were edited and every other byte stays as it was.
class WineHive {
  public:
    static constexpr std::string_view kHeader = "WINE REGISTRY Version 2";

    WineHive();
    WineHive(WineHive&&) noexcept;
    WineHive& operator=(WineHive&&) noexcept;
    ~WineHive();

    // Reads the file as tolerantly as Wine does; never fails. An empty file is an empty
    // hive, which the first write fills with Wine's header.
    static WineHive parse(std::string_view bytes);

    // Why this file must not be rewritten (Wine itself would refuse it); empty if it may.
    const std::string& unwritableReason() const { return unwritable_; }
    bool writable() const { return unwritable_.empty(); }

    const WineKey& root() const { return *root_; }
    // The key at `path` (components, matched regardless of case), or null.
    const WineKey* findKey(const std::vector<std::u16string>& path) const;

    // Creates the key and its missing parents, then sets the value. Returns false when
    // nothing changed (the value already held that data).
    bool setValue(const std::vector<std::u16string>& path, std::u16string_view name,
                  const RegValue& value);
    bool changed() const { return changed_; }

    // The file's new content; changed keys get `now` (a FILETIME) as their time.
    std::string serialize(std::uint64_t now) const;

    // FILETIME (100 ns ticks since 1601) of a Unix time in 100 ns ticks.
    static std::uint64_t filetimeFromUnixTicks(std::int64_t ticks);

  private:
    struct Section {
        std::string body;  // the key line up to its last non-blank line
        std::string gap;   // the blank lines after it
        WineKey* key;      // null when the key line was malformed
    };
    class Parser;

    void serializeKey(std::string& out, const WineKey& key, std::uint64_t now) const;

    std::unique_ptr<WineKey> root_;
    std::string preamble_;     // header and global lines, before the first key line
    std::string preambleGap_;  // the blank lines after them
    std::vector<Section> sections_;
    std::string unwritable_;
    bool fresh_ = true;  // no file content yet: the first write adds the header
    bool changed_ = false;
};

}  // namespace tintora
