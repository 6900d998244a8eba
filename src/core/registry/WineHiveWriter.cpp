#include "core/registry/WineHiveWriter.h"

#include <algorithm>
#include <cstdio>

#include "core/registry/RegistryNameOrder.h"
#include "core/registry/WineHiveLines.h"
#include "core/registry/WineHiveText.h"

namespace tintora {
namespace {

constexpr char kNameQuotes[2] = {'"', '"'};
constexpr char kKeyQuotes[2] = {'[', ']'};

// The header of a file we create. No "#arch" line: only Wine knows the prefix's
// architecture, a wrong one makes it refuse the file, and a missing one is accepted.
constexpr std::string_view kNewFileHeader =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n";

bool isTerminatedString(const RegValue& v) {
    const auto& d = v.data;
    return d.size() >= 2 && d.size() % 2 == 0 && d[d.size() - 1] == 0 && d[d.size() - 2] == 0;
}

void appendValue(std::string& out, std::u16string_view name, const RegValue& v) {
    std::size_t count;
    if (!name.empty()) {
        out += '"';
        count = 1 + appendWineText(out, name, kNameQuotes);
        // Wine drops a name's last NUL when it saves, which can make it another value's
        // name; written out, the name reads back as it was read.
        if (name.back() == 0) {
            out += "\\0";
            count += 2;
        }
        out += "\"=";
        count += 2;
    } else {
        out += "@=";
        count = 2;
    }
    char buf[32];
    switch (v.type) {
        case regtype::Sz:
        case regtype::ExpandSz:
        case regtype::MultiSz:
            if (!isTerminatedString(v))
                break;
            if (v.type != regtype::Sz) {
                std::snprintf(buf, sizeof buf, "str(%x):", static_cast<unsigned>(v.type));
                out += buf;
            }
            out += '"';
            {
                std::u16string text;
                for (std::size_t i = 0; i + 1 < v.data.size(); i += 2)
                    text.push_back(static_cast<char16_t>(v.data[i] | (v.data[i + 1] << 8)));
                appendWineText(out, text, kNameQuotes);
            }
            out += "\"\n";
            return;
        case regtype::Dword:
            if (v.data.size() != 4)
                break;
            std::snprintf(buf, sizeof buf, "dword:%08x\n",
                          static_cast<unsigned>(v.data[0] | (v.data[1] << 8) | (v.data[2] << 16) |
                                                (static_cast<unsigned>(v.data[3]) << 24)));
            out += buf;
            return;
        default:
            break;
    }
    if (v.type == regtype::Binary) {
        out += "hex:";
        count += 4;
    } else {
        int n = std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(v.type));
        out += buf;
        count += static_cast<std::size_t>(n);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    for (std::size_t i = 0; i < v.data.size(); ++i) {
        out += kDigits[v.data[i] >> 4];
        out += kDigits[v.data[i] & 15];
        count += 2;
        if (i + 1 < v.data.size()) {
            out += ',';
            if (++count > 76) {
                out += "\\\n  ";
                count = 2;
            }
        }
    }
    out += '\n';
}

void appendKeyPath(std::string& out, const WineKey& key) {
    std::vector<const WineKey*> path;  // no recursion: keys may nest a million deep
    for (const WineKey* k = &key; k->parent(); k = k->parent())
        path.push_back(k);
    for (std::size_t i = path.size(); i-- > 0;) {
        appendWineText(out, path[i]->name(), kKeyQuotes);
        if (i > 0)
            out += "\\\\";
    }
}

std::size_t depth(const WineKey* key) {
    std::size_t d = 0;
    for (; key->parent(); key = key->parent())
        ++d;
    return d;
}

// Whether `a` comes before `b` when the tree is walked depth first, as Wine writes it.
bool treeOrder(const WineKey* a, const WineKey* b) {
    std::size_t da = depth(a);
    std::size_t db = depth(b);
    const WineKey* x = a;
    const WineKey* y = b;
    for (; da > db; --da)
        x = x->parent();
    for (; db > da; --db)
        y = y->parent();
    if (x == y)
        return depth(a) < depth(b);  // an ancestor comes first
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->compareName(*y) < 0;
}

// The key before `key` when the tree is walked depth first, or null for the root.
const WineKey* previousInTree(const WineKey& key) {
    const WineKey* parent = key.parent();
    if (!parent)
        return nullptr;
    const WineKey* before = nullptr;
    for (const WineKey* sibling : parent->subkeys()) {
        if (sibling == &key)
            break;
        before = sibling;
    }
    if (!before)
        return parent;
    for (;;) {
        const WineKey* last = nullptr;
        for (const WineKey* sub : before->subkeys())
            last = sub;
        if (!last)
            return before;
        before = last;
    }
}

}  // namespace

WineHiveOutput WineHiveWriter::run() {
    if (state_.fresh && !state_.changed)
        return out_;
    out_.empty_ = false;
    const auto count = static_cast<std::uint32_t>(state_.sections.size());

    // The sections of changed keys, and the changed keys that get a section of their own.
    std::vector<std::uint32_t> touched;
    std::vector<const WineKey*> added;
    for (const WineKey* key : state_.dirtyKeys) {
        for (std::uint32_t s = key->firstSection(); s != kNone; s = state_.nextSection(s))
            touched.push_back(s);
        if (key->firstSection() == kNone && key->needsSection())
            added.push_back(key);
    }
    std::sort(touched.begin(), touched.end());
    std::sort(added.begin(), added.end(), treeOrder);
    // A new key follows the section of the nearest key before it in tree order (in a file in
    // Wine's order: just before the first key after it); 0 is the preamble, s + 1 section s.
    std::vector<std::pair<std::size_t, const WineKey*>> placed;
    for (const WineKey* key : added)
        placed.emplace_back(anchorOf(*key), key);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    addPreamble();
    std::size_t p = 0;
    auto placeAfter = [&](std::size_t anchor) {
        for (; p < placed.size() && placed[p].first == anchor; ++p)
            addKey(*placed[p].second, kNone);
    };
    placeAfter(0);
    std::uint32_t from = 0;
    std::size_t t = 0;
    for (;;) {
        const std::uint32_t nextTouched = t < touched.size() ? touched[t] : count;
        const std::uint32_t nextAnchor =
            p < placed.size() ? static_cast<std::uint32_t>(placed[p].first - 1) : count;
        if (nextTouched == count && nextAnchor == count)
            break;
        if (nextTouched <= nextAnchor) {
            addRun(from, nextTouched);
            const WineKey& key = *state_.sections[nextTouched].key;
            if (nextTouched == key.firstSection() && key.needsSection())
                addKey(key, nextTouched);
            from = nextTouched + 1;
            ++t;
        } else {
            addRun(from, nextAnchor + 1);
            from = nextAnchor + 1;
        }
        placeAfter(from);
    }
    addRun(from, count);
    keepValuesWhole();

    // Joined as Wine separates keys: one blank line before each key line.
    for (std::size_t k = 0; k < items_.size(); ++k) {
        const Item& item = items_[k];
        if (k > 0) {
            const Item& prev = items_[k - 1];
            emit(prev.gap, prev.gapAt);
            if (last_ != 0 && last_ != '\n')
                emit("\n", WineHiveOutput::kNew);
            if (prev.gap.empty() && (prev.added || item.added))
                emit("\n", WineHiveOutput::kNew);
        }
        const std::size_t at = out_.size_;
        if (item.key) {
            out_.sections_.push_back({at, item.key});
        } else {
            for (std::uint32_t s = item.first; s < item.end; ++s)
                out_.sections_.push_back(
                    {at + (state_.sections[s].start - state_.sections[item.first].start),
                     state_.sections[s].key});
        }
        emit(item.text, item.textAt);
        if (item.tail)
            emit(*item.tail, WineHiveOutput::kNew);
    }
    if (items_.back().endsFile)
        emit(items_.back().gap, items_.back().gapAt);
    return std::move(out_);
}

std::string_view WineHiveWriter::old(std::size_t start, std::size_t end) const {
    return std::string_view(state_.bytes).substr(start, end - start);
}

const std::string& WineHiveWriter::keep(std::string text) {
    return out_.texts_.emplace_back(std::move(text));
}

void WineHiveWriter::addPreamble() {
    Item item;
    if (state_.fresh) {
        item.text = kNewFileHeader;
        item.added = true;
    } else {
        const std::size_t end = state_.preambleEnd();
        const std::size_t gap = state_.trailingBlankLines(0, end);
        item.text = old(0, gap);
        item.textAt = 0;
        item.gap = old(gap, end);
        item.gapAt = gap;
        item.endsFile = state_.sections.empty();
    }
    items_.push_back(item);
}

// Untouched sections [first, end), as they are in the file.
void WineHiveWriter::addRun(std::uint32_t first, std::uint32_t end) {
    if (first >= end)
        return;
    const std::size_t start = state_.sections[first].start;
    const std::size_t stop = state_.sectionEnd(end - 1);
    const std::size_t gap = state_.trailingBlankLines(state_.sections[end - 1].start, stop);
    Item item;
    item.text = old(start, gap);
    item.textAt = start;
    item.gap = old(gap, stop);
    item.gapAt = gap;
    item.endsFile = end == state_.sections.size();
    item.first = first;
    item.end = end;
    items_.push_back(item);
}

// A key written whole, in its first section (keeping the blank lines after it) or as a
// new section.
void WineHiveWriter::addKey(const WineKey& key, std::uint32_t section) {
    Item item;
    item.text = keep(keyText(key));
    item.key = const_cast<WineKey*>(&key);
    if (section == kNone) {
        item.added = true;
    } else {
        const std::size_t stop = state_.sectionEnd(section);
        const std::size_t gap = state_.trailingBlankLines(state_.sections[section].start, stop);
        item.gap = old(gap, stop);
        item.gapAt = gap;
        item.endsFile = section + 1 == state_.sections.size();
    }
    items_.push_back(item);
}

// Hex data continued on the next line must keep the line that ends it. A file cut short
// in the middle of such data reads as a typeless empty value, as in Wine; when more is
// written after it, that value is written as Wine reads it. And when the old file's end is
// left out, the blank lines that ended such data in the last section stay.
void WineHiveWriter::keepValuesWhole() {
    const std::size_t count = state_.sections.size();
    if (count == 0)
        return;
    if (items_.back().end != count) {
        for (Item& item : items_) {
            if (item.key || item.end != count)
                continue;
            std::u16string name;
            const std::size_t at = danglingValue(count - 1, state_.bytes.size(), name);
            if (at != std::string_view::npos) {
                std::string closed;
                appendValue(closed, name, RegValue{});
                item.text = old(item.textAt, at);
                item.tail = &keep(std::move(closed));
                item.gap = {};
            }
        }
    }
    Item& last = items_.back();
    std::u16string name;
    if (!last.key && last.end != kNone && !last.endsFile && !last.gap.empty() &&
        danglingValue(last.end - 1, last.gapAt, name) != std::string_view::npos)
        last.endsFile = true;
}

// Where the value line begins whose hex data is still continued when the section's lines
// end at `end`, or npos.
std::size_t WineHiveWriter::danglingValue(std::size_t section, std::size_t end,
                                          std::u16string& name) const {
    if (!state_.sections[section].key)
        return std::string_view::npos;  // the values of a bad key line are not read
    WineHiveLines lines(state_.bytes, state_.sections[section].start, end);
    WineHiveLines::Line line;
    lines.next(line);
    RegValue value;
    while (lines.next(line)) {
        const std::size_t p = skipWineSpace(line.text, 0);
        if (p >= line.text.size() || (line.text[p] != '@' && line.text[p] != '"'))
            continue;
        bool ranOut = false;
        if (lines.parseValue(line.text.substr(p), name, value, &ranOut) && ranOut)
            return line.start;
    }
    return std::string_view::npos;
}

std::size_t WineHiveWriter::anchorOf(const WineKey& key) const {
    for (const WineKey* k = previousInTree(key); k; k = previousInTree(*k)) {
        if (!k->dirty()) {
            if (k->lastSection() != kNone)
                return k->lastSection() + 1;
        } else if (k->firstSection() != kNone) {
            // Where a key's dropped section stood, so the new keys below it spell the keys
            // above as that section did.
            return k->firstSection() + 1;
        }
    }
    return 0;
}

std::string WineHiveWriter::keyText(const WineKey& key) const {
    std::string out = "[";
    appendKeyPath(out, key);
    char buf[64];
    std::snprintf(buf, sizeof buf, "] %u\n#time=%x%08x\n",
                  static_cast<unsigned>((now_ - 116444736000000000ULL) / 10000000ULL),
                  static_cast<unsigned>(now_ >> 32), static_cast<unsigned>(now_ & 0xFFFFFFFFu));
    out += buf;
    for (const auto& option : key.options()) {
        out += option;
        out += '\n';
    }
    for (const auto& value : key.values())
        appendValue(out, value.name, value.value);
    return out;
}

void WineHiveWriter::emit(std::string_view piece, std::size_t oldStart) {
    if (piece.empty())
        return;
    auto& pieces = out_.pieces_;
    auto& starts = out_.oldStarts_;
    if (oldStart != WineHiveOutput::kNew && !pieces.empty() &&
        starts.back() != WineHiveOutput::kNew && starts.back() + pieces.back().size() == oldStart) {
        pieces.back() = std::string_view(pieces.back().data(), pieces.back().size() + piece.size());
    } else {
        pieces.push_back(piece);
        starts.push_back(oldStart);
    }
    out_.size_ += piece.size();
    last_ = piece.back();
}

}  // namespace tintora
