#pragma once

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "gui/app/FormMain.h"
#include "gui/support/FormHarness.h"

class QListWidget;

namespace tintora {
class PresetsEdit;
class SavPreset;
}  // namespace tintora

namespace tintora::test {

// A preset file's text with the keys given, in the order given.
std::string presetText(std::initializer_list<std::pair<const char*, std::string>> keys);

// A main window without owners on a temp program folder, with the fonts the tests use as
// favorites; its presets folder is home()/Presets.
class PresetsHarness : public FormHarness {
  public:
    PresetsHarness();
    std::filesystem::path folder() const { return home() / "Presets"; }
    void preset(const std::string& fileName, const std::string& text) const;
    QComboBox* CmbPreset();
    QStringList listed();
    // Picks an entry of the presets list with the pointer, as a user does.
    void pick(int index);
};

// Opens the save dialog with the preset frame's button and lets `use` work it.
void saveDialog(PresetsHarness& h, const std::function<void(SavPreset&)>& use);
// Saves under `name`, typed into the dialog's name box.
void saveAs(PresetsHarness& h, const QString& name);

// Opens the presets editor with its button and lets `use` work it.
void editor(PresetsHarness& h, const std::function<void(PresetsEdit&)>& use);
QStringList items(const QListWidget* list);
// Clicks an entry of a list with the pointer.
void clickRow(QListWidget* list, int row);

// Every file below `root` with its content: a change anywhere shows.
std::map<std::string, std::string> tree(const std::filesystem::path& root);

QColor backOf(const QLabel* label);
QColor penOf(const QLabel* label);
QColor rgb(std::int32_t color);

}  // namespace tintora::test
