#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/RegistryStore.h"

namespace tintora {

struct WineValue {
    std::u16string name;  // spelled as first created
    RegValue value;
};

// One key of a Wine hive. Subkeys and values are kept in the registry's sorted order.
class WineKey {
  public:
    WineKey(std::u16string name, WineKey* parent) : name_(std::move(name)), parent_(parent) {}
    WineKey(const WineKey&) = delete;
    WineKey& operator=(const WineKey&) = delete;

    const std::u16string& name() const { return name_; }
    WineKey* parent() const { return parent_; }
    const std::vector<std::unique_ptr<WineKey>>& subkeys() const { return subkeys_; }
    const std::vector<WineValue>& values() const { return values_; }

    WineKey* findSubkey(std::u16string_view name) const;
    const WineValue* findValue(std::u16string_view name) const;
    // The subkey of that name, made (spelled as given) when missing.
    WineKey& subkey(std::u16string_view name, bool* created = nullptr);
    // Sets the data under a name matched regardless of case; a new name is spelled as
    // given. Returns false when the value already held exactly that data.
    bool putValue(std::u16string_view name, const RegValue& value);

    // Key option lines ("#class=...", "#link", unknown ones) other than the time, as read.
    std::vector<std::string>& options() { return options_; }
    const std::vector<std::string>& options() const { return options_; }
    // Indices of the file sections that spell this key, in file order.
    std::vector<std::size_t>& sections() { return sections_; }
    const std::vector<std::size_t>& sections() const { return sections_; }

    // A changed key gets a fresh time and its section written anew.
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }

    // Wine writes a section for a key with values, with no subkeys, or with options.
    bool needsSection() const { return !values_.empty() || subkeys_.empty() || !options_.empty(); }

  private:
    std::u16string name_;
    WineKey* parent_;
    std::vector<std::unique_ptr<WineKey>> subkeys_;
    std::vector<WineValue> values_;
    std::vector<std::string> options_;
    std::vector<std::size_t> sections_;
    bool dirty_ = false;
};

}  // namespace tintora
