/*
 * Converts between UTF-8 and UTF-16 one code point at a time. Decoders read a character and
 * advance a position, encoders append one, and the string conversions pair them in a loop. Each
 * invalid UTF-8 byte becomes U+FFFD. decodeUtf16 passes unpaired surrogates through, and
 * utf16ToUtf8 replaces them. The byte helpers lay UTF-16 units out low byte first.
 */
#include "core/platform/Utf16.h"

namespace tintora {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

}  // namespace

// The lead byte sets the length and payload bits, and each continuation byte adds six bits;
// overlong forms fail against the minimum for that length. For example C3 A9 gives (0x03 << 6) |
// 0x29 = U+00E9, while E0 80 80 decodes to 0, below 0x800, and returns 0. Leads 80 to C1 and F5 to
// FF never start a sequence.
std::size_t utf8SequenceAt(std::string_view s, std::size_t pos, char32_t& c, bool allowSurrogates) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(pos);
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t min = 0;
    if (lead < 0x80) {
        len = 1, cp = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        len = 2, cp = lead & 0x1F, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        len = 3, cp = lead & 0x0F, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        len = 4, cp = lead & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (pos + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(pos + k) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (byte(pos + k) & 0x3F);
    }
    // F4 90 80 80 decodes past U+10FFFF and fails here.
    if (cp < min || cp > 0x10FFFF || (isSurrogate(cp) && !allowSurrogates))
        return 0;
    c = cp;
    return len;
}

char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    char32_t c = 0;
    const std::size_t len = utf8SequenceAt(s, pos, c);
    // Only the failing byte is skipped, so in E2 41 the E2 becomes U+FFFD and the 41 that follows
    // is still decoded as 'A'.
    if (len == 0) {
        ++pos;
        return kReplacement;
    }
    pos += len;
    return c;
}

char32_t decodeUtf16(std::u16string_view s, std::size_t& pos) {
    const char32_t c = s[pos++];
    // A high surrogate joins only an immediately following low one: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = U+1F600; otherwise the unit comes back alone.
    if (c >= 0xD800 && c <= 0xDBFF && pos < s.size() && s[pos] >= 0xDC00 && s[pos] <= 0xDFFF)
        return 0x10000 + ((c - 0xD800) << 10) + (s[pos++] - 0xDC00);
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c >= 0x10000) {
        c -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(c));
    }
}

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // UTF-8 never yields more UTF-16 units than it has bytes, so this reserve is enough.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size())
        appendUtf16(out, decodeUtf8(utf8, pos));
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    std::size_t pos = 0;
    while (pos < utf16.size()) {
        const char32_t c = decodeUtf16(utf16, pos);
        appendUtf8(out, isSurrogate(c) ? kReplacement : c);
    }
    return out;
}

std::vector<std::uint8_t> utf16ToBytes(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() * 2);
    for (char16_t u : text) {
        bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    return bytes;
}

std::u16string bytesToUtf16(const std::vector<std::uint8_t>& bytes) {
    std::u16string text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    return text;
}

}  // namespace tintora
