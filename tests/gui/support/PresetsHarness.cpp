/*
 * Builds on FormHarness with an empty hive and the tests' font favorites, and adds helpers that
 * drive the preset frame as a user would. The dialog helpers register a one-shot action with the
 * platform's dialogs before clicking the button that opens the dialog, then check that the action
 * ran. tree snapshots a folder's files so that two snapshots can be compared. backOf, penOf and
 * rgb put label colours and stored 0x00BBGGRR values into the same QColor form.
 */
#include "gui/support/PresetsHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include <QAbstractItemView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "gui/app/Platform.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/presets/PresetsEdit.h"
#include "gui/presets/PresetsFrame.h"
#include "gui/presets/SavPreset.h"

namespace tintora::test {

// For example, {{"Name", "x"}} gives "[Preset]\r\nName=x\r\n".
std::string presetText(std::initializer_list<std::pair<const char*, std::string>> keys) {
    std::string text = "[Preset]\r\n";
    for (const auto& [key, value] : keys)
        text += std::string(key) + "=" + value + "\r\n";
    return text;
}

PresetsHarness::PresetsHarness() {
    // An empty hive means no owners; prepare also selects ICQVer=2.
    prepare(HiveText());
    writeFile(home() / "fonts.ini", "[Fonts]\r\nFonts_List=Arial,Courier New,Tahoma,Verdana\r\n");
}

void PresetsHarness::preset(const std::string& fileName, const std::string& text) const {
    std::filesystem::create_directories(folder());
    writeFile(folder() / fileName, text);
}

// Goes through form(), so the first call builds the platform and the window.
QComboBox* PresetsHarness::CmbPreset() {
    return form().presetsFrame()->CmbPreset();
}

QStringList PresetsHarness::listed() {
    QStringList items;
    for (int i = 0; i < CmbPreset()->count(); ++i)
        items.append(CmbPreset()->itemText(i));
    return items;
}

// The popup must be exposed before the item rectangles are valid; an ASSERT failure only returns
// from this function.
void PresetsHarness::pick(int index) {
    QComboBox* combo = CmbPreset();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QRect item = view->visualRect(view->model()->index(index, 0));
    ASSERT_TRUE(item.isValid());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
}

void saveDialog(PresetsHarness& h, const std::function<void(SavPreset&)>& use) {
    bool ran = false;
    // The action has to be registered before the click, because the dialog opens during the click;
    // the ASSERT inside only leaves the lambda.
    h.platform().dialogs().setNextDialogAction([&](QDialog& d) {
        ran = true;
        auto* dialog = qobject_cast<SavPreset*>(&d);
        ASSERT_NE(dialog, nullptr);
        use(*dialog);
    });
    // If no dialog opened, ran stays false and the check below fails.
    click(h.form().presetsFrame()->BtnSavePreset());
    EXPECT_TRUE(ran);
}

void saveAs(PresetsHarness& h, const QString& name) {
    saveDialog(h, [&](SavPreset& d) {
        d.cmbName()->setEditText(name);
        click(d.cmdSave());
    });
}

void editor(PresetsHarness& h, const std::function<void(PresetsEdit&)>& use) {
    bool ran = false;
    h.platform().dialogs().setNextDialogAction([&](QDialog& d) {
        ran = true;
        auto* dialog = qobject_cast<PresetsEdit*>(&d);
        ASSERT_NE(dialog, nullptr);
        use(*dialog);
    });
    click(h.form().presetsFrame()->BtnPresets());
    EXPECT_TRUE(ran);
}

QStringList items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

void clickRow(QListWidget* list, int row) {
    const QRect item = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
}

// Keys are paths relative to root, so snapshots of two locations can be compared; folders record
// "<folder>".
std::map<std::string, std::string> tree(const std::filesystem::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = entry.path().lexically_relative(root).string();
        if (!entry.is_regular_file()) {
            files[name] = "<folder>";
            continue;
        }
        // On Windows the running window holds its instance lock open for itself alone.
        std::ifstream in(entry.path(), std::ios::binary);
        // A file that cannot be opened records "<held open>" instead of failing the test.
        files[name] = in ? std::string(std::istreambuf_iterator<char>(in), {}) : "<held open>";
    }
    return files;
}

QColor backOf(const QLabel* label) {
    return label->palette().color(QPalette::Window);
}

QColor penOf(const QLabel* label) {
    return label->palette().color(QPalette::WindowText);
}

// 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
QColor rgb(std::int32_t color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

}  // namespace tintora::test
