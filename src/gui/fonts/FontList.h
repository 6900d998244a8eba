#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <filesystem>

#include "core/icq/WindowStyle.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tintora {

class Dialogs;

// "FontsList Editor": builds the favorite fonts from the fonts installed on the system.
// It works on its own copy of the list; OK writes fonts.ini and the main window reads the
// list back from there. Enter and Esc press nothing.
class FontList : public QDialog {
    Q_OBJECT
  public:
    // `favorites` are the main window's entries; `style` gives the preview its colors.
    FontList(QWidget* owner, const QStringList& favorites, const WindowStyle& style, bool onTop,
             std::filesystem::path programFolder, Dialogs& dialogs);

    QListWidget* lstSys() const { return lstSys_; }
    QListWidget* lstFL() const { return lstFL_; }
    QPushButton* cmdAdd() const { return cmdAdd_; }
    QPushButton* cmdRem() const { return cmdRem_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QLabel* LblPrev() const { return lblPrev_; }

    void lstSys_Click();
    void lstSys_DblClick();
    void lstFL_Click();
    void lstFL_KeyDown(int KeyCode);
    void cmdAdd_Click();
    void cmdRem_Click();
    void cmdOK_Click();
    void cmdCancel_Click();
    void SetFont(const QString& name);

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Form_Load(const QStringList& favorites, const WindowStyle& style, bool onTop);

    std::filesystem::path programFolder_;
    Dialogs& dialogs_;
    std::array<QLabel*, 2> label1_{};
    QListWidget* lstSys_;
    QListWidget* lstFL_;
    QPushButton* cmdAdd_;
    QPushButton* cmdRem_;
    QGroupBox* fmePrev_;
    QLabel* lblPrev_;
    QPushButton* cmdOK_;
    QPushButton* cmdCancel_;
};

}  // namespace tintora
