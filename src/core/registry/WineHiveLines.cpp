#include "core/registry/WineHiveLines.h"

#include <cstring>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryPath.h"
#include "core/registry/WineHiveText.h"

namespace tintora {
namespace {

std::vector<std::uint8_t> stringData(const std::u16string& text) {
    std::vector<std::uint8_t> data = utf16ToBytes(text);
    data.push_back(0);
    data.push_back(0);
    return data;
}

}  // namespace

WineHiveLines::Line WineHiveLines::lineAt(std::string_view bytes, std::size_t pos) {
    const void* nl = std::memchr(bytes.data() + pos, '\n', bytes.size() - pos);
    const std::size_t textEnd =
        nl ? static_cast<std::size_t>(static_cast<const char*>(nl) - bytes.data()) : bytes.size();
    Line line;
    line.start = pos;
    line.end = nl ? textEnd + 1 : bytes.size();
    std::string_view text = bytes.substr(pos, textEnd - pos);
    if (!text.empty() && text.back() == '\r')
        text.remove_suffix(1);
    if (const void* nul = std::memchr(text.data(), '\0', text.size()))
        text =
            text.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - text.data()));
    line.text = text;
    return line;
}

bool WineHiveLines::next(Line& line) {
    if (pos_ >= bytes_.size())
        return false;
    line = lineAt(bytes_, pos_);
    pos_ = line.end;
    return true;
}

// The name and '=' of a value line; false when Wine ignores the line. `dataStart` is
// where the data begins.
bool WineHiveLines::parseName(std::string_view text, std::u16string& name,
                              std::size_t& dataStart) {
    name.clear();
    std::size_t i = 1;
    if (text[0] == '"' && !parseWineText(text, i, '"', name))
        return false;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i >= text.size() || text[i] != '=')
        return false;
    // Wine drops a value whose name is too long before it reads the data, so data
    // continued over lines does not take the next line with it.
    if (name.size() > kMaxValueNameUnits)
        return false;
    dataStart = skipWineSpace(text, i + 1);
    return true;
}

bool WineHiveLines::parseValue(std::string_view text, std::u16string& name, RegValue& value,
                               bool* ranOut) {
    std::size_t i = 0;
    if (!parseName(text, name, i))
        return false;
    ranOut_ = false;
    value = RegValue{};
    if (!parseData(text, i, &value))
        value = RegValue{};  // malformed data: Wine keeps the name, typeless and empty
    if (ranOut)
        *ranOut = ranOut_;
    return true;
}

void WineHiveLines::skipValue(std::string_view text, std::u16string& name, bool* ranOut) {
    std::size_t i = 0;
    ranOut_ = false;
    if (parseName(text, name, i))
        parseData(text, i, nullptr);
    if (ranOut)
        *ranOut = ranOut_;
}

// The data from `i` into `value`; with no value, only as far as where its lines end.
bool WineHiveLines::parseData(std::string_view text, std::size_t i, RegValue* value) {
    struct Form {
        std::string_view tag;
        std::uint32_t type;
        bool isString;
    };
    static constexpr Form kForms[] = {
        {"\"", regtype::Sz, true},
        {"str:\"", regtype::Sz, true},
        {"str(2):\"", regtype::ExpandSz, true},
        {"str(7):\"", regtype::MultiSz, true},
        {"hex:", regtype::Binary, false},
        {"dword:", regtype::Dword, false},
    };
    std::string_view rest = text.substr(i);
    for (const Form& form : kForms) {
        if (rest.substr(0, form.tag.size()) != form.tag)
            continue;
        if (!value && form.type != regtype::Binary)
            return true;  // a string or number ends on its own line
        std::size_t p = i + form.tag.size();
        if (!value)
            return parseHex(text, p, nullptr);
        value->type = form.type;
        if (form.isString) {
            std::u16string s;
            if (!parseWineText(text, p, '"', s))
                return false;
            value->data = stringData(s);
            return true;
        }
        if (form.type == regtype::Dword) {
            auto dw = static_cast<std::uint32_t>(parseWineHex(text, p));
            value->data = {static_cast<std::uint8_t>(dw), static_cast<std::uint8_t>(dw >> 8),
                           static_cast<std::uint8_t>(dw >> 16),
                           static_cast<std::uint8_t>(dw >> 24)};
            return true;
        }
        return parseHex(text, p, &value->data);
    }
    if (rest.substr(0, 4) == "hex(") {
        std::size_t p = i + 4;
        const auto type = static_cast<std::uint32_t>(parseWineHex(text, p));
        if (value)
            value->type = type;
        if (text.substr(p, 2) != "):")
            return false;
        return parseHex(text, p + 2, value ? &value->data : nullptr);
    }
    return false;
}

// Comma-separated bytes, kept in `data` when given; a backslash where the next byte would
// be continues the list on the next line.
bool WineHiveLines::parseHex(std::string_view text, std::size_t p,
                             std::vector<std::uint8_t>* data) {
    for (;;) {
        while (p < text.size() && isHexDigit(text[p])) {
            std::uint64_t byte = 0;
            // Wine's own form, two digits, read without the general number parse.
            if (p + 1 < text.size() && isHexDigit(text[p + 1]) &&
                (p + 2 >= text.size() || !isHexDigit(text[p + 2]))) {
                byte = static_cast<std::uint64_t>(hexDigitValue(text[p]) * 16 +
                                                  hexDigitValue(text[p + 1]));
                p += 2;
            } else {
                const std::size_t start = p;
                byte = parseWineHex(text, p);
                if (p == start || byte > 0xFF)
                    return false;
            }
            if (data)
                data->push_back(static_cast<std::uint8_t>(byte));
            p = skipWineSpace(text, p);
            if (p < text.size() && text[p] == ',')
                ++p;
            p = skipWineSpace(text, p);
        }
        p = skipWineSpace(text, p);
        if (p >= text.size())
            return true;
        if (text[p] != '\\')
            return false;
        Line line;
        if (!next(line)) {
            ranOut_ = true;
            return false;
        }
        text = line.text;
        p = skipWineSpace(text, 0);
    }
}

}  // namespace tintora
