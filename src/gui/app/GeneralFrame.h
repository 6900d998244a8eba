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

    // The Auto-Set and Always On Top toggles' states.
    bool autoSet() const;
    bool onTop() const;
    void setAutoSet(bool on);
    void setOnTop(bool on);

  signals:
    // Every assignment of a toggle, by a click or by an owner's options.
    void autoSetChanged(bool on);
    void onTopChanged(bool on);

  private:
    OrvelBtn* btnSaveSettings_;
    OrvelBtn* btnUndo_;
    OrvelBtn* checkAutoSet_;
    OrvelBtn* checkOnTop_;
    OrvelBtn* btnAbout_;
};

}  // namespace tintora
