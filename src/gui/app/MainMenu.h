#pragma once

#include <QObject>

#include "core/app/KeyTable.h"

class QAction;
class QMenu;
class QWidget;

namespace tintora {

// The main window's pop-up menu. The window has no menu bar: `PopUpMnu` only ever shows
// as a pop-up, below the menu strip. The items carry no shortcut texts; the keys come
// from the key table and trigger the same actions.
class MainMenu : public QObject {
    Q_OBJECT
  public:
    explicit MainMenu(QWidget* owner);

    QMenu* PopUpMnu() const { return popUpMnu_; }
    QMenu* MnuTintora() const { return mnuTintora_; }
    QMenu* ICQOptsMnu() const { return icqOptsMnu_; }

    QAction* MnuAbout() const { return mnuAbout_; }
    QAction* MnuOnline() const { return mnuOnline_; }
    QAction* MnuHelp() const { return mnuHelp_; }
    QAction* MnuICQVer() const { return mnuICQVer_; }
    QAction* MnuRunIcq() const { return mnuRunIcq_; }
    QAction* MnuLastOwner() const { return mnuLastOwner_; }
    QAction* MnuPaste() const { return mnuPaste_; }
    QAction* MnuCopy() const { return mnuCopy_; }
    QAction* MnuSave() const { return mnuSave_; }
    QAction* MnuUndo() const { return mnuUndo_; }
    QAction* MnuRefresh() const { return mnuRefresh_; }
    QAction* MnuExit() const { return mnuExit_; }
    QAction* MnuHistory() const { return mnuHistory_; }
    QAction* MnuReadable() const { return mnuReadable_; }

    // The item a key-table command runs.
    QAction* item(KeyCommand command) const;

  private:
    QMenu* popUpMnu_;
    QMenu* mnuTintora_;
    QMenu* icqOptsMnu_;
    QAction* mnuAbout_;
    QAction* mnuOnline_;
    QAction* mnuHelp_;
    QAction* mnuICQVer_;
    QAction* mnuRunIcq_;
    QAction* mnuLastOwner_;
    QAction* mnuPaste_;
    QAction* mnuCopy_;
    QAction* mnuSave_;
    QAction* mnuUndo_;
    QAction* mnuRefresh_;
    QAction* mnuExit_;
    QAction* mnuHistory_;
    QAction* mnuReadable_;
};

}  // namespace tintora
