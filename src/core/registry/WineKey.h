#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

class WineHiveState;

struct WineValue {
    std::u16string name;  // spelled as first created
    RegValue value;
};

// One key of a Wine hive. Subkeys are kept in the registry's sorted order. The values and
// option lines are read from the key's sections in the file when first asked for.
class WineKey {
  public:
    static constexpr std::uint32_t kNoSection = UINT32_MAX;

    WineKey() = default;
    WineKey(const WineKey&) = delete;
    WineKey& operator=(const WineKey&) = delete;
    ~WineKey();

    std::u16string_view name() const { return name_; }
    WineKey* parent() const { return parent_; }
    const std::vector<WineKey*>& subkeys() const { return subkeys_; }
    WineKey* findSubkey(std::u16string_view name) const;

    const std::vector<WineValue>& values() const { return content().values; }
    const WineValue* findValue(std::u16string_view name) const;
    // Key option lines ("#class=...", "#link", unknown ones) other than the time, as read.
    const std::vector<std::string>& options() const { return content().options; }

    // Sets the data under a name matched regardless of case; a new name is spelled as
    // given. Returns false when the value already held exactly that data.
    bool putValue(std::u16string_view name, const RegValue& value);

    // A changed key gets a fresh time and its section written anew.
    bool dirty() const { return dirty_; }

    // Wine writes a section for a key with values, with no subkeys, or with options.
    bool needsSection() const {
        return subkeys_.empty() || !values().empty() || !options().empty();
    }

    // The first of the file's sections that spell this key, in file order.
    std::uint32_t firstSection() const { return firstSection_; }

  private:
    friend class WineHiveState;
    friend class WineHive;
    friend class WineHiveIndexer;

    struct Content {
        std::vector<WineValue> values;
        std::vector<std::string> options;
    };
    const Content& content() const;
    std::size_t subkeyIndex(std::u16string_view name) const;  // where it is or would go

    std::u16string_view name_;  // kept by the hive
    WineKey* parent_ = nullptr;
    WineHiveState* state_ = nullptr;
    std::vector<WineKey*> subkeys_;
    mutable std::unique_ptr<Content> content_;  // null until read
    std::uint32_t firstSection_ = kNoSection;
    std::uint32_t lastSection_ = kNoSection;
    bool dirty_ = false;
    bool unsorted_ = false;  // subkeys came out of order and are sorted when the index is done
};

}  // namespace tintora
