/*
 * Keeps a hive file's bytes and builds its key tree, taking keys and their names from blocks owned
 * here. newKey and nameRoom hand out those slots, makeKey joins them, and subkey keeps each
 * parent's child chain sorted by name, which findSubkey relies on to stop early or to
 * binary-search a cached list. Each key's sections are chained through firstSection_, lastSection_
 * and moreSections_. linkSections rebuilds that chain after `sections` changes; nextSection and
 * readContent then follow it.
 */
#include "core/registry/WineHiveState.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "core/platform/BulkMemory.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/registry/WineHiveLines.h"
#include "core/registry/WineHiveText.h"

namespace tintora {
namespace {

// Keys come in blocks that double up to 2 MB, where huge pages make them cheap to fill.
constexpr std::size_t kKeyBlock = (std::size_t{2} << 20) / sizeof(WineKey);
// A name longer than this gets a block of exactly its own size.
constexpr std::size_t kNameBlock = 32768;
// Up to this many subkeys a lookup walks them; above, it searches a sorted list.
constexpr std::size_t kFewSubkeys = 16;

// Only the text is lowercased, so `prefix` must already be lowercase: "#TIME=1" matches "#time=".
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

bool blankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

// makeKey uses the block members, which root_ follows in the declaration order, so they are set up
// before the root is made.
WineHiveState::WineHiveState() : root_(makeKey(nullptr, std::string_view())) {}

void WineHiveState::setBytes(std::string bytes, std::optional<HeldFile> version) {
    owned_ = std::move(bytes);
    this->bytes = owned_;
    file_ = std::move(version);
}

// `bytes` then points into the held file's content, so the file is kept in file_ for as long as
// the view is used.
void WineHiveState::setBytes(HeldFile file) {
    file_ = std::move(file);
    owned_.clear();
    bytes = file_->content();
}

void WineHiveState::KeyBlockFree::operator()(WineKey* keys) const {
    std::destroy_n(keys, count);
    freeBulk(keys, count * sizeof(WineKey));
}

WineKey* WineHiveState::newKey(WineKey* parent) {
    // Block sizes run 32, 64, 128 keys and so on, one doubling per existing block, until they
    // reach kKeyBlock.
    if (keysLeft_ == 0) {
        // Small hives stay small; big ones grow in big blocks.
        const std::size_t size =
            std::min(kKeyBlock, std::size_t{32} << std::min<std::size_t>(keyBlocks_.size(), 16));
        auto* keys = static_cast<WineKey*>(allocateBulk(size * sizeof(WineKey)));
        // Every slot is constructed, because KeyBlockFree destroys all `count` keys of a block,
        // including those never handed out.
        std::uninitialized_value_construct_n(keys, size);
        std::unique_ptr<WineKey, KeyBlockFree> block(keys, KeyBlockFree{size});
        keyBlocks_.push_back(std::move(block));
        keyNext_ = keys;
        keysLeft_ = size;
    }
    WineKey* key = keyNext_++;
    --keysLeft_;
    key->parent_ = parent;
    key->state_ = this;
    return key;
}

// Room for `size` bytes of names, aligned for UTF-16 units.
char* WineHiveState::nameRoom(std::size_t size) {
    // pad is 1 at an odd address, so each request begins on an even byte. A fresh block from new[]
    // is already aligned enough to need no pad.
    const std::size_t pad = reinterpret_cast<std::uintptr_t>(nameNext_) & 1;
    if (size + pad > nameRoom_) {
        const std::size_t room = std::max(kNameBlock, size);
        // Whatever room was left in the previous block is given up.
        nameBlocks_.emplace_back(new char[room]);
        nameNext_ = nameBlocks_.back().get();
        nameRoom_ = room;
    } else {
        nameNext_ += pad;
        nameRoom_ -= pad;
    }
    char* at = nameNext_;
    nameNext_ += size;
    nameRoom_ -= size;
    return at;
}

WineKey* WineHiveState::makeKey(WineKey* parent, std::string_view ascii) {
    WineKey* key = newKey(parent);
    char* at = nameRoom(ascii.size());
    // Before any block exists, nameRoom(0) returns null, as it does for the root made in the
    // constructor, so memcpy is skipped.
    if (!ascii.empty())
        std::memcpy(at, ascii.data(), ascii.size());
    key->name_ = at;
    key->nameSize_ = static_cast<std::uint32_t>(ascii.size());
    return key;
}

WineKey* WineHiveState::makeKey(WineKey* parent, std::u16string_view name) {
    WineKey* key = newKey(parent);
    // Names that are all ASCII take one byte per unit, and others take raw UTF-16. In both cases
    // nameSize_ counts units: u"Café" uses 8 bytes with wide_ set.
    if (std::all_of(name.begin(), name.end(), [](char16_t u) { return u < 0x80; })) {
        char* at = nameRoom(name.size());
        for (std::size_t i = 0; i < name.size(); ++i)
            at[i] = static_cast<char>(name[i]);
        key->name_ = at;
        key->nameSize_ = static_cast<std::uint32_t>(name.size());
        return key;
    }
    char* at = nameRoom(name.size() * sizeof(char16_t));
    std::memcpy(at, name.data(), name.size() * sizeof(char16_t));
    key->name_ = at;
    key->nameSize_ = static_cast<std::uint32_t>(name.size());
    key->wide_ = true;
    return key;
}

// Without an index, the sorted chain is walked until a name compares equal or greater. Reaching a
// 17th child builds a sorted vector of every child, which is cached per parent for binary search.
WineKey* WineHiveState::findSubkey(const WineKey& parent, std::u16string_view name) const {
    auto found = subkeyIndex_.find(&parent);
    if (found == subkeyIndex_.end()) {
        std::size_t count = 0;
        for (const WineKey* k = parent.firstChild_; k; k = k->next_) {
            if (++count > kFewSubkeys)
                break;
            const int c = k->compareName(name);
            if (c >= 0)
                return c == 0 ? const_cast<WineKey*>(k) : nullptr;
        }
        // The chain ended within 16 children without a match.
        if (count <= kFewSubkeys)
            return nullptr;
        std::vector<WineKey*> list;
        for (WineKey* k = parent.firstChild_; k; k = k->next_)
            list.push_back(k);
        found = subkeyIndex_.emplace(&parent, std::move(list)).first;
    }
    const auto& list = found->second;
    auto it = std::lower_bound(
        list.begin(), list.end(), name,
        [](const WineKey* k, std::u16string_view n) { return k->compareName(n) < 0; });
    return it != list.end() && (*it)->compareName(name) == 0 ? *it : nullptr;
}

// `created` must not be null.
WineKey& WineHiveState::subkey(WineKey& parent, std::u16string_view name, bool* created) {
    if (WineKey* found = findSubkey(parent, name)) {
        *created = false;
        return *found;
    }
    WineKey* key = makeKey(&parent, name);
    // A key made here has no section to read its values from.
    key->content_ = std::make_unique<WineKey::Content>();
    WineKey** at = &parent.firstChild_;
    // The new key goes before the first sibling that sorts at or after it, which keeps the chain
    // sorted. No equal name exists, because findSubkey failed.
    while (*at && (*at)->compareName(name) < 0)
        at = &(*at)->next_;
    key->next_ = *at;
    *at = key;
    // A cached list would be missing the new key, so it is dropped and rebuilt at the next lookup.
    subkeyIndex_.erase(&parent);
    *created = true;
    return *key;
}

// Each key enters dirtyKeys once.
void WineHiveState::markDirty(WineKey& key) {
    if (key.dirty_)
        return;
    key.dirty_ = true;
    dirtyKeys.push_back(&key);
}

std::size_t WineHiveState::preambleEnd() const {
    return sections.empty() ? bytes.size() : static_cast<std::size_t>(sections.front().start);
}

std::size_t WineHiveState::sectionEnd(std::size_t section) const {
    // Sections must be in order of their start for the next start to end this one.
    return section + 1 < sections.size() ? static_cast<std::size_t>(sections[section + 1].start)
                                         : bytes.size();
}

// Steps back one line at a time while the lines are blank. In "x=1\n\n \n" (0 to 8), " \n" and
// "\n" are blank and "x=1\n" is not, so the result is 4.
std::size_t WineHiveState::trailingBlankLines(std::size_t start, std::size_t end) const {
    std::size_t gap = end;
    while (gap > start) {
        // The line that ends at `gap`: its line end, if any, is its last byte.
        const std::size_t textEnd = bytes[gap - 1] == '\n' ? gap - 1 : gap;
        std::size_t lineStart = textEnd;
        while (lineStart > start && bytes[lineStart - 1] != '\n')
            --lineStart;
        if (!blankLine(std::string_view(bytes).substr(lineStart, gap - lineStart)))
            break;
        gap = lineStart;
    }
    return gap;
}

std::unique_ptr<WineKey::Content> WineHiveState::readContent(const WineKey& key) const {
    auto content = std::make_unique<WineKey::Content>();
    std::vector<WineValue> read;  // in file order; sorted below in one go
    std::u16string name;
    RegValue value;
    // The first line of every section is the key line and is skipped. Values may come from several
    // sections of the same key.
    for (std::uint32_t s = key.firstSection_; s != WineKey::kNoSection; s = nextSection(s)) {
        WineHiveLines lines(bytes, static_cast<std::size_t>(sections[s].start), sectionEnd(s));
        WineHiveLines::Line line;
        lines.next(line);  // the key line
        while (lines.next(line)) {
            const std::string_view text = line.text;
            const std::size_t p = skipWineSpace(text, 0);
            if (p >= text.size())
                continue;
            if (text[p] == '@' || text[p] == '"') {
                if (lines.parseValue(text.substr(p), name, value))
                    read.push_back(WineValue{name, std::move(value)});
            } else if (text[p] == '#' && !startsWithNoCase(text.substr(p), "#time=")) {
                // A changed key gets a fresh time; others keep their bytes. A CR left at
                // the end (the line ended in several) would be taken for part of the line
                // end once written back, so the option is kept as that reading gives it.
                std::string_view option = text.substr(p);
                // The option is never empty, since it begins with '#'.
                while (option.back() == '\r')
                    option.remove_suffix(1);
                content->options.emplace_back(option);
            }
        }
    }
    // The same name twice: the last line's data under the first line's spelling, as Wine.
    std::stable_sort(read.begin(), read.end(), [](const WineValue& a, const WineValue& b) {
        return compareRegistryNames(a.name, b.name) < 0;
    });
    auto& values = content->values;
    values.reserve(read.size());
    // Stable sorting keeps file order among equal names. The first entry of each run keeps its
    // spelling and later ones replace its data.
    for (auto& v : read) {
        if (!values.empty() && sameRegistryName(values.back().name, v.name))
            values.back().value = std::move(v.value);
        else
            values.push_back(std::move(v));
    }
    return content;
}

std::uint32_t WineHiveState::nextSection(std::uint32_t section) const {
    const WineKey* key = sections[section].key;
    if (!key || key->lastSection_ == section)
        return WineKey::kNoSection;
    // at() throws if the chain lacks this link.
    return moreSections_.at(section);
}

// Dirty keys are reset too, so one that no section names any longer keeps no old indices. Sections
// are then added in ascending order.
void WineHiveState::linkSections() {
    moreSections_.clear();
    for (WineKey* key : dirtyKeys)
        key->firstSection_ = key->lastSection_ = WineKey::kNoSection;
    for (const Section& s : sections)
        if (s.key)
            s.key->firstSection_ = s.key->lastSection_ = WineKey::kNoSection;
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (sections[i].key)
            addSection(*sections[i].key, static_cast<std::uint32_t>(i));
}

// For a key in sections 3 and 7, firstSection_ is 3, moreSections_[3] is 7 and lastSection_ is 7.
void WineHiveState::addSection(WineKey& key, std::uint32_t section) {
    if (key.lastSection_ == WineKey::kNoSection)
        key.firstSection_ = section;
    else
        moreSections_[key.lastSection_] = section;
    key.lastSection_ = section;
}

}  // namespace tintora
