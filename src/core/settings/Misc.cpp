// Placeholder so the tree links; the real routines replace it.
#include "core/settings/Misc.h"

namespace tintora {

std::string ReadIni(const std::filesystem::path&, std::string_view, std::string_view,
                    std::string_view defaultValue) {
    return std::string(defaultValue);
}
std::string ReadIni(const std::filesystem::path&, std::string_view, std::string_view,
                    long long defaultValue) {
    return std::to_string(defaultValue);
}
bool WriteIni(const std::filesystem::path&, std::string_view, std::string_view, std::string_view) {
    return false;
}
bool WriteIni(const std::filesystem::path&, std::string_view, std::string_view, long long) {
    return false;
}
bool WriteIni(const std::filesystem::path&, std::string_view, std::string_view, double) {
    return false;
}
std::string FirstListItem(std::string_view text) {
    return std::string(text);
}
std::string ReplaceText(std::string_view text, std::string_view, std::string_view) {
    return std::string(text);
}
std::int32_t RandomNumber(std::int32_t, std::int32_t low) {
    return low;
}

}  // namespace tintora
