#include "core/settings/Misc.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <random>

#include "core/settings/IniCache.h"
#include "core/settings/TextCodec.h"

namespace tintora {
namespace {

// The read buffer of the profile functions held 255 characters and a terminator. We count
// characters as code points of the UTF-8 result, so no sequence is ever cut in half.
constexpr std::size_t kReadLimit = 255;

}  // namespace

std::string ReadIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view defaultValue) {
    const std::shared_ptr<const IniFile> ini = IniCache::load(file);
    const std::string text = textcodec::toUtf8(ini->profileString(section, key, defaultValue));
    return std::string(textcodec::firstCharacters(text, kReadLimit));
}

std::string ReadIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, long long defaultValue) {
    return ReadIni(file, section, key, std::to_string(defaultValue));
}

namespace {

FileResult refused(std::string why) {
    return FileResult::failure(FileResult::Kind::Refused, "cannot write " + why);
}

}  // namespace

FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, std::string_view value) {
    if (std::optional<std::string> why = IniFile::unstorable(section, key, value))
        return refused(*why);
    return IniFile::write(file, section, key, value);
}

FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, long long value) {
    return WriteIni(file, section, key, std::to_string(value));
}

FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    std::string_view key, double value) {
    if (!std::isfinite(value))
        return refused(std::string(key) + ": not a finite number");
    if (value == 0)
        value = 0;  // no "-0"
    // The shortest plain decimal form that reads back as the same number: 8.5, 1234.5.
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return refused(std::string(key) + ": the number is too long");
    return WriteIni(file, section, key, std::string_view(buffer, result.ptr - buffer));
}

FileResult WriteIni(const std::filesystem::path& file, std::string_view section,
                    const IniValues& values) {
    for (const auto& [key, value] : values) {
        if (std::optional<std::string> why = IniFile::unstorable(section, key, value))
            return refused(*why);
    }
    return IniFile::write(file, section, values);
}

std::string FirstListItem(std::string_view text) {
    return std::string(text.substr(0, text.find(',')));
}

std::string ReplaceText(std::string_view text, std::string_view search,
                        std::string_view replacement) {
    std::string work(text);
    // An empty search would match everywhere and, with a non-empty replacement, never
    // finish; it replaces nothing.
    if (search == replacement || search.empty())
        return work;
    // `pos` counts from 1 like the scan it follows: each pass moves one character on,
    // and after a replacement the next pass tests the first character after it.
    std::size_t pos = 0;
    while (pos != work.size()) {
        ++pos;
        if (work.compare(pos - 1, search.size(), search) == 0) {
            work.replace(pos - 1, search.size(), replacement);
            pos = pos + replacement.size() - 1;
        }
    }
    return work;
}

std::int32_t RandomNumber(std::int32_t high, std::int32_t low) {
    std::mt19937_64 generator(
        static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    double r = std::generate_canonical<double, 53>(generator);
    if (r >= 1.0)
        r = std::nextafter(1.0, 0.0);
    // The span in 64 bits: high - low + 1 overflows 32 bits for the widest ranges.
    const auto span = static_cast<long long>(high) - low + 1;
    const double drawn = std::floor(static_cast<double>(span) * r + low);
    // Rounding of the product must not step outside the range.
    const double lowest = span > 0 ? low : high + 1.0;
    const double highest = span > 0 ? high : low;
    return static_cast<std::int32_t>(std::clamp(drawn, lowest, highest));
}

}  // namespace tintora
