/*
 * Turns UTF-8 key paths into UTF-16 components and builds the failure results for paths and names
 * that Wine's registry cannot hold. BatchingStore::setValue calls keyPathComponents first, then
 * unstorableName on the components it returns.
 */
#include "core/registry/RegistryPath.h"

#include "core/platform/Utf16.h"

namespace tintora {

std::vector<std::u16string> splitRegistryPath(std::u16string_view path) {
    std::vector<std::u16string> parts;
    std::size_t pos = 0;
    while (pos < path.size()) {
        std::size_t end = path.find(u'\\', pos);
        if (end == std::u16string_view::npos)
            end = path.size();
        if (end > pos)
            parts.emplace_back(path.substr(pos, end - pos));
        // This steps past the separator; consecutive separators give end == pos and add nothing.
        pos = end + 1;
    }
    return parts;
}

std::optional<std::vector<std::u16string>> keyPathComponents(std::string_view keyPath) {
    // Only a leading backslash is refused; an empty path yields no components, which is the
    // store's root itself.
    if (!keyPath.empty() && keyPath.front() == '\\')
        return std::nullopt;
    return splitRegistryPath(utf8ToUtf16(keyPath));
}

namespace {

// A name for a message: the start of it will do.
std::string shortened(std::u16string_view name) {
    constexpr std::size_t kShown = 40;
    // A name of up to 40 units is shown whole; a longer one shows its first 40 units followed by
    // "...".
    if (name.size() <= kShown)
        return utf16ToUtf8(name);
    return utf16ToUtf8(name.substr(0, kShown)) + "...";
}

StoreResult tooLong(const std::string& what, std::u16string_view name, std::size_t limit) {
    return {StoreError::BadPath, "The registry " + what + " name \"" + shortened(name) + "\" is " +
                                     std::to_string(name.size()) + " characters long; Wine keeps " +
                                     what + " names of up to " + std::to_string(limit) +
                                     " characters."};
}

}  // namespace

std::optional<StoreResult> unstorableName(const std::vector<std::u16string>& path,
                                          std::u16string_view valueName) {
    // The first component over the limit is reported before the value name is checked; lengths
    // count UTF-16 units, not characters.
    for (const auto& part : path) {
        if (part.size() > kMaxKeyNameUnits)
            return tooLong("key", part, kMaxKeyNameUnits);
    }
    if (valueName.size() > kMaxValueNameUnits)
        return tooLong("value", valueName, kMaxValueNameUnits);
    return std::nullopt;
}

StoreResult badKeyPath(std::string_view keyPath) {
    return {StoreError::BadPath,
            "The registry path \"" + std::string(keyPath) + "\" names no key (it begins with \\)."};
}

}  // namespace tintora
