/*
 * Reads and writes regedit's text form of HKEY_CURRENT_USER. Parsing decodes the bytes to UTF-16
 * and joins continued hex lines into logical lines. It then walks those lines with a flag for
 * whether the current section belongs to the root, and readData turns each name=data line into a
 * RegValue. Writing goes the other way: each key becomes a bracketed section and each value a line
 * of quoted text, dword or hex. The whole text is then encoded as UTF-16LE after a byte-order
 * mark.
 */
#include "core/registry/RegeditFile.h"

#include <cstdio>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryNameOrder.h"

namespace tintora {
namespace {

constexpr std::u16string_view kRoot = u"HKEY_CURRENT_USER";

std::u16string decode(std::string_view bytes) {
    // The mark FF FE selects UTF-16LE for the rest; otherwise a UTF-8 byte-order mark is dropped
    // and the bytes are read as UTF-8.
    if (bytes.size() >= 2 && std::uint8_t(bytes[0]) == 0xff && std::uint8_t(bytes[1]) == 0xfe) {
        return bytesToUtf16(std::vector<std::uint8_t>(bytes.begin() + 2, bytes.end()));
    }
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return utf8ToUtf16(bytes);
}

// The file's lines, with hex data that goes on over several lines ("\" at the end) joined.
std::vector<std::u16string> logicalLines(std::u16string_view text) {
    std::vector<std::u16string> lines;
    std::u16string current;
    bool continued = false;
    std::size_t pos = 0;
    // The loop runs while pos <= size, so the text after the last newline is still taken as a
    // line, even when it is empty.
    while (pos <= text.size()) {
        std::size_t end = text.find(u'\n', pos);
        if (end == std::u16string_view::npos)
            end = text.size();
        std::u16string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        // Leading blanks of a continuation line are indentation, not data, so they are stripped
        // before joining.
        if (continued) {
            while (!line.empty() && (line.front() == u' ' || line.front() == u'\t'))
                line.remove_prefix(1);
        }
        current += line;
        // A trailing backslash continues the line only on a hex value line, so a quoted string
        // that ends in a backslash stays whole; the backslash itself is removed before the next
        // line is appended.
        continued = !current.empty() && current.back() == u'\\' &&
                    current.find(u"=hex") != std::u16string::npos;
        if (continued) {
            current.pop_back();
            continue;
        }
        lines.push_back(std::move(current));
        current.clear();
    }
    if (!current.empty())
        lines.push_back(std::move(current));
    return lines;
}

// Reads a quoted text at `pos` (just after the opening quote) up to its closing quote.
bool readQuoted(std::u16string_view line, std::size_t& pos, std::u16string& out) {
    while (pos < line.size()) {
        char16_t c = line[pos++];
        if (c == u'"')
            return true;
        if (c == u'\\' && pos < line.size()) {
            c = line[pos++];
            if (c == u'n')
                c = u'\n';
            else if (c == u'r')
                c = u'\r';
            else if (c == u'0')
                c = 0;
        }
        out += c;
    }
    return false;
}

int hexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool readHexBytes(std::u16string_view text, std::vector<std::uint8_t>& out) {
    int digits = 0;
    unsigned byte = 0;
    for (char16_t c : text) {
        // A separator ends the current byte, and empty fields add nothing, so "0a,,ff" gives
        // {0x0a, 0xff}.
        if (c == u',' || c == u' ' || c == u'\t') {
            if (digits)
                out.push_back(std::uint8_t(byte));
            digits = 0;
            byte = 0;
        } else if (int d = hexDigit(c); d >= 0 && digits < 2) {
            byte = byte * 16 + unsigned(d);
            ++digits;
        } else {
            return false;
        }
    }
    if (digits)
        out.push_back(std::uint8_t(byte));
    return true;
}

bool readData(std::u16string_view text, RegValue& value) {
    if (text.starts_with(u"\"")) {
        std::size_t pos = 1;
        std::u16string s;
        if (!readQuoted(text, pos, s))
            return false;
        value.type = regtype::Sz;
        value.data = utf16ToBytes(s);
        // The stored REG_SZ gets one terminating NUL, two zero bytes, which the text form leaves
        // out.
        value.data.insert(value.data.end(), {0, 0});
        return true;
    }
    if (text.starts_with(u"dword:")) {
        std::uint32_t n = 0;
        int digits = 0;
        // Up to eight hex digits are read most significant first and stored little-endian:
        // "dword:0000000a" gives bytes {0x0a, 0, 0, 0}, and "dword:" with no digits is refused.
        for (char16_t c : text.substr(6)) {
            const int d = hexDigit(c);
            if (d < 0 || ++digits > 8)
                return false;
            n = n * 16 + std::uint32_t(d);
        }
        value.type = regtype::Dword;
        value.data = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16),
                      std::uint8_t(n >> 24)};
        return digits > 0;
    }
    if (text.starts_with(u"hex:")) {
        value.type = regtype::Binary;
        return readHexBytes(text.substr(4), value.data);
    }
    if (text.starts_with(u"hex(")) {
        const std::size_t close = text.find(u"):");
        // close == 4 means an empty type, as in "hex():". Otherwise the digits in the parentheses
        // are the type code in hex, so "hex(2):41,00" gives type 2.
        if (close == std::u16string_view::npos || close == 4)
            return false;
        std::uint32_t type = 0;
        for (char16_t c : text.substr(4, close - 4)) {
            const int d = hexDigit(c);
            if (d < 0)
                return false;
            type = type * 16 + std::uint32_t(d);
        }
        value.type = type;
        return readHexBytes(text.substr(close + 2), value.data);
    }
    return false;
}

