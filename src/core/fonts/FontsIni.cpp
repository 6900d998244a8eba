/*
 * Keeps the favorite fonts in fonts.ini as one comma-joined value, and supplies the letter-case
 * rules for matching and sorting names. readList loads the file through IniCache, converts the
 * stored text to UTF-8 and splits it. writeList joins the names and hands the value to WriteIni.
 * ProperCase, upperCase, and through the latter sameName and nameLess, all walk a name one UTF-8
 * character at a time with changeCase.
 */
#include "core/fonts/FontsIni.h"

#include <algorithm>

#include "core/settings/IniCache.h"
#include "core/settings/Misc.h"
#include "core/settings/TextCodec.h"

namespace tintora::fontsini {

namespace {

enum class Case { Upper, Lower };

// Changes the case of one character at `pos` (ASCII or a two-byte Latin-1 letter) and
// returns the length of the character.
std::size_t changeCase(std::string& text, std::size_t pos, Case to) {
    const auto c = static_cast<unsigned char>(text[pos]);
    if (c < 0x80) {
        if (to == Case::Upper && c >= 'a' && c <= 'z')
            text[pos] = static_cast<char>(c - 32);
        else if (to == Case::Lower && c >= 'A' && c <= 'Z')
            text[pos] = static_cast<char>(c + 32);
        return 1;
    }
    // The lead byte gives the sequence length; a continuation byte or an invalid lead counts as
    // one byte.
    std::size_t length = 1;
    if ((c & 0xE0) == 0xC0)
        length = 2;
    else if ((c & 0xF0) == 0xE0)
        length = 3;
    else if ((c & 0xF8) == 0xF0)
        length = 4;
    // Only a complete two-byte character can change. Longer ones are stepped over whole, and min
    // keeps a sequence cut short at the end from stepping past the text.
    if (length != 2 || pos + 1 >= text.size())
        return std::min(length, text.size() - pos);
    // U+00C0..U+00DE and U+00E0..U+00FE are the Latin-1 letters, 32 apart, except the
    // multiplication and division signs (U+00D7, U+00F7).
    const unsigned code = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(text[pos + 1]) & 0x3Fu);
    // For example, é (U+00E9) becomes É (U+00C9). ß (U+00DF) and ÿ (U+00FF) fall outside both
    // ranges and stay as they are.
    unsigned changed = code;
    if (to == Case::Upper && code >= 0xE0 && code <= 0xFE && code != 0xF7)
        changed = code - 32;
    else if (to == Case::Lower && code >= 0xC0 && code <= 0xDE && code != 0xD7)
        changed = code + 32;
    // Every code here is below 0x800, so it re-encodes in the same two bytes.
    text[pos] = static_cast<char>(0xC0 | (changed >> 6));
    text[pos + 1] = static_cast<char>(0x80 | (changed & 0x3F));
    return 2;
}

}  // namespace

std::filesystem::path file(const std::filesystem::path& programFolder) {
    return programFolder / std::string(kFileName);
}

std::vector<std::string> splitList(std::string_view value) {
    std::vector<std::string> names;
    // An empty value gives no names, and a trailing comma leaves an empty value that ends the
    // loop: "a,,b," gives {"a", "", "b"}.
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        names.emplace_back(value.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return names;
}

std::string joinList(const std::vector<std::string>& names) {
    std::string value;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            value += ',';
        value += names[i];
    }
    return value;
}

std::vector<std::string> readList(const std::filesystem::path& programFolder) {
    const auto ini = IniCache::load(file(programFolder));
    return splitList(textcodec::toUtf8(ini->profileString(kSection, kKey, std::nullopt)));
}

FileResult writeList(const std::filesystem::path& programFolder,
                     const std::vector<std::string>& names) {
    return WriteIni(file(programFolder), kSection, kKey, joinList(names));
}

std::string ProperCase(std::string_view name) {
    std::string text(name);
    bool wordStart = true;
    for (std::size_t pos = 0; pos < text.size();) {
        // Only a space starts a new word; a tab is changed like any other character.
        if (text[pos] == ' ') {
            wordStart = true;
            ++pos;
            continue;
        }
        // changeCase returns the character's byte length, so pos always lands on the start of the
        // next character.
        pos += changeCase(text, pos, wordStart ? Case::Upper : Case::Lower);
        wordStart = false;
    }
    return text;
}

std::string upperCase(std::string_view name) {
    std::string text(name);
    for (std::size_t pos = 0; pos < text.size();)
        pos += changeCase(text, pos, Case::Upper);
    return text;
}

bool sameName(std::string_view a, std::string_view b) {
    return upperCase(a) == upperCase(b);
}

// Breaking ties by bytes gives names that differ only in case a fixed order: "Arial" comes before
// "arial", because 'A' < 'a'.
bool nameLess(std::string_view a, std::string_view b) {
    const std::string ua = upperCase(a);
    const std::string ub = upperCase(b);
    if (ua != ub)
        return ua < ub;
    return a < b;
}

}  // namespace tintora::fontsini
