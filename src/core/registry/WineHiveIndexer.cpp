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

std::u16string foldedName(const WineKey* parent, std::u16string_view name) {
    std::u16string folded(sizeof parent / sizeof(char16_t), u'\0');
    std::memcpy(folded.data(), &parent, sizeof parent);
    for (char16_t unit : name)
        folded.push_back(registryLower(unit));
    return folded;
}

}  // namespace

void WineHiveIndexer::run() {
    const std::size_t size = bytes_.size();
    if (size == 0)
        return;
    state_.fresh = false;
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
    state_.linkSections();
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
    // Follow the lines from the last known line start as the loader does.
    std::u16string name;
    RegValue value;
    while (scanned_ < lineStart) {
        WineHiveLines lines(bytes_, scanned_, bytes_.size());
        WineHiveLines::Line line;
        lines.next(line);
        const std::size_t p = skipWineSpace(line.text, 0);
        if (p < line.text.size() && (line.text[p] == '@' || line.text[p] == '"'))
            lines.parseValue(line.text.substr(p), name, value);
        scanned_ = lines.pos();
    }
    return scanned_ == lineStart;
}

void WineHiveIndexer::addSection(std::size_t lineStart, std::size_t bracket, std::size_t lineEnd) {
    const WineHiveLines::Line line = WineHiveLines::lineAt(bytes_, lineStart);
    const std::size_t textEnd = lineStart + line.text.size();
    WineKey* key = nullptr;
    if (readPlainPath(bracket + 1, textEnd)) {
        // Components shared with the previous key line lead to the same keys.
        std::size_t shared = 0;
        if (lastPlain_) {
            while (shared < parts_.size() && shared < lastParts_.size() &&
                   parts_[shared].size == lastParts_[shared].size &&
                   std::memcmp(bytes_.data() + parts_[shared].start,
                               bytes_.data() + lastParts_[shared].start, parts_[shared].size) == 0)
                ++shared;
        }
        lastKeys_.resize(shared);
        key = shared ? lastKeys_.back() : &state_.root();
        for (std::size_t i = shared; i < parts_.size(); ++i) {
            name_.assign(
                bytes_.begin() + static_cast<std::ptrdiff_t>(parts_[i].start),
                bytes_.begin() + static_cast<std::ptrdiff_t>(parts_[i].start + parts_[i].size));
            key = child(*key, name_);
            lastKeys_.push_back(key);
        }
        lastParts_.swap(parts_);
        lastPlain_ = true;
    } else {
        lastPlain_ = false;
        std::u16string path;
        std::size_t i = bracket - lineStart + 1;
        if (parseWineText(line.text, i, ']', path)) {
            key = &state_.root();
            for (const std::u16string& part : splitRegistryPath(path))
                key = child(*key, part);
        }
    }
    state_.sections.push_back({lineStart, key, WineKey::kNoSection});
    inKey_ = key != nullptr;
    scanned_ = lineEnd;
}

// Splits a key path of printable ASCII whose only escapes are the separators into its
// components; false for anything else, which the general text reader then takes.
bool WineHiveIndexer::readPlainPath(std::size_t from, std::size_t textEnd) {
    parts_.clear();
    std::size_t partStart = from;
    for (std::size_t i = from; i < textEnd; ++i) {
        const auto c = static_cast<unsigned char>(bytes_[i]);
        if (c == ']') {
            if (i > partStart)
                parts_.push_back({partStart, i - partStart});
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= textEnd || bytes_[i + 1] != '\\')
                return false;
            if (i > partStart)
                parts_.push_back({partStart, i - partStart});
            partStart = ++i + 1;
        } else if (c < 0x20 || c >= 0x80) {
            return false;
        }
    }
    return false;
}

// The subkey of that name, made when missing. Subkeys in Wine's order are appended; keys
// out of order are looked up by folded name and sorted once at the end.
WineKey* WineHiveIndexer::child(WineKey& parent, std::u16string_view name) {
    auto& subkeys = parent.subkeys_;
    if (!parent.unsorted_) {
        if (subkeys.empty() || compareRegistryNames(subkeys.back()->name(), name) < 0) {
            subkeys.push_back(state_.makeKey(&parent, name));
            return subkeys.back();
        }
        if (WineKey* found = parent.findSubkey(name))
            return found;
        parent.unsorted_ = true;
        unsorted_.push_back(&parent);
        for (WineKey* sub : subkeys)
            unsortedChildren_.emplace(foldedName(&parent, sub->name()), sub);
    }
    auto [it, added] = unsortedChildren_.emplace(foldedName(&parent, name), nullptr);
    if (added) {
        it->second = state_.makeKey(&parent, name);
        subkeys.push_back(it->second);
    }
    return it->second;
}

void WineHiveIndexer::sortUnsorted() {
    for (WineKey* parent : unsorted_) {
        std::sort(parent->subkeys_.begin(), parent->subkeys_.end(),
                  [](const WineKey* a, const WineKey* b) {
                      return compareRegistryNames(a->name(), b->name()) < 0;
                  });
        parent->unsorted_ = false;
    }
    unsorted_.clear();
    unsortedChildren_.clear();
}

}  // namespace tintora
