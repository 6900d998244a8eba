/*
 * Tests where style values live for each client version and target window. The message box reads
 * and writes SendMsg under version 1, while version 2 reads Message but writes SendMsg, Message
 * and ReceiveMsg; other versions have no message box key. The chat box uses ICQ Chat under every
 * version tested.
 */
#include <gtest/gtest.h>

#include "core/icq/IcqLayout.h"

namespace tintora {
namespace {

using icq::styleLoadKey;
using icq::styleSaveKeys;

TEST(StyleKeys, OwnerKeyIsTheOwnersPathAndTheUin) {
    EXPECT_EQ(icq::ownerKey(12345), "Software\\Mirabilis\\ICQ\\Owners\\12345");
    EXPECT_EQ(icq::ownerKey(2147483647), "Software\\Mirabilis\\ICQ\\Owners\\2147483647");
}

TEST(StyleKeys, TableByVersionAndTargetWindow) {
    const std::string owner = "Software\\Mirabilis\\ICQ\\Owners\\12345";
    struct Case {
        std::int16_t version;
        bool chat;
        std::optional<std::string> load;
        std::vector<std::string> save;
    };
    const Case cases[] = {
        {1, false, "\\Windows\\SendMsg\\", {"\\Windows\\SendMsg\\"}},
        {2,
         false,
         "\\Windows\\Message\\",
         {"\\Windows\\SendMsg\\", "\\Windows\\Message\\", "\\Windows\\ReceiveMsg\\"}},
        {0, false, std::nullopt, {}},
        {3, false, std::nullopt, {}},
        {-1, false, std::nullopt, {}},
        {1, true, "\\ICQ Chat", {"\\ICQ Chat"}},
        {2, true, "\\ICQ Chat", {"\\ICQ Chat"}},
        {0, true, "\\ICQ Chat", {"\\ICQ Chat"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " chat " << c.chat);
        // With an empty owner key the table's suffixes come back alone, still starting with a
        // backslash.
        for (const std::string& key : {owner, std::string()}) {
            std::optional<std::string> load;
            if (c.load)
                load = key + *c.load;
            std::vector<std::string> save;
            for (const auto& suffix : c.save)
                save.push_back(key + suffix);
            EXPECT_EQ(styleLoadKey(key, c.version, c.chat), load);
            EXPECT_EQ(styleSaveKeys(key, c.version, c.chat), save);
        }
        // A save has somewhere to go exactly when the table gives it a key.
        EXPECT_EQ(icq::styleKeyKnown(c.version, c.chat), !c.save.empty());
        // Only versions 1 and 2 count as chosen, even though chat has a key under version 0.
        EXPECT_EQ(icq::versionChosen(c.version), c.version == 1 || c.version == 2);
    }
}

}  // namespace
}  // namespace tintora
