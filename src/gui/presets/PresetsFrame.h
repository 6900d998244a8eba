#pragma once

#include <QGroupBox>
#include <filesystem>
#include <vector>

#include "core/icq/WindowStyle.h"
#include "core/presets/PresetFolder.h"
#include "gui/platform/Clipboard.h"

class QComboBox;
class QLineEdit;

namespace tintora {

class Dialogs;
class OrvelBtn;

// "Presets": the presets editor and save buttons and the presets list. Each entry of the
// list remembers the file it was read from; picking one asks for that file to be applied.
class PresetsFrame : public QGroupBox {
    Q_OBJECT
  public:
    // What the frame uses of its main window.
    struct Links {
        const WindowStyle& newSettings;
        const std::string& sizeText;          // the size box's text, saved unchanged
        const std::filesystem::path& folder;  // the presets folder, as configured now
        Dialogs& dialogs;
        Clipboard& clipboard;
    };

    explicit PresetsFrame(const Links& links, QWidget* parent = nullptr);

    OrvelBtn* BtnPresets() const { return btnPresets_; }
    OrvelBtn* BtnSavePreset() const { return btnSavePreset_; }
    QComboBox* CmbPreset() const { return cmbPreset_; }

    // Rebuilds the list from the presets folder; nothing is chosen afterwards.
    void LoadPresets();
    // The listed presets in list order: the text shown and the file it came from.
    const std::vector<presets::Entry>& entries() const { return entries_; }

    // What came of a save: written; nothing to write (an empty name, or the user would not
    // have the presets folder made); or refused or failed, the user told why.
    enum class PresetSave { Saved, Skipped, Failed };
    // Saves New Settings as the preset `PresetName`, without the blanks at its ends, asking
    // to create a missing presets folder first.
    PresetSave SavePreset(const QString& PresetName);

    void BtnSavePreset_Click();
    void BtnPresets_Click();
    void CmbPreset_Click(int index);
    // "Always On Top": the dialogs follow it.
    void setOnTop(bool on) { onTop_ = on; }

  signals:
    // The user picked a preset: apply this file to New Settings.
    void presetChosen(const std::filesystem::path& file);

  private:
    QWidget* dialogParent();
    void tell(const QString& text);

    // Marks the entries whose colors read below AA, when there are any.
    void markBelowAA();

    Links links_;
    bool onTop_ = false;
    std::vector<presets::Entry> entries_;
    OrvelBtn* btnPresets_;
    OrvelBtn* btnSavePreset_;
    QComboBox* cmbPreset_;
};

}  // namespace tintora
