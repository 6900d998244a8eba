#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace tintora {

class WineKey;

// A hive's new content as it is written: runs of the old bytes and the text of the
// rewritten sections, with where each section now begins, so that the hive can take the
// written content as its own without reading it again.
class WineHiveOutput {
  public:
    const std::vector<std::string_view>& pieces() const { return pieces_; }
    std::size_t size() const { return size_; }
    std::string text() const;

  private:
    friend class WineHive;
    friend class WineHiveWriter;

    static constexpr std::size_t kNew = SIZE_MAX;
    struct Section {
        std::uint64_t start;
        WineKey* key;
    };

    std::vector<std::string_view> pieces_;
    std::vector<std::size_t> oldStarts_;  // per piece: where it was in the old bytes, or kNew
    std::deque<std::string> texts_;       // what the new pieces point into
    std::vector<Section> sections_;
    std::size_t size_ = 0;
    bool empty_ = true;  // nothing at all: a fresh hive with no change
};

}  // namespace tintora
