/*
 * Builds and reads the one-line text form of a preset: a prefix and version, then name, back and
 * pen colors as RRGGBB, font name, size and effect letters separated by bars, ending in a CRC-32
 * of everything before it. parsePresetLine checks that line field by field and gives a TextPreset
 * or the reason for refusing it. textPreset builds a TextPreset from a stored preset file,
 * presetLine turns it into text, and writeTextPreset saves it through writePreset.
 */
#include "core/presets/PresetText.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "core/platform/HexDigit.h"
#include "core/presets/PresetName.h"
#include "core/settings/TintIni.h"

namespace tintora::presets {

namespace {

// One letter per effect, in the index order of kEffectKeys: bold, italic, strikethru, underline.
constexpr std::string_view kEffectLetters = "BISU";
constexpr double kLargestSize = 100;

std::uint32_t crc32(std::string_view bytes) {
    // The widely used reflected CRC-32 (polynomial 0xEDB88320, start value and final inversion all
    // ones); 0u - (crc & 1u) is all ones only when the low bit is set, so the polynomial is XORed
    // in just then.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string hex8(std::uint32_t value) {
    char text[9];
    // Eight upper-case hex digits with leading zeros; the check is compared as this text, so a
    // lower-case check does not match.
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// A size as the text form takes it: digits, at most one point with digits after it.
bool isSizeText(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view part = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto digits = [](std::string_view t) {
        return t.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Examples: "12" and "12.5" pass this test, while "12.", ".5", "1e2" and "-3" do not.
    if (whole.empty() || !digits(whole) || !digits(part) ||
        (point != std::string_view::npos && part.empty()))
        return false;
    const auto size = tintini::parseNumber(text);
    // The value must then lie in 1..100, so "0" and "100.5" are refused.
    return size && *size >= 1 && *size <= kLargestSize;
}

std::optional<std::array<bool, 4>> effects(std::string_view text) {
    std::array<bool, 4> on{};
    if (text == "-")
        return on;
    std::size_t next = 0;  // letters come in their order, each once
    for (const char c : text) {
        // Searching from just after the last letter found makes order and uniqueness the rule:
        // "BU" gives bold and underline, while "UB" and "BB" fail.
        const std::size_t at = kEffectLetters.find(c, next);
        if (at == std::string_view::npos)
            return std::nullopt;
        on[at] = true;
        next = at + 1;
    }
    // An empty field is refused; "-" is the only way to say none.
    if (text.empty())
        return std::nullopt;
    return on;
}

std::string quoted(std::string_view text) {
    // Appended: "literal" + a temporary string gives GCC 12 at -O3 a false -Wrestrict.
    std::string out = "\"";
    out += text;
    out += '"';
    return out;
}

TextRead refused(std::string why) {
    return {std::nullopt, std::move(why)};
}

std::string sizeTextOf(double size) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits: 12.0 gives "12", 12.5 gives
    // "12.5".
    std::snprintf(text, sizeof text, "%g", size);
    return text;
}

}  // namespace

std::string rrggbbText(std::int32_t color) {
    char text[7];
    // The low byte is printed first, so 0x00332211 gives "112233"; bits above the low 24 are
    // dropped.
    std::snprintf(text, sizeof text, "%02X%02X%02X", color & 0xFF, (color >> 8) & 0xFF,
                  (color >> 16) & 0xFF);
    return text;
}

std::string escapedText(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // '%' and '|' would be read as an escape or a field end, so they are written as %XX like
        // control bytes: "a|b" becomes "a%7Cb". Bytes from 0x80 up pass through, keeping UTF-8 as
        // it is.
        if (c == '%' || c == '|' || byte < 0x20 || byte == 0x7F) {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<std::string> unescapedText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        // A '%' needs two hex digits after it; a trailing "%" or "%4" gives nothing.
        if (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2]))
            return std::nullopt;
        out += static_cast<char>(hexDigitValue(text[i + 1]) * 16 + hexDigitValue(text[i + 2]));
        i += 2;
    }
    return out;
}

std::optional<std::int32_t> rrggbbColor(std::string_view text) {
    if (text.size() != 6)
        return std::nullopt;
    int bytes[3];
    for (int i = 0; i < 3; ++i) {
        if (!isHexDigit(text[2 * i]) || !isHexDigit(text[2 * i + 1]))
            return std::nullopt;
        bytes[i] = hexDigitValue(text[2 * i]) * 16 + hexDigitValue(text[2 * i + 1]);
    }
    // The reverse of rrggbbText: "112233" gives 0x11 + 256 * 0x22 + 65536 * 0x33 = 0x332211,
    // always within 24 bits.
    return bytes[0] + 256 * bytes[1] + 65536 * bytes[2];
}

std::string presetLine(const TextPreset& p) {
    std::string effectText;
    for (std::size_t i = 0; i < p.effects.size(); ++i) {
        if (p.effects[i])
            effectText += kEffectLetters[i];
    }
    std::string line = std::string(kTextPrefix) + std::to_string(kTextVersion) + "|" +
                       escapedText(p.name) + "|" + rrggbbText(p.back) + "|" + rrggbbText(p.pen) +
                       "|" + escapedText(p.fontName) + "|" + p.sizeText + "|" +
                       (effectText.empty() ? "-" : effectText) + "|";
    // The check covers the whole line through its last bar.
    return line + hex8(crc32(line));
}

