#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/registry/WineHiveOutput.h"
#include "core/registry/WineHiveState.h"

namespace tintora {

// Writes a hive back as Wine's registry server saves it, changing only the sections of
// the keys that changed: the rest of the file is copied as runs of its own bytes.
class WineHiveWriter {
  public:
    WineHiveWriter(const WineHiveState& state, std::uint64_t now) : state_(state), now_(now) {}
    WineHiveOutput run();

  private:
    static constexpr std::uint32_t kNone = WineKey::kNoSection;

    struct Item {
        std::string_view text;
        std::size_t textAt = WineHiveOutput::kNew;  // where `text` is in the old bytes
        const std::string* tail = nullptr;          // new text after `text`
        std::string_view gap;                       // the blank lines after it, old bytes
        std::size_t gapAt = WineHiveOutput::kNew;
        bool added = false;           // not in the file before: needs a blank line around it
        bool endsFile = false;        // its gap is the file's own ending
        std::uint32_t first = kNone;  // the old sections it holds, [first, end)
        std::uint32_t end = kNone;
        WineKey* key = nullptr;  // the key of a section written anew
    };

    void addPreamble();
    void addRun(std::uint32_t first, std::uint32_t end);
    void addKey(const WineKey& key, std::uint32_t section);
    void keepValuesWhole();
    std::size_t danglingValue(std::size_t section, std::size_t end, std::u16string& name) const;
    std::size_t anchorOf(const WineKey& key) const;
    std::string_view old(std::size_t start, std::size_t end) const;
    const std::string& keep(std::string text);
    std::string keyText(const WineKey& key) const;
    void emit(std::string_view piece, std::size_t oldStart);

    const WineHiveState& state_;
    std::uint64_t now_;
    std::vector<Item> items_;
    WineHiveOutput out_;
    char last_ = 0;  // the last character written
};

}  // namespace tintora
