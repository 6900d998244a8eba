/*
 * Converts INI text between UTF-8, Windows-1252 and UTF-16LE bytes, and counts or cuts text by
 * characters. Validity is judged by walking utf8SequenceAt over the whole string. The counting and
 * cutting functions check validity first and fall back to one byte per character, so they never
 * have to handle a half-valid string.
 */
#include "core/settings/TextCodec.h"

#include "core/platform/Utf16.h"

namespace tintora::textcodec {
namespace {

// Code points of Windows-1252 bytes 0x80-0x9F; undefined bytes keep their own number.
constexpr char16_t kHighBlock[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The character a Windows-1252 byte stands for.
char32_t fromWindows1252(unsigned char b) {
    // Outside 0x80-0x9F a Windows-1252 byte stands for the code point of its own value, so 0xE9
    // becomes U+00E9.
    return b >= 0x80 && b < 0xA0 ? kHighBlock[b - 0x80] : b;
}

// Length of the UTF-8 sequence at text[i], 0 when none starts there.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    char32_t c = 0;
    return utf8SequenceAt(text, i, c);
}

}  // namespace

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = sequenceLength(text, i);
        if (len == 0)
            return false;
        i += len;
    }
    return true;
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (char c : text)
        appendUtf8(out, fromWindows1252(static_cast<unsigned char>(c)));
    return out;
}

std::string toUtf8(std::string_view text) {
    return isValidUtf8(text) ? std::string(text) : windows1252ToUtf8(text);
}

std::size_t characterCount(std::string_view text) {
    if (!isValidUtf8(text))
        return text.size();
    std::size_t count = 0;
    // Counts each byte that is not a continuation byte (10xxxxxx). This equals the code point
    // count only because the text was checked as valid above. For example, C3 A9 has one lead
    // byte, so it counts as 1.
    for (char c : text)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

std::string_view firstCharacters(std::string_view text, std::size_t limit) {
    if (!isValidUtf8(text))
        return text.substr(0, limit);
    std::size_t i = 0;
    // Steps over one whole sequence per character, so the cut always falls on a sequence boundary;
    // a limit of 0 gives an empty view.
    for (std::size_t n = 0; i < text.size() && n < limit; ++n)
        i += sequenceLength(text, i);
    return text.substr(0, i);
}

std::string utf16LeToUtf8(std::string_view bytes) {
    const std::u16string units =
        bytesToUtf16(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::string out;
    out.reserve(bytes.size());
    // decodeUtf16 moves pos past the units it reads, and the loop relies on that to end.
    for (std::size_t pos = 0; pos < units.size();)
        appendUtf8(out, decodeUtf16(units, pos));
    return out;
}

std::string utf8ToUtf16Le(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        std::size_t len = utf8SequenceAt(text, i, c, true);
        if (len == 0) {
            // Not UTF-8 at all: the byte is a Windows-1252 character.
            c = fromWindows1252(static_cast<unsigned char>(text[i]));
            len = 1;
        }
        appendUtf16(units, c);
        i += len;
    }
    const std::vector<std::uint8_t> bytes = utf16ToBytes(units);
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace tintora::textcodec
