#include "core/platform/Utf16.h"

#include <gtest/gtest.h>

#include "core/registry/RegistryNameOrder.h"

namespace tintora {
namespace {

TEST(Utf16, ConvertsBothWaysAndReplacesWhatIsNotText) {
    const struct {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // when it differs from utf8
    } cases[] = {
        {"", u"", ""},
        {"Alice", u"Alice", ""},
        {"Zoë Ørsted 日本", u"Zo\u00eb \u00d8rsted \u65e5\u672c", ""},
        {"\xF0\x9F\x98\x80", u"\xd83d\xde00", ""},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), ""},
        {"caf\xE9", u"caf\xfffd", "caf\xEF\xBF\xBD"},               // Windows-1252, not UTF-8
        {"\xC0\x80", u"\xfffd\xfffd", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong NUL
        {"\xED\xA0\xBD", u"\xfffd\xfffd\xfffd", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xE6\x97", u"\xfffd\xfffd", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(utf16ToUtf8(c.utf16), c.back.empty() ? c.utf8 : c.back) << c.utf8;
    }
    EXPECT_EQ(utf16ToUtf8(u"\xd83d"), "\xEF\xBF\xBD");  // unpaired surrogate
    EXPECT_EQ(bytesToUtf16({0x41, 0x00, 0xe9, 0x00, 0x42}), u"A\u00e9");
    EXPECT_EQ(utf16ToBytes(u"A\u65e5"), (std::vector<std::uint8_t>{0x41, 0, 0xe5, 0x65}));
}

TEST(RegistryNameOrder, ComparesLowerCasedUnitsShorterFirst) {
    const struct {
        std::u16string a, b;
        int order;
    } cases[] = {
        {u"Owners", u"OWNERS", 0},
        {u"Gr\u00fc\u00dfe", u"GR\u00dc\u00dfE", 0},
        {u"\u0416\u03a9", u"\u0436\u03c9", 0},  // Cyrillic and Greek
        {u"j", u"\u0130", -1},                  // Wine's table leaves the dotted capital I as it is
        {u"10", u"9", -1},
        {u"_u", u"A", -1},  // '_' sorts before letters, as 'a' is lower-cased
        {u"`g", u"a1", -1},
        {u"Z", u"~t", -1},
        {u"~t", u"\u00e9", -1},
        {u"a", u"a1", -1},
        {u"b", u"br[ack]et", -1},
        {u"E", u"Gr\u00fc\u00dfe", -1},
        {u"", u"a", -1},
        {u"GRUSSE", u"gr\u00fc\u00dfe", -1},  // no full case folding: 'u' < 'ü'
    };
    for (const auto& c : cases) {
        EXPECT_EQ(compareRegistryNames(c.a, c.b), c.order) << c.order;
        EXPECT_EQ(compareRegistryNames(c.b, c.a), -c.order) << c.order;
    }
}

}  // namespace
}  // namespace tintora