void appendEscaped(std::u16string& out, std::u16string_view text) {
    for (char16_t c : text) {
        if (c == u'\\' || c == u'"')
            out += u'\\';
        if (c == u'\n')
            out += u"\\n";
        else if (c == u'\r')
            out += u"\\r";
        else
            out += c;
    }
}

// A REG_SZ that regedit's text form gives back exactly: one NUL, at the end.
bool plainText(const RegValue& value) {
    // An odd byte count cannot be whole UTF-16 units, and fewer than two bytes holds no NUL.
    if (value.type != regtype::Sz || value.data.size() < 2 || value.data.size() % 2)
        return false;
    const std::u16string units = bytesToUtf16(value.data);
    // The first NUL must be the last unit: bytes 41 00 00 00 give units {'A', 0}, with the NUL at
    // index 1 of 2, so the value is written as "A".
    return units.find(u'\0') == units.size() - 1;
}

}  // namespace

std::vector<RegeditKey> parseRegeditFile(std::string_view bytes) {
    std::vector<RegeditKey> keys;
    bool inKey = false;  // false while in a key of another root, or before the first key
    for (const std::u16string& line : logicalLines(decode(bytes))) {
        if (line.starts_with(u"[")) {
            const std::size_t close = line.rfind(u']');
            std::u16string_view path = std::u16string_view(line).substr(
                1, close == std::u16string::npos ? std::u16string::npos : close - 1);
            // A section belongs to the root only if it starts with the root name, in any letter
            // case, and the name ends there or at a backslash. A deletion such as
            // "[-HKEY_CURRENT_USER\x]" fails this test, so its values are skipped.
            inKey = path.size() >= kRoot.size() &&
                    sameRegistryName(path.substr(0, kRoot.size()), kRoot) &&
                    (path.size() == kRoot.size() || path[kRoot.size()] == u'\\');
            if (inKey)
                keys.push_back(
                    {std::u16string(path.substr(std::min(path.size(), kRoot.size() + 1))), {}});
            continue;
        }
        if (!inKey)
            continue;
        std::u16string name;
        std::size_t pos = 0;
        if (line.starts_with(u"@=")) {
            // For the default value, pos points at its '='. That is where a quoted name leaves it,
            // so in both cases the data starts at pos + 1.
            pos = 1;
        } else if (line.starts_with(u"\"")) {
            pos = 1;
            if (!readQuoted(line, pos, name) || pos >= line.size() || line[pos] != u'=')
                continue;
        } else {
            continue;
        }
        RegValue value;
        // keys.back() exists because inKey is set only after a key is pushed; data that readData
        // cannot read, such as a "-" deletion, drops the value.
        if (readData(std::u16string_view(line).substr(pos + 1), value))
            keys.back().values.emplace_back(std::move(name), std::move(value));
    }
    return keys;
}

std::string makeRegeditFile(const std::vector<RegeditKey>& keys) {
    std::u16string text = u"Windows Registry Editor Version 5.00\r\n";
    for (const RegeditKey& key : keys) {
        text += u"\r\n[";
        text += kRoot;
        if (!key.path.empty())
            text += u"\\" + key.path;
        text += u"]\r\n";
        for (const auto& [name, value] : key.values) {
            if (name.empty()) {
                text += u"@=";
            } else {
                text += u'"';
                appendEscaped(text, name);
                text += u"\"=";
            }
            char buffer[16];
            if (plainText(value)) {
                text += u'"';
                const std::u16string units = bytesToUtf16(value.data);
                appendEscaped(text, std::u16string_view(units).substr(0, units.size() - 1));
                text += u'"';
            } else if (value.type == regtype::Dword && value.data.size() == 4) {
                std::snprintf(buffer, sizeof buffer, "dword:%02x%02x%02x%02x", value.data[3],
                              value.data[2], value.data[1], value.data[0]);
                text += utf8ToUtf16(buffer);
            } else {
                if (value.type == regtype::Binary)
                    std::snprintf(buffer, sizeof buffer, "hex:");
                else
                    std::snprintf(buffer, sizeof buffer, "hex(%x):", unsigned(value.type));
                text += utf8ToUtf16(buffer);
                for (std::size_t i = 0; i < value.data.size(); ++i) {
                    std::snprintf(buffer, sizeof buffer, i ? ",%02x" : "%02x", value.data[i]);
                    text += utf8ToUtf16(buffer);
                }
            }
            text += u"\r\n";
        }
    }
    // Each UTF-16 unit is written low byte first, after the FF FE mark.
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text) {
        bytes += char(c & 0xff);
        bytes += char(c >> 8);
    }
    return bytes;
}

}  // namespace tintora
