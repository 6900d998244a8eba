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
        pos = end + 1;
    }
    return parts;
}

std::optional<std::vector<std::u16string>> keyPathComponents(std::string_view keyPath) {
    if (!keyPath.empty() && keyPath.front() == '\\')
        return std::nullopt;
    return splitRegistryPath(utf8ToUtf16(keyPath));
}

StoreResult badKeyPath(std::string_view keyPath) {
    return {StoreError::BadPath,
            "The registry path \"" + std::string(keyPath) + "\" names no key (it begins with \\)."};
}

}  // namespace tintora
