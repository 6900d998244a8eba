// Writing sections exactly as Wine's registry server saves them, and splicing them into
// the file's untouched bytes.
#include <cstdio>
#include <unordered_map>

#include "core/registry/WineHive.h"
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

void appendValue(std::string& out, const WineValue& value) {
    const RegValue& v = value.value;
    std::size_t count;
    if (!value.name.empty()) {
        out += '"';
        count = 1 + appendWineText(out, value.name, kNameQuotes);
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
    for (std::size_t i = 0; i < v.data.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned>(v.data[i]));
        out += buf;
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
    if (!key.parent() || !key.parent()->parent()) {
        if (key.parent())
            appendWineText(out, key.name(), kKeyQuotes);
        return;
    }
    appendKeyPath(out, *key.parent());
    out += "\\\\";
    appendWineText(out, key.name(), kKeyQuotes);
}

void numberKeys(const WineKey& key, std::unordered_map<const WineKey*, std::size_t>& order,
                std::vector<const WineKey*>& newKeys) {
    order.emplace(&key, order.size());
    if (key.dirty() && key.sections().empty() && key.needsSection())
        newKeys.push_back(&key);
    for (const auto& sub : key.subkeys())
        numberKeys(*sub, order, newKeys);
}

}  // namespace

void WineHive::serializeKey(std::string& out, const WineKey& key, std::uint64_t now) const {
    char buf[64];
    out += '[';
    appendKeyPath(out, key);
    std::snprintf(buf, sizeof buf, "] %u\n#time=%x%08x\n",
                  static_cast<unsigned>((now - 116444736000000000ULL) / 10000000ULL),
                  static_cast<unsigned>(now >> 32), static_cast<unsigned>(now & 0xFFFFFFFFu));
    out += buf;
    for (const auto& option : key.options()) {
        out += option;
        out += '\n';
    }
    for (const auto& value : key.values())
        appendValue(out, value);
}

std::string WineHive::serialize(std::uint64_t now) const {
    if (fresh_ && !changed_)
        return {};
    struct Item {
        std::string text;
        std::string_view gap;
        bool added;             // not in the file before: needs a blank line around it
        bool endsFile = false;  // its gap is the file's own ending
    };
    std::unordered_map<const WineKey*, std::size_t> order;
    std::vector<const WineKey*> newKeys;  // in tree order
    numberKeys(*root_, order, newKeys);

    // The sections that stay, rewritten where their key changed. A key spelled in several
    // sections is written whole in the first one.
    std::vector<Item> items;
    constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);  // a malformed key line
    std::vector<std::size_t> ordinals;  // per item, for the placing of new keys
    if (fresh_)
        items.push_back({std::string(kNewFileHeader), {}, true});
    else
        items.push_back({preamble_, preambleGap_, false, sections_.empty()});
    ordinals.push_back(0);
    for (std::size_t i = 0; i < sections_.size(); ++i) {
        const Section& section = sections_[i];
        const WineKey* key = section.key;
        const bool last = i + 1 == sections_.size();
        if (!key || !key->dirty()) {
            items.push_back({section.body, section.gap, false, last});
        } else if (i == key->sections().front() && key->needsSection()) {
            Item item{{}, section.gap, false, last};
            serializeKey(item.text, *key, now);
            items.push_back(std::move(item));
        } else {
            continue;
        }
        ordinals.push_back(key ? order[key] : kNoKey);
    }

    // A new key follows the section of the nearest key before it in tree order (in a
    // file in Wine's order: just before the first key after it).
    std::vector<std::vector<const WineKey*>> after(items.size());
    for (const WineKey* key : newKeys) {
        const std::size_t ordinal = order[key];
        std::size_t anchor = 0;
        for (std::size_t k = 1; k < items.size(); ++k)
            if (ordinals[k] != kNoKey && ordinals[k] < ordinal && ordinals[k] >= ordinals[anchor])
                anchor = k;
        after[anchor].push_back(key);
    }
    std::vector<Item> all;
    for (std::size_t k = 0; k < items.size(); ++k) {
        all.push_back(std::move(items[k]));
        for (const WineKey* key : after[k]) {
            Item item{{}, {}, true};
            serializeKey(item.text, *key, now);
            all.push_back(std::move(item));
        }
    }

    std::string out = all.front().text;
    for (std::size_t k = 1; k < all.size(); ++k) {
        const Item& prev = all[k - 1];
        out += prev.gap;
        if (!out.empty() && out.back() != '\n')
            out += '\n';
        if (prev.gap.empty() && (prev.added || all[k].added))
            out += '\n';
        out += all[k].text;
    }
    if (all.back().endsFile)
        out += all.back().gap;
    return out;
}

}  // namespace tintora
