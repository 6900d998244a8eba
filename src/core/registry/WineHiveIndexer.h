#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/registry/WineHiveState.h"

namespace tintora {

// Finds the sections of a Wine registry file and builds the key tree from their key lines,
// without reading any value. Key lines are found by searching for '[' (rare elsewhere in
// these files); a candidate line is checked against what Wine's loader would make of the
// lines before it only when the line before it could continue hex data.
class WineHiveIndexer {
  public:
    explicit WineHiveIndexer(WineHiveState& state) : state_(state), bytes_(state.bytes) {}
    void run();

  private:
    struct Part {
        std::size_t start, size;  // raw bytes of a path component in the file
    };

    void checkHeader(std::string_view first);
    bool isKeyLine(std::size_t lineStart);
    void addSection(std::size_t lineStart, std::size_t bracket, std::size_t lineEnd);
    bool readPlainPath(std::size_t from, std::size_t textEnd, std::size_t& shared);
    // A component's name: ASCII bytes of the file, or UTF-16 units read from escapes.
    struct Name {
        std::string_view ascii;
        std::u16string_view wide;
        bool isWide;
    };
    WineKey* walk(std::size_t shared, bool plain);
    WineKey* child(WineKey& parent, const Name& name, bool lastKnown, WineKey* last, bool& made);
    void sortUnsorted();

    WineHiveState& state_;
    std::string_view bytes_;
    std::size_t secondLine_ = 0;  // where the line after the header begins
    std::size_t scanned_ = 0;     // a line start up to which the lines are known
    bool inKey_ = false;          // the latest key line was well formed
    // The path of the latest key line, to share the walk down the tree with the next one.
    bool lastPlain_ = false;
    std::size_t lastFrom_ = 0, lastEnd_ = 0;  // its path's bytes, up to the ']'
    std::vector<Part> parts_;
    std::vector<Part> lastParts_;
    std::vector<WineKey*> lastKeys_;
    std::vector<WineKey*> keys_;
    std::vector<std::u16string> wideNames_;  // of a key line with escapes
    // Subkeys of parents whose keys came out of order, found by parent and folded name.
    std::unordered_map<std::u16string, WineKey*> unsortedChildren_;
    std::vector<WineKey*> unsorted_;
};

}  // namespace tintora
