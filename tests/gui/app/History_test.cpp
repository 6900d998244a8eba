// The pop-up menu's History: the owner's save history listed, and a state restored.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "core/session/SaveHistory.h"
#include "gui/app/FormMain.h"
#include "gui/app/MainMenu.h"
#include "gui/app/Platform.h"
#include "gui/support/FormHarness.h"

namespace tintora::test {
namespace {

namespace fs = std::filesystem;

// All fixtures use this one owner, which HiveText also makes the last owner.
constexpr std::int32_t kUin = 12345;
// The list row for this style reads "FFFFFF / 000000", "Tahoma", "8", "-", so the stored size of
// 160 shows as 8.
const StyleValues kMessage{0x00FFFFFF, 0x00000000, "Tahoma", 160, 0};
const StyleValues kChat{0x00000000, 0x0000FF00, "Courier New", 200, 12};

// Returns every column of the top-level row at index, except column 0, which holds the save time
// and so differs from run to run; the row must exist.
QStringList row(QTreeWidget* list, int index) {
    QStringList texts;
    for (int column = 0; column < list->columnCount(); ++column)
        texts << list->topLevelItem(index)->text(column);
    texts.removeFirst();  // the time
    return texts;
}

class History : public ::testing::Test {
  protected:
    void SetUp() override {
        h.prepare(HiveText()
                      .lastOwner(kUin)
                      .owner(kUin, "Alice")
                      .style(kUin, "Windows\\Message", kMessage)
                      .style(kUin, "ICQ Chat", kChat));
        form = &h.start();
    }

    // History is expected to be the last action of the pop-up menu; an empty menu gives nullptr so
    // the first test can fail cleanly.
    QAction* historyItem() {
        const QList<QAction*> items = form->findChild<QMenu*>("PopUpMnu")->actions();
        return items.isEmpty() ? nullptr : items.back();
    }
    // Changes only the back colour, so each save differs from the one before by a single value.
    // ASSERT_TRUE here ends only this helper, not the calling test.
    void save(std::int32_t back) {
        WindowStyle edited = form->NewSettings();
        edited.back = back;
        form->setNewSettings(edited);
        ASSERT_TRUE(form->BtnSaveSettings_Click());
    }
    // The owner's history file inside the harness home, which the damaged-file test overwrites.
    fs::path historyFile() const { return history::historyFile(h.home(), kUin); }

    FormHarness h;
    FormMain* form = nullptr;
};

// Each save stores the style it replaces, newest first. Saving 0x00CCDDEE records kMessage, and
// saving 0x00BBCCDD records 0x00CCDDEE. Down therefore reaches kMessage, and restoring it records
// 0x00BBCCDD as a third state.
TEST_F(History, TheLastMenuItemListsTheOwnersStatesAndRestoresOneByKeyboard) {
    ASSERT_NE(historyItem(), nullptr);
    EXPECT_EQ(historyItem()->text(), "&History...");
    save(0x00CCDDEE);
    save(0x00BBCCDD);

    QStringList first, second;
    QString accessibleName;
    // The action runs on the History dialog while it is open, before trigger() returns; a failed
    // ASSERT inside it leaves only the lambda.
    h.platform().dialogs().setNextDialogAction([&](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("LstHistory");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->topLevelItemCount(), 2);
        first = row(list, 0);
        second = row(list, 1);
        accessibleName = QAccessible::queryAccessibleInterface(list)->text(QAccessible::Name);
        EXPECT_TRUE(list->hasFocus() || dialog.focusWidget() == list);
        // Down to the older state, then Enter restores it.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    });
    historyItem()->trigger();

    // The list shows colours as RGB, so the stored 0x00CCDDEE reads "EEDDCC".
    EXPECT_EQ(first, (QStringList{"EEDDCC / 000000", "Tahoma", "8", "-"}));
    EXPECT_EQ(second, (QStringList{"FFFFFF / 000000", "Tahoma", "8", "-"}));
    EXPECT_EQ(accessibleName, "Saved styles");
    EXPECT_EQ(h.style(kUin, "Windows\\Message"), kMessage);
    EXPECT_EQ(form->NewSettings().back, static_cast<std::int32_t>(kMessage.back));
    // After a restore nothing is left unsaved: what the form shows equals what is stored.
    EXPECT_EQ(form->CurrentSettings(), form->NewSettings());
    // The restore replaced the second save's style, and is the newest state.
    const auto states = history::readStates(h.home(), kUin);
    ASSERT_TRUE(states);
    ASSERT_EQ(states->size(), 3u);
    EXPECT_EQ(states->front().style.back, 0x00BBCCDD);
    EXPECT_TRUE(h.platform().dialogs().shown().isEmpty())
        << h.platform().dialogs().shown().join("\n").toStdString();
}

// A state saved from the Chat window is marked "(Chat)". Restoring it writes only the ICQ Chat key
// and switches the form back to the Chat choice. Cancelling the dialog first must leave the hive
// byte for byte as it was.
TEST_F(History, AChatStateGoesBackToTheChatWindowAndCloseChangesNothing) {
    click(control<QRadioButton>(form, "OptSave(1)"));
    save(0x00201008);
    click(control<QRadioButton>(form, "OptSave(0)"));
    const std::string hive = readFile(h.hive());

    h.platform().dialogs().setNextDialogAction([](QDialog& dialog) { dialog.reject(); });
    historyItem()->trigger();
    EXPECT_EQ(readFile(h.hive()), hive);

    h.platform().dialogs().setNextDialogAction([](QDialog& dialog) {
        auto* list = dialog.findChild<QTreeWidget*>("LstHistory");
        ASSERT_EQ(list->topLevelItemCount(), 1);
        EXPECT_TRUE(list->topLevelItem(0)->text(0).endsWith("(Chat)"));
        click(dialog.findChild<QPushButton*>("CmdRestore"));
    });
    historyItem()->trigger();
    EXPECT_EQ(h.style(kUin, "ICQ Chat"), kChat);
    EXPECT_EQ(h.style(kUin, "Windows\\Message"), kMessage);
    EXPECT_TRUE(control<QRadioButton>(form, "OptSave(1)")->isChecked());
    EXPECT_EQ(form->NewSettings().fontName, kChat.font);
}

// A history file that is not in the expected form is reported when History opens. A later save
// still writes the style, warns once, and leaves the foreign file untouched.
TEST_F(History, ADamagedHistoryIsToldAndTheSaveGoesOn) {
    const std::string damaged = "my own notes\n";
    writeFile(historyFile(), damaged);
    historyItem()->trigger();
    ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
    EXPECT_TRUE(h.platform().dialogs().shown().front().contains("is not a Tintora history file"));

    // Clears the first message so the count below covers only the save.
    h.platform().dialogs().clearShown();
    save(0x00CCDDEE);
    EXPECT_EQ(h.style(kUin, "Windows\\Message")->back, 0x00CCDDEEu);
    ASSERT_EQ(h.platform().dialogs().shown().size(), 1);
    EXPECT_TRUE(h.platform().dialogs().shown().front().contains("could not be kept"));
    EXPECT_EQ(readFile(historyFile()), damaged);
}

}  // namespace
}  // namespace tintora::test
