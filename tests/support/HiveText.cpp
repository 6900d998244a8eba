/*
 * Builds the text of a user.reg in Wine's format: a fixed header followed by keys, each with its
 * values appended to body_ in call order. The chained methods return the builder, so a hive reads
 * as one expression. The stored* functions read the same names back from any RegistryStore,
 * returning nullopt when a value is absent or has the wrong shape. storedStyle combines five of
 * those reads.
 */
#include "support/HiveText.h"

#include <cstdio>

#include "core/icq/Registry.h"

namespace tintora::test {

namespace {

constexpr const char* kHeader =
    "WINE REGISTRY Version 2\n"
    ";; All keys relative to REGISTRY\\\\User\\\\S-1-5-21-0-0-0-1000\n"
    "\n"
    "#arch=win64\n";

// Backslashes are doubled as Wine's format requires, so "A\B" becomes "A\\B".
std::string escapedPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string ownerPath(std::int32_t uin) {
    return "Software\\Mirabilis\\ICQ\\Owners\\" + std::to_string(uin);
}

HiveText& HiveText::key(const std::string& path) {
    // Every key gets the same fixed timestamp lines, so the same calls always produce identical
    // text.
    body_ += "\n[" + escapedPath(path) + "] 1797120900\n#time=1dd8a96fdf27087\n";
    return *this;
}

HiveText& HiveText::dword(const std::string& name, std::uint32_t value) {
    char line[32];
    // 255 becomes "=dword:000000ff"; the value always fits in eight hex digits.
    std::snprintf(line, sizeof line, "=dword:%08x\n", value);
    body_ += "\"" + name + "\"" + line;
    return *this;
}

HiveText& HiveText::string(const std::string& name, const std::string& ascii) {
    body_ += "\"" + name + "\"=\"" + escapedPath(ascii) + "\"\n";
    return *this;
}

HiveText& HiveText::owner(std::int32_t uin, const std::optional<std::string>& name) {
    key(ownerPath(uin));
    if (name)
        string("Name", *name);
    else
        body_ += "@=\"\"\n";
    return *this;
}

HiveText& HiveText::lastOwner(std::int32_t uin) {
    key("Software\\Mirabilis\\ICQ\\Owners");
    return dword("LastOwner", static_cast<std::uint32_t>(uin));
}

HiveText& HiveText::style(std::int32_t uin, const std::string& suffix, const StyleValues& v) {
    key(ownerPath(uin) + "\\" + suffix);
    dword("Back Color", v.back);
    dword("Font Effects", v.effects);
    dword("New Font Height", v.height);
    string("New Font Name", v.font);
    return dword("Pen Color", v.pen);
}

std::string HiveText::text() const {
    return kHeader + body_;
}

std::optional<std::uint32_t> storedDword(RegistryStore& store, const std::string& key,
                                         const std::string& name) {
    const auto value = store.queryValue(key, name);
    // Anything other than a 4-byte DWORD reads as absent.
    if (!value || value->type != regtype::Dword || value->data.size() != 4)
        return std::nullopt;
    // Bytes are little-endian: 78 56 34 12 gives 0x12345678; the top byte is widened before
    // shifting so it cannot hit a sign bit.
    return static_cast<std::uint32_t>(value->data[0] | (value->data[1] << 8) |
                                      (value->data[2] << 16) |
                                      (static_cast<std::uint32_t>(value->data[3]) << 24));
}

std::optional<std::string> storedString(RegistryStore& store, const std::string& key,
                                        const std::string& name) {
    // An absent value gives nullopt; a present one yields what GetStringValue returns, with "<not
    // a string>" passed as its default.
    if (!store.queryValue(key, name))
        return std::nullopt;
    Registry registry(store);
    return registry.GetStringValue(RootKey::CurrentUser, key, name, "<not a string>");
}

std::optional<StyleValues> storedStyle(RegistryStore& store, std::int32_t uin,
                                       const std::string& suffix) {
    const std::string key = ownerPath(uin) + "\\" + suffix;
    const auto back = storedDword(store, key, "Back Color");
    const auto pen = storedDword(store, key, "Pen Color");
    const auto font = storedString(store, key, "New Font Name");
    const auto height = storedDword(store, key, "New Font Height");
    const auto effects = storedDword(store, key, "Font Effects");
    // If any of the five values is missing or has the wrong shape, the whole style is absent.
    if (!back || !pen || !font || !height || !effects)
        return std::nullopt;
    return StyleValues{*back, *pen, *font, *height, *effects};
}

}  // namespace tintora::test
