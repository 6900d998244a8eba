#pragma once

#include <QDialog>
#include <filesystem>
#include <vector>

#include "core/presets/PresetFile.h"
#include "core/presets/PresetFolder.h"

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;

namespace tintora {

class Clipboard;
class Dialogs;

// "Presets Editor": lists the presets, previews the chosen one in its own label and
// deletes presets. Every entry reads and deletes the file it was listed from, and only
// inside the presets folder. Its "Share" menu (also the list's context menu) imports a
// preset file, exports, renames, and copies a preset as one line of text and pastes it
// back. The presets whose colors read below AA are marked in the list.
class PresetsEdit : public QDialog {
    Q_OBJECT
  public:
    PresetsEdit(QWidget* owner, std::vector<presets::Entry> entries, std::filesystem::path folder,
                Dialogs& dialogs, Clipboard& clipboard, bool onTop);

    QListWidget* LstPresets() const { return lstPresets_; }
    QLabel* LblPreview() const { return lblPreview_; }
    QPushButton* cmdDel() const { return cmdDel_; }
    QPushButton* cmdRen() const { return cmdRen_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdShare() const { return cmdShare_; }
    QMenu* mnuShare() const { return mnuShare_; }
    const std::vector<presets::Entry>& entries() const { return entries_; }

    void LstPresets_Click();
    void cmdDel_Click();
    void cmdOK_Click();
    void mnuImport_Click();
    void mnuExport_Click();
    void mnuRename_Click();
    void mnuCopyText_Click();
    void mnuPaste_Click();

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
    // The chosen entry when its file is still there; a gone one is told.
    const presets::Entry* chosen();
    void warn(const QString& text);
    // "The preset X could not be <done>: <why>."
    void warnFailed(const std::string& name, const char* done, const FileResult& why);
    // Whether a preset of this name may be written: a preset that has its file is replaced
    // only when the user says so, and a missing presets folder is made when the user agrees.
    bool mayWrite(const std::string& name);
    // Lists the folder again with `file` chosen.
    void showFolder(const std::filesystem::path& file);
    void enableShare();

    std::vector<presets::Entry> entries_;
    std::filesystem::path folder_;
    Dialogs& dialogs_;
    Clipboard& clipboard_;
    presets::Look look_;
    QListWidget* lstPresets_;
    QLabel* lblPreview_;
    QPushButton* cmdDel_;
    QPushButton* cmdRen_;
    QPushButton* cmdOK_;
    QPushButton* cmdShare_;
    QMenu* mnuShare_;
    QAction* mnuExport_;
    QAction* mnuRename_;
    QAction* mnuCopyText_;
};

}  // namespace tintora
