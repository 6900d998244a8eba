#include "core/presets/PresetName.h"

#include <algorithm>

#include "core/platform/Utf16.h"
#include "core/registry/RegistryNameOrder.h"
#include "core/settings/TextCodec.h"

namespace tintora::presets {

namespace {

constexpr std::string_view kExtension = ".ini";

// Why a name can't be one, in the order a refusal names it: what it must not hold, then
// what its file could not give back as it is.
std::optional<std::string> problemIn(std::string_view name) {
    if (name.find_first_of("/\\") != std::string_view::npos)
        return "holds a path separator (/ or \\)";
    if (name.find("..") != std::string_view::npos)
        return "holds \"..\"";
    if (name.find(':') != std::string_view::npos)
        return "holds a colon (:)";
    for (std::size_t pos = 0; pos < name.size();) {
        const char32_t c = decodeUtf8(name, pos);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            return "holds a control character";
    }
    // "." would be the file "..ini": hidden, and never listed again.
    if (name.starts_with('.'))
        return "begins with a dot, which would hide its file";
    // The file's value would be read back without them.
    if (name.size() >= 2 && name.front() == name.back() &&
        (name.front() == '"' || name.front() == '\''))
        return "is in quotation marks, which its file would not keep";
    return std::nullopt;
}

// The name as a message can show it: control characters would garble the box.
std::string shown(std::string_view name) {
    std::string out;
    for (std::size_t pos = 0; pos < name.size();) {
        const std::size_t start = pos;
        const char32_t c = decodeUtf8(name, pos);
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
            out += '?';
        else
            out.append(name.substr(start, pos - start));
    }
    return out;
}

}  // namespace

std::string lowerName(std::string_view utf8) {
    std::u16string text = utf8ToUtf16(utf8);
    for (char16_t& unit : text)
        unit = simpleLower(unit);
    return utf16ToUtf8(text);
}

bool sameName(std::string_view a, std::string_view b) {
    const std::u16string x = utf8ToUtf16(a);
    const std::u16string y = utf8ToUtf16(b);
    return x.size() == y.size() &&
           std::equal(x.begin(), x.end(), y.begin(),
                      [](char16_t u, char16_t v) { return simpleLower(u) == simpleLower(v); });
}

std::optional<std::string> refusedName(std::string_view name) {
    const auto problem = problemIn(name);
    if (!problem)
        return std::nullopt;
    // Appended: GCC 12 at -O3 takes "literal" + a temporary string for an overlapping copy
    // (a false -Wrestrict).
    std::string text = "\"";
    text += shown(name);
    text += "\" cannot be a preset name: it " + *problem +
            ". A preset name is the name of its file in the presets folder.";
    return text;
}

std::string presetName(std::string_view typed) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
}

std::string fileNameFor(std::string_view name) {
    return lowerName(name) + std::string(kExtension);
}

std::string nameText(const std::filesystem::path& fileName) {
    const std::u8string bytes = fileName.u8string();
    return textcodec::toUtf8(std::string(bytes.begin(), bytes.end()));
}

std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace tintora::presets
