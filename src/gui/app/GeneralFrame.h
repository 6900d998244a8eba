#pragma once

#include <QGroupBox>

namespace tintora {

class OrvelBtn;

// "General": Save, Undo, the Auto-Set and Always On Top toggles, About.
class GeneralFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit GeneralFrame(QWidget* parent = nullptr);

    OrvelBtn* BtnSaveSettings() const { return btnSaveSettings_; }
    OrvelBtn* BtnUndo() const { return btnUndo_; }
    OrvelBtn* CheckAutoSet() const { return checkAutoSet_; }
    OrvelBtn* CheckOnTop() const { return checkOnTop_; }
    OrvelBtn* BtnAbout() const { return btnAbout_; }

  private:
    OrvelBtn* btnSaveSettings_;
    OrvelBtn* btnUndo_;
    OrvelBtn* checkAutoSet_;
    OrvelBtn* checkOnTop_;
    OrvelBtn* btnAbout_;
};

}  // namespace tintora
