#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/platform/HeldFile.h"
#include "core/registry/WineKey.h"

namespace tintora {

// What a WineHive holds: the file's bytes, where its sections begin, and the key tree built
// from the key lines. Keys and their names live in blocks owned here, so that a big tree
// costs few allocations and is freed without walking it.
class WineHiveState {
  public:
    struct Section {
        std::uint64_t start;  // of the key line
        WineKey* key;         // null when the key line was malformed
    };

    WineHiveState();
    WineHiveState(const WineHiveState&) = delete;
    WineHiveState& operator=(const WineHiveState&) = delete;

    // The bytes, kept by the hive (with the file version they are, if any) or by the file
    // version they come from.
    void setBytes(std::string bytes, std::optional<HeldFile> version = std::nullopt);
    void setBytes(HeldFile file);

    WineKey& root() { return *root_; }
    const WineKey& root() const { return *root_; }

    // A new key, not yet among its parent's subkeys; the name is copied.
    WineKey* makeKey(WineKey* parent, std::u16string_view name);
    WineKey* makeKey(WineKey* parent, std::string_view ascii);
    WineKey* findSubkey(const WineKey& parent, std::u16string_view name) const;
    // The subkey of that name, made (spelled as given) when missing.
    WineKey& subkey(WineKey& parent, std::u16string_view name, bool* created);
    void markDirty(WineKey& key);

    // Reads a key's values and options from its sections.
    std::unique_ptr<WineKey::Content> readContent(const WineKey& key) const;

    // The section after `section` that spells the same key, or WineKey::kNoSection.
    std::uint32_t nextSection(std::uint32_t section) const;
    // Where the bytes before the first key line end, and where a section's bytes end.
    std::size_t preambleEnd() const;
    std::size_t sectionEnd(std::size_t section) const;
    // Where the blank lines at the end of [start, end) begin (`end` when there are none).
    std::size_t trailingBlankLines(std::size_t start, std::size_t end) const;
    // Chains each key's sections anew from `sections`.
    void linkSections();
    // Adds `section`, the latest so far, to the key's sections.
    void addSection(WineKey& key, std::uint32_t section);

    std::string_view bytes;
    std::vector<Section> sections;
    std::vector<WineKey*> dirtyKeys;
    std::string unwritable;
    bool fresh = true;  // no file content yet: the first write adds the header
    bool changed = false;

  private:
    std::optional<HeldFile> file_;
    std::string owned_;
    std::unordered_map<std::uint32_t, std::uint32_t> moreSections_;  // of keys spelled twice
    // Subkeys of keys with many, for lookups by name; made when first needed.
    mutable std::unordered_map<const WineKey*, std::vector<WineKey*>> subkeyIndex_;
    struct KeyBlockFree {
        std::size_t count;
        void operator()(WineKey* keys) const;
    };
    std::vector<std::unique_ptr<WineKey, KeyBlockFree>> keyBlocks_;
    WineKey* keyNext_ = nullptr;
    std::size_t keysLeft_ = 0;
    WineKey* newKey(WineKey* parent);
    char* nameRoom(std::size_t size);

    std::vector<std::unique_ptr<char[]>> nameBlocks_;
    std::size_t nameRoom_ = 0;
    char* nameNext_ = nullptr;
    WineKey* root_;
};

}  // namespace tintora
