#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "core/presets/PresetFile.h"
#include "core/presets/PresetFolder.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace tintora {

class Dialogs;

// "Presets Editor": lists the presets, previews the chosen one in its own label and
// deletes presets. Every entry reads and deletes the file it was listed from, and only
// inside the presets folder.
class PresetsEdit : public QDialog {
    Q_OBJECT
  public:
    PresetsEdit(QWidget* owner, std::vector<presets::Entry> entries, std::filesystem::path folder,
                Dialogs& dialogs, bool onTop);

    QListWidget* LstPresets() const { return lstPresets_; }
    QLabel* LblPreview() const { return lblPreview_; }
    QPushButton* cmdDel() const { return cmdDel_; }
    QPushButton* cmdRen() const { return cmdRen_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    const std::vector<presets::Entry>& entries() const { return entries_; }

    void LstPresets_Click();
    void cmdDel_Click();
    void cmdOK_Click();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load(bool onTop);
    // Fills the list and selects its first entry, which previews it.
    void fill(std::vector<presets::Entry> entries);
    // The entry's file went away behind our back: say so and list the folder again.
    void reportGone(presets::Entry entry);
    void render();

    std::vector<presets::Entry> entries_;
    std::filesystem::path folder_;
    Dialogs& dialogs_;
    presets::Look look_;
    QListWidget* lstPresets_;
    QLabel* lblPreview_;
    QPushButton* cmdDel_;
    QPushButton* cmdRen_;
    QPushButton* cmdOK_;
};

}  // namespace tintora