TextRead parsePresetLine(std::string_view text) {
    // The prefix may stand anywhere, so pasted text with words before it still parses; the line
    // ends at the first CR or LF.
    const std::size_t start = text.find(kTextPrefix);
    if (start == std::string_view::npos)
        return refused("It does not hold " + std::string(kTextPrefix) +
                       ", which begins a preset's text.");
    std::string_view line = text.substr(start);
    line = line.substr(0, line.find_first_of("\r\n"));
    // Trailing blanks and tabs are dropped so they don't become part of the check field.
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);

    std::vector<std::string_view> fields;
    // Splitting always yields at least one field, so fields[0], the version, exists even when
    // nothing follows the prefix.
    for (std::string_view rest = line.substr(kTextPrefix.size());;) {
        const std::size_t bar = rest.find('|');
        fields.push_back(rest.substr(0, bar));
        if (bar == std::string_view::npos)
            break;
        rest.remove_prefix(bar + 1);
    }
    const std::string version = std::to_string(kTextVersion);
    if (fields[0] != version)
        return refused("Its version is " + quoted(fields[0]) + "; this Tintora reads version " +
                       version + ".");
    constexpr std::size_t kFields = 8;
    // Version, name, back, pen, font, size, effects and check; the message counts them without the
    // version.
    if (fields.size() != kFields)
        return refused("It holds " + std::to_string(fields.size() - 1) + " of the " +
                       std::to_string(kFields - 1) +
                       " fields name|back|pen|font|size|effects|check: it was cut or changed.");
    const std::string_view check = fields.back();
    // The check is recomputed over the line without its last eight characters, which is what
    // presetLine covered.
    if (check.size() != 8 || hex8(crc32(line.substr(0, line.size() - check.size()))) != check)
        return refused(
            "Its check does not match: the text was changed or cut after it was copied.");

    TextPreset p;
    const auto name = unescapedText(fields[1]);
    if (!name)
        return refused("Its name holds a % that is not followed by two hex digits.");
    // Blanks at the name's ends are dropped as when a name is typed, and the result must pass
    // refusedName.
    p.name = presetName(*name);
    if (p.name.empty())
        return refused("It has no name.");
    if (const auto refusal = refusedName(p.name))
        return refused(*refusal);
    const auto back = rrggbbColor(fields[2]);
    if (!back)
        return refused("Its back color " + quoted(fields[2]) + " is not six hex digits RRGGBB.");
    p.back = *back;
    const auto pen = rrggbbColor(fields[3]);
    if (!pen)
        return refused("Its pen color " + quoted(fields[3]) + " is not six hex digits RRGGBB.");
    p.pen = *pen;
    const auto font = unescapedText(fields[4]);
    if (!font)
        return refused("Its font name holds a % that is not followed by two hex digits.");
    if (font->find_first_not_of(" \t") == std::string::npos)
        return refused("It has no font name.");
    p.fontName = *font;
    if (!isSizeText(fields[5]))
        return refused("Its size " + quoted(fields[5]) + " is not a number of points from 1 to " +
                       sizeTextOf(kLargestSize) + ".");
    p.sizeText = std::string(fields[5]);
    const auto on = effects(fields[6]);
    if (!on)
        return refused("Its effects " + quoted(fields[6]) +
                       " are not some of B, I, S and U, in that order, or - for none.");
    p.effects = *on;
    return {p, {}};
}

TextRead textPreset(const std::filesystem::path& file, std::string_view name) {
    if (const auto refusal = presetRefusal(file, name))
        return refused(*refusal);
    const Preset stored = readPreset(file);
    const auto missing = [&](std::string_view key) {
        return refused(std::string(name) + " has no usable " + std::string(key) +
                       ", which its text must hold.");
    };
    TextPreset p;
    p.name = presetName(std::string(name));
    if (!stored.back)
        return missing(kBackColor);
    if (!stored.pen)
        return missing(kPenColor);
    if (!stored.fontName)
        return missing(kFontName);
    // The stored size must print, as %g does, into size text that parsePresetLine accepts, e.g.
    // 12.25 passes while 0.5 or 150 are refused.
    if (!stored.fontSize || !isSizeText(sizeTextOf(*stored.fontSize)))
        return missing(kFontSize);
    for (std::size_t i = 0; i < stored.effects.size(); ++i) {
        if (!stored.effects[i])
            return missing(kEffectKeys[i]);
        p.effects[i] = *stored.effects[i];
    }
    // A value with any bit above the low 24 set, such as a negative one, cannot be written as
    // RRGGBB.
    if ((*stored.back | *stored.pen) & ~0x00FFFFFF)
        return refused(std::string(name) +
                       " uses a system color, which follows the desktop and has no RRGGBB.");
    p.back = *stored.back;
    p.pen = *stored.pen;
    p.fontName = *stored.fontName;
    p.sizeText = sizeTextOf(*stored.fontSize);
    return {p, {}};
}

FileResult writeTextPreset(const std::filesystem::path& file, const TextPreset& preset) {
    // Only the fields writePreset reads are set; the size goes as text, unchanged.
    WindowStyle style;
    style.back = preset.back;
    style.pen = preset.pen;
    style.fontName = preset.fontName;
    style.bold = preset.effects[0];
    style.italic = preset.effects[1];
    style.strikethru = preset.effects[2];
    style.underline = preset.effects[3];
    return writePreset(file, preset.name, style, preset.sizeText);
}

}  // namespace tintora::presets
