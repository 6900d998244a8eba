#include "core/registry/WineHiveIndexer.h"

#include <algorithm>
#include <cstring>

#include "core/registry/RegistryNameOrder.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHive.h"
#include "core/registry/WineHiveLines.h"
#include "core/registry/WineHiveText.h"

namespace tintora {
namespace {

// Blanks that may stand before a key line's '[' (C's isspace, without the line end).
bool lineBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}

std::size_t find(std::string_view bytes, char c, std::size_t from) {
    const void* at = std::memchr(bytes.data() + from, c, bytes.size() - from);
    return at ? static_cast<std::size_t>(static_cast<const char*>(at) - bytes.data())
              : std::string_view::npos;
}

// How many bytes at `a` and `b` are the same, up to `size`.
std::size_t commonPrefix(const char* a, const char* b, std::size_t size) {
    std::size_t i = 0;
    for (std::uint64_t x, y; i + 8 <= size; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

template <class Units>
std::u16string foldedName(const WineKey* parent, Units name) {
    std::u16string folded(sizeof parent / sizeof(char16_t), u'\0');
    std::memcpy(folded.data(), &parent, sizeof parent);
    for (auto unit : name)
        folded.push_back(registryFold(static_cast<char16_t>(unit)));
    return folded;
}

}  // namespace

void WineHiveIndexer::run() {
    const std::size_t size = bytes_.size();
    if (size == 0)
        return;
    state_.fresh = false;
    // Room for a section every 64 bytes, more than Wine's files hold; memory that stays
    // unused is never touched.
    state_.sections.reserve(size / 64 + 16);
    const WineHiveLines::Line header = WineHiveLines::lineAt(bytes_, 0);
    checkHeader(header.text);
    secondLine_ = scanned_ = header.end;
    std::size_t pos = header.end;
    while (pos < size) {
        const std::size_t bracket = find(bytes_, '[', pos);
        if (bracket == std::string_view::npos)
            break;
        std::size_t lineStart = bracket;
        while (lineStart > pos && bytes_[lineStart - 1] != '\n')
            --lineStart;
        const std::size_t nl = find(bytes_, '\n', bracket);
        const std::size_t lineEnd = nl == std::string_view::npos ? size : nl + 1;
        bool blanks = true;
        for (std::size_t i = lineStart; i < bracket && blanks; ++i)
            blanks = lineBlank(bytes_[i]);
        if (blanks && isKeyLine(lineStart))
            addSection(lineStart, bracket, lineEnd);
        pos = lineEnd;
    }
    sortUnsorted();
}

void WineHiveIndexer::checkHeader(std::string_view first) {
    if (first == WineHive::kHeader)
        return;
    std::string shown;
    if (first.substr(0, 3) == "\xEF\xBB\xBF")
        shown = "it starts with a UTF-8 byte-order mark";
    else if (first.empty())
        shown = "its first line is empty";
    else
        shown = "its first line is \"" + std::string(first.substr(0, 60)) + "\"";
    state_.unwritable = shown + ", not \"" + std::string(WineHive::kHeader) + "\"";
}

// Whether the line that starts with '[' at `lineStart` is a key line, or the continuation
// of hex data that Wine's loader takes with the value before it.
bool WineHiveIndexer::isKeyLine(std::size_t lineStart) {
    if (lineStart == secondLine_ || !inKey_)
        return true;  // after the header or a bad key line no value is read
    std::size_t prev = lineStart - 1;
    while (prev > 0 && bytes_[prev - 1] != '\n')
        --prev;
    if (std::memchr(bytes_.data() + prev, '\\', lineStart - 1 - prev) == nullptr)
        return true;  // only a backslash continues a line
    // The line before continues hex data only if it is hex data itself (a continuation
    // starts with a digit or the backslash) or a value line whose data goes on; any other
    // line ends a value that it continues, and starts none.
    const std::string_view before = WineHiveLines::lineAt(bytes_.substr(0, lineStart), prev).text;
    const std::size_t first = skipWineSpace(before, 0);
    if (first == before.size())
        return true;
    const char c = before[first];
    if (c == '@' || c == '"') {
        WineHiveLines alone(bytes_, lineStart, lineStart);
        std::u16string name;
        bool goesOn = false;
        alone.skipValue(before.substr(first), name, &goesOn);
        if (!goesOn)
            return true;
    } else if (c != '\\' && !isHexDigit(c)) {
        return true;
    }
    // Follow the lines from the last known line start as the loader does, without
    // decoding any data.
    std::u16string name;
    while (scanned_ < lineStart) {
        WineHiveLines lines(bytes_, scanned_, bytes_.size());
        WineHiveLines::Line line;
        lines.next(line);
        const std::size_t p = skipWineSpace(line.text, 0);
        if (p < line.text.size() && (line.text[p] == '@' || line.text[p] == '"'))
            lines.skipValue(line.text.substr(p), name);
        scanned_ = lines.pos();
    }
    return scanned_ == lineStart;
}

void WineHiveIndexer::addSection(std::size_t lineStart, std::size_t bracket, std::size_t lineEnd) {
    WineKey* key = nullptr;
    std::size_t shared = 0;
    // A line end, carriage return or NUL before the ']' sends the line to the general reader.
    if (readPlainPath(bracket + 1, lineEnd, shared)) {
        key = walk(shared, true);
        lastParts_.swap(parts_);
        lastParts_.resize(lastKeys_.size());  // shorter where a name too long ended the walk
        lastPlain_ = true;
        lastFrom_ = bracket + 1;
    } else {
        const WineHiveLines::Line line = WineHiveLines::lineAt(bytes_, lineStart);
        std::u16string path;
        std::size_t i = bracket - lineStart + 1;
        if (parseWineText(line.text, i, ']', path)) {
            wideNames_ = splitRegistryPath(path);
            key = walk(0, false);
            lastPlain_ = false;
        }
    }
    const auto index = static_cast<std::uint32_t>(state_.sections.size());
    state_.sections.push_back({lineStart, key});
    if (key)
        state_.addSection(*key, index);
    inKey_ = key != nullptr;
    scanned_ = lineEnd;
}

// Walks down the tree along the key line's names from the depth that the previous key line shares,
// and keeps the keys passed for the next key line. A name longer than Wine keeps ends the
// walk: Wine makes the keys before it and drops the key line (null).
WineKey* WineHiveIndexer::walk(std::size_t shared, bool plain) {
    keys_.assign(lastKeys_.begin(), lastKeys_.begin() + static_cast<std::ptrdiff_t>(shared));
    WineKey* parent = shared ? keys_.back() : &state_.root();
    bool made = false;
    const std::size_t count = plain ? parts_.size() : wideNames_.size();
    for (std::size_t i = shared; i < count; ++i) {
        // Where the previous key line went through this parent, the subkey it took is the
        // last one; a parent made just now has none.
        const bool onPrevious =
            !made && (i == 0 || (i <= lastKeys_.size() && lastKeys_[i - 1] == parent));
        WineKey* last = onPrevious && i < lastKeys_.size() ? lastKeys_[i] : nullptr;
        const Name name = plain ? Name{bytes_.substr(parts_[i].start, parts_[i].size), {}, false}
                                : Name{{}, wideNames_[i], true};
        if ((plain ? name.ascii.size() : name.wide.size()) > kMaxKeyNameUnits) {
            parent = nullptr;
            break;
        }
        parent = child(*parent, name, onPrevious || made, last, made);
        keys_.push_back(parent);
    }
    lastKeys_.swap(keys_);
    return parent;
}

// Splits a key path of printable ASCII whose only escapes are the separators into its
// components; false for anything else, which the general text reader then takes. Key lines
// come in tree order, so most of a path repeats the previous one byte for byte: the
// components spelled within that repeat (`shared` of them) are taken from it unread.
bool WineHiveIndexer::readPlainPath(std::size_t from, std::size_t end, std::size_t& shared) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    // Whether any of 8 bytes is ']', '\\', a control character or not ASCII.
    auto special = [](std::uint64_t w) {
        auto zero = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
        return zero(w ^ (kOnes * ']')) | zero(w ^ (kOnes * '\\')) | ((w - kOnes * 0x20) & ~w) |
               (w & kHighs);
    };
    parts_.clear();
    const char* p = bytes_.data();
    std::size_t i = from;
    shared = 0;
    if (lastPlain_) {
        const std::size_t same =
            commonPrefix(p + lastFrom_, p + from, std::min(lastEnd_ + 1 - lastFrom_, end - from));
        for (const Part& part : lastParts_) {
            const std::size_t after = part.start + part.size - lastFrom_;
            // The separator after it, or the ']', is part of the repeat too.
            const bool last = lastFrom_ + after == lastEnd_;
            if (after + (last ? 1 : 2) > same)
                break;
            parts_.push_back({from + (part.start - lastFrom_), part.size});
            ++shared;
            i = from + after + 2;
            if (last) {
                lastEnd_ = from + after;
                return true;
            }
        }
    }
    std::size_t partStart = i;
    for (;;) {
        for (std::uint64_t w; i + 8 <= end; i += 8) {
            std::memcpy(&w, p + i, 8);
            if (special(w) & kHighs)
                break;
        }
        unsigned char c = 0;
        for (; i < end; ++i) {
            c = static_cast<unsigned char>(p[i]);
            if (c < 0x20 || c >= 0x80 || c == ']' || c == '\\')
                break;
        }
        if (i >= end)
            return false;
        if (c == ']') {
            if (i > partStart)
                parts_.push_back({partStart, i - partStart});
            lastEnd_ = i;
            return true;
        }
        if (c != '\\' || i + 1 >= end || p[i + 1] != '\\')
            return false;
        if (i > partStart)
            parts_.push_back({partStart, i - partStart});
        i += 2;
        partStart = i;
    }
}

// The subkey of that name, made when missing. Subkeys in Wine's order are appended after
// the last one; a parent whose subkeys come out of order, or whose last subkey is not
// known here, has them found by folded name and sorted once at the end.
WineKey* WineHiveIndexer::child(WineKey& parent, const Name& name, bool lastKnown, WineKey* last,
                                bool& made) {
    made = false;
    auto make = [&] {
        return name.isWide ? state_.makeKey(&parent, name.wide)
                           : state_.makeKey(&parent, name.ascii);
    };
    if (!parent.unsorted_ && lastKnown) {
        const int c = !last         ? -1
                      : name.isWide ? last->compareName(name.wide)
                                    : last->compareName(name.ascii);
        if (c == 0)
            return last;
        if (c < 0 && (last || !parent.firstChild_)) {
            WineKey* key = make();
            (last ? last->next_ : parent.firstChild_) = key;
            made = true;
            return key;
        }
    }
    if (!parent.unsorted_) {
        parent.unsorted_ = true;
        unsorted_.push_back(&parent);
        for (WineKey* sub = parent.firstChild_; sub; sub = sub->next_)
            unsortedChildren_.emplace(foldedName(&parent, sub->name()), sub);
    }
    auto [it, added] = unsortedChildren_.emplace(
        name.isWide ? foldedName(&parent, name.wide) : foldedName(&parent, name.ascii), nullptr);
    if (added) {
        WineKey* key = make();
        key->next_ = parent.firstChild_;
        parent.firstChild_ = key;
        it->second = key;
        made = true;
    }
    return it->second;
}

void WineHiveIndexer::sortUnsorted() {
    std::vector<WineKey*> list;
    for (WineKey* parent : unsorted_) {
        list.clear();
        for (WineKey* sub = parent->firstChild_; sub; sub = sub->next_)
            list.push_back(sub);
        std::sort(list.begin(), list.end(),
                  [](const WineKey* a, const WineKey* b) { return a->compareName(*b) < 0; });
        WineKey** at = &parent->firstChild_;
        for (WineKey* sub : list) {
            *at = sub;
            at = &sub->next_;
        }
        *at = nullptr;
        parent->unsorted_ = false;
    }
    unsorted_.clear();
    unsortedChildren_.clear();
}

}  // namespace tintora
