/*
 * Converts between the text of Wine registry files and UTF-16. parseWineText decodes escaped names
 * and strings, passing raw bytes to appendWineUtf8. appendWineText encodes UTF-16 with escapes
 * that parseWineText reads back to the same units. parseWineHex reads numbers in the manner of
 * strtoul. Each parser moves the caller's position past what it consumed, so calls can follow one
 * another along a line.
 */
#include "core/registry/WineHiveText.h"

#include <cstdio>

#include "core/platform/Utf16.h"

namespace tintora {
namespace {

// Maps a C escape letter to its control code, or 0 when the letter has none, so that parseWineText
// can test the result directly in its if.
char16_t cEscape(char c) {
    switch (c) {
        case 'a':
            return 7;
        case 'b':
            return 8;
        case 't':
            return 9;
        case 'n':
            return 10;
        case 'v':
            return 11;
        case 'f':
            return 12;
        case 'r':
            return 13;
        case 'e':
            return 27;
        default:
            return 0;
    }
}

// Reads the character at `pos` as Wine's loader reads UTF-8. A sequence that is cut short,
// overlong or past U+10FFFF is dropped, up to the first byte that cannot continue it, where
// reading goes on; encoded surrogates are taken as the units they encode.
void appendWineUtf8(std::string_view text, std::size_t& pos, std::u16string& out) {
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) {
        out.push_back(lead);
        return;
    }
    // Bytes 0x80 to 0xC1 and 0xF5 and up cannot start a sequence; they are consumed and dropped.
    const int more = lead >= 0xF5 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : 0;
    if (more == 0)
        return;
    static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    char32_t c = lead & (0x3Fu >> more);
    for (int k = 0; k < more; ++k) {
        if (pos >= text.size())
            return;
        // The XOR maps a continuation byte 10xxxxxx to 0 to 0x3F and any other byte to 0x40 or
        // more. A bad byte is not consumed, so reading resumes at it.
        const unsigned bits = static_cast<unsigned char>(text[pos]) ^ 0x80u;
        if (bits >= 0x40)
            return;
        c = (c << 6) | bits;
        ++pos;
    }
    // This rejects overlong forms: E0 80 80 decodes to 0, which is below 0x800, so nothing is
    // appended.
    if (c >= kLeast[more] && c <= 0x10FFFF)
        appendUtf16(out, c);
}

}  // namespace

bool parseWineText(std::string_view line, std::size_t& pos, char endChar, std::u16string& out) {
    while (pos < line.size()) {
        const char c = line[pos];
        if (c == endChar) {
            ++pos;
            return true;
        }
        if (c != '\\') {
            appendWineUtf8(line, pos, out);
            continue;
        }
        // A backslash that ends the line fails, with pos left at the end.
        if (++pos >= line.size())
            return false;
        const char e = line[pos];
        if (char16_t esc = cEscape(e)) {
            out.push_back(esc);
            ++pos;
        } else if (e == 'x') {
            ++pos;
            unsigned value = 0;
            int digits = 0;
            // At most four digits are read: "\x41g" gives 0x41 and then 'g'. A "\x" with no digits
            // gives a plain 'x'.
            while (digits < 4 && pos < line.size() && isHexDigit(line[pos])) {
                value = value * 16 + static_cast<unsigned>(hexDigitValue(line[pos++]));
                ++digits;
            }
            out.push_back(digits ? static_cast<char16_t>(value) : u'x');
        } else if (e >= '0' && e <= '7') {
            unsigned value = 0;
            for (int digits = 0;
                 digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7'; ++digits)
                value = value * 8 + static_cast<unsigned>(line[pos++] - '0');
            out.push_back(static_cast<char16_t>(value));
        } else {
            // Any other escaped character stands for itself, read as UTF-8.
            appendWineUtf8(line, pos, out);
        }
    }
    return false;
}

std::size_t appendWineText(std::string& out, std::u16string_view text, const char quoted[2]) {
    static constexpr char kEscapes[33] = ".......abtnvfr.............e....";
    const std::size_t start = out.size();
    char buf[16];
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        const bool hasNext = i + 1 < text.size();
        if (u > 127) {
            const bool hexNext =
                hasNext && text[i + 1] < 128 && isHexDigit(static_cast<char>(text[i + 1]));
            // Before a hex digit the escape is padded to four digits so that the reader stops
            // there: U+00E9 then 'a' becomes "\x00e9a". Without the padding it would be "\xe9a",
            // which reads back as 0xE9A.
            std::snprintf(buf, sizeof buf, hexNext ? "\\x%04x" : "\\x%x", static_cast<unsigned>(u));
            out += buf;
        } else if (u < 32) {
            if (u == 0 && !hasNext)
                continue;
            // A '.' in the table marks a control code that has no letter escape.
            if (kEscapes[u] != '.') {
                out += '\\';
                out += kEscapes[u];
            } else {
                // Before an octal digit the escape is padded to three digits: unit 1 then '5'
                // becomes "\0015".
                const bool octalNext = hasNext && text[i + 1] >= u'0' && text[i + 1] <= u'7';
                std::snprintf(buf, sizeof buf, octalNext ? "\\%03o" : "\\%o",
                              static_cast<unsigned>(u));
                out += buf;
            }
        } else {
            const char c = static_cast<char>(u);
            if (c == '\\' || c == quoted[0] || c == quoted[1])
                out += '\\';
            out += c;
        }
    }
    return out.size() - start;
}

std::uint64_t parseWineHex(std::string_view line, std::size_t& pos) {
    std::size_t p = pos;
    while (p < line.size() && isWineSpace(line[p]))
        ++p;
    bool negative = false;
    if (p < line.size() && (line[p] == '+' || line[p] == '-'))
        negative = line[p++] == '-';
    // The 0x prefix is skipped only when a hex digit follows. For "0xg", only the '0' is read,
    // giving 0.
    if (p + 1 < line.size() && line[p] == '0' && (line[p + 1] == 'x' || line[p + 1] == 'X') &&
        p + 2 < line.size() && isHexDigit(line[p + 2]))
        p += 2;
    // When there are no digits, pos stays where it was and leading blanks and the sign are not
    // consumed.
    if (p >= line.size() || !isHexDigit(line[p]))
        return 0;
    std::uint64_t value = 0;
    bool overflow = false;
    for (; p < line.size() && isHexDigit(line[p]); ++p) {
        // The test comes before the multiply because value * 16 would wrap. Reading goes on, so
        // pos still ends after every digit.
        if (value > (UINT64_MAX >> 4))
            overflow = true;
        value = value * 16 + static_cast<unsigned>(hexDigitValue(line[p]));
    }
    pos = p;
    if (overflow)
        return UINT64_MAX;
    // Negation is two's complement, as in strtoul: "-1" gives UINT64_MAX.
    return negative ? (~value + 1) : value;
}

}  // namespace tintora
