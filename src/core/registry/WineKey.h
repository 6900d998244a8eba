#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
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
// option lines are read from the key's sections in the file when first asked for. Keys
// live in blocks of their hive and link to their subkeys, so that a tree of a million keys
// costs no allocation of its own per key.
class WineKey {
  public:
    static constexpr std::uint32_t kNoSection = UINT32_MAX;

    // The subkeys in order, for range-for.
    class Subkeys {
      public:
        class iterator {
          public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = const WineKey*;
            using difference_type = std::ptrdiff_t;
            using pointer = const WineKey* const*;
            using reference = const WineKey*;
            explicit iterator(const WineKey* key = nullptr) : key_(key) {}
            const WineKey* operator*() const { return key_; }
            iterator& operator++() {
                key_ = key_->next_;
                return *this;
            }
            iterator operator++(int) {
                iterator was = *this;
                ++*this;
                return was;
            }
            bool operator==(const iterator&) const = default;

          private:
            const WineKey* key_;
        };
        explicit Subkeys(const WineKey* first) : first_(first) {}
        iterator begin() const { return iterator(first_); }
        iterator end() const { return iterator(); }
        bool empty() const { return first_ == nullptr; }

      private:
        const WineKey* first_;
    };

    WineKey() = default;
    WineKey(const WineKey&) = delete;
    WineKey& operator=(const WineKey&) = delete;
    ~WineKey();

    std::u16string name() const;  // spelled as first created
    // Compared with another name as the registry orders names (regardless of case).
    int compareName(std::u16string_view other) const;
    int compareName(std::string_view asciiOther) const;
    int compareName(const WineKey& other) const;
    WineKey* parent() const { return parent_; }
    Subkeys subkeys() const { return Subkeys(firstChild_); }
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
    bool needsSection() const { return !firstChild_ || !values().empty() || !options().empty(); }

    // The first and the last of the file's sections that spell this key.
    std::uint32_t firstSection() const { return firstSection_; }
    std::uint32_t lastSection() const { return lastSection_; }

  private:
    friend class WineHiveState;
    friend class WineHive;
    friend class WineHiveIndexer;

    struct Content {
        std::vector<WineValue> values;
        std::vector<std::string> options;
    };
    const Content& content() const;

    // Kept by the hive: ASCII names as bytes, others as UTF-16 units.
    std::string_view asciiName() const { return {static_cast<const char*>(name_), nameSize_}; }
    std::u16string_view wideName() const {
        return {static_cast<const char16_t*>(name_), nameSize_};
    }

    const void* name_ = nullptr;
    WineKey* parent_ = nullptr;
    WineKey* firstChild_ = nullptr;
    WineKey* next_ = nullptr;  // the next sibling
    WineHiveState* state_ = nullptr;
    mutable std::unique_ptr<Content> content_;  // null until read
    std::uint32_t nameSize_ = 0;
    std::uint32_t firstSection_ = kNoSection;
    std::uint32_t lastSection_ = kNoSection;
    bool wide_ = false;
    bool dirty_ = false;
    bool unsorted_ = false;  // subkeys came out of order and are sorted when the index is done
};

}  // namespace tintora
