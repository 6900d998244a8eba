/*
 * Tests keyCommands, which maps a key code and a modifier state to the list of commands that key
 * runs. The state is a bitmask of Shift 1, Ctrl 2 and Alt 4. describe turns each list into names
 * joined by "+" so that a failure shows readable commands and not enum values.
 */
#include "core/app/KeyTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tintora {
namespace {

using C = KeyCommand;

std::string describe(const std::vector<KeyCommand>& commands) {
    // Each name is indexed by the KeyCommand's integer value, so this list must follow the enum's
    // order.
    static const char* const names[] = {"Copy",    "Paste", "Save",      "Undo",  "Exit",
                                        "Refresh", "Help",  "LastOwner", "RunIcq"};
    std::string text;
    for (KeyCommand c : commands)
        text += std::string(text.empty() ? "" : "+") + names[static_cast<int>(c)];
    // An empty list prints as "-" so that it stays visible in a failure message.
    return text.empty() ? "-" : text;
}

// Every key of the table and a few others, in all eight states of Shift (1), Ctrl (2) and
// Alt (4). A row lists what the key does in states 0 to 7.
TEST(KeyTable, EveryKeyInEveryModifierState) {
    struct Row {
        const char* key;
        int code;
        std::vector<std::vector<KeyCommand>> byState;
    };
    const std::vector<KeyCommand> none;
    // Only state 2, Ctrl alone, gets ctrlAlone, and the other seven states get c. So Ctrl+Shift+C,
    // which is state 3, does nothing, and Esc with Ctrl does nothing either.
    auto same = [](std::vector<KeyCommand> c, std::vector<KeyCommand> ctrlAlone) {
        return std::vector<std::vector<KeyCommand>>{c, c, ctrlAlone, c, c, c, c, c};
    };
    const Row rows[] = {
        {"C", vk::kC, same(none, {C::Copy})},
        {"V", vk::kV, same(none, {C::Paste})},
        {"S", vk::kS, same(none, {C::Save})},
        {"Z", vk::kZ, same(none, {C::Undo})},
        {"Esc", vk::kEscape, same({C::Exit}, none)},
        {"Space", vk::kSpace, same({C::Refresh}, none)},
        {"F1", vk::kF1, same({C::Help}, none)},
        {"F10", vk::kF10, same({C::LastOwner}, none)},
        {"F12",
         vk::kF12,
         {{C::RunIcq},
          {C::LastOwner, C::RunIcq},
          none,
          {C::RunIcq},
          {C::RunIcq},
          {C::RunIcq},
          {C::RunIcq},
          {C::RunIcq}}},
        {"A", 65, same(none, none)},
        {"F11", 122, same(none, none)},
        {"Enter", 13, same(none, none)},
    };
    for (const Row& row : rows) {
        for (int state = 0; state < 8; ++state) {
            SCOPED_TRACE(std::string(row.key) + " in state " + std::to_string(state));
            EXPECT_EQ(describe(keyCommands(row.code, state)), describe(row.byState[state]));
        }
    }
}

}  // namespace
}  // namespace tintora
