// Placeholder so the tree links; the real routines replace it.
#include "core/icq/Registry.h"

namespace tintora {

std::int32_t Registry::GetDWORDValue(RootKey, std::string_view, std::string_view,
                                     std::int32_t defaultValue) {
    return defaultValue;
}
std::string Registry::GetStringValue(RootKey, std::string_view, std::string_view,
                                     std::string_view defaultValue) {
    return std::string(defaultValue);
}
void Registry::SaveDWORDValue(RootKey, std::string_view, std::string_view, std::int32_t) {}
void Registry::SaveStringValue(RootKey, std::string_view, std::string_view, std::string_view) {}
std::vector<std::string> Registry::EnumSubKeys(RootKey, std::string_view) {
    return {};
}

}  // namespace tintora
