/*
 * Checks how key paths split into UTF-16 components. keyPathComponents decodes UTF-8, drops empty
 * components after the first and gives nullopt for a path that begins with a backslash.
 * splitRegistryPath drops empty components wherever they fall, leading ones included.
 */
#include "core/registry/RegistryPath.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

using Parts = std::vector<std::u16string>;

TEST(RegistryPath, SplitsKeyPathsAsWineDoes) {
    const struct {
        std::string_view path;
        std::optional<Parts> parts;
    } cases[] = {
        {"", Parts{}},
        {"Software", Parts{u"Software"}},
        {"Software\\Mirabilis\\ICQ", Parts{u"Software", u"Mirabilis", u"ICQ"}},
        {"a\\\\b\\", Parts{u"a", u"b"}},
        {"Zoë\\日本", Parts{u"Zoë", u"日本"}},
        {"\\Software", std::nullopt},
        {"\\", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(keyPathComponents(c.path), c.parts) << c.path;
}

TEST(RegistryPath, SplitSkipsEmptyComponentsAnywhere) {
    EXPECT_EQ(splitRegistryPath(u"\\\\a\\\\b\\"), (Parts{u"a", u"b"}));
    EXPECT_EQ(splitRegistryPath(u"\\"), Parts{});
}

}  // namespace
}  // namespace tintora
