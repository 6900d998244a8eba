#pragma once

#include <QGroupBox>
#include <array>

#include "core/icq/WindowStyle.h"

class QLabel;
class QLineEdit;
class QScrollBar;

namespace tintora {

class OrvelBtn;

// "Color Settings": a red, green and blue row of a text box and a scroll bar each, and the
// lock, pen/back and exchange buttons in a column at the right. It edits the back or pen
// color of New Settings, which its owner keeps.
class ColorFrame : public QGroupBox {
    Q_OBJECT
  public:
    ColorFrame(WindowStyle& edited, QWidget* parent = nullptr);

    QLineEdit* TxtRGB(int index) const { return txtRGB_.at(index); }
    QScrollBar* SrlRGB(int index) const { return srlRGB_.at(index); }
    OrvelBtn* CheckLock() const { return checkLock_; }
    OrvelBtn* CheckPenColor() const { return checkPenColor_; }
    OrvelBtn* BtnInvert() const { return btnInvert_; }

    // Shows the edited color (pen or back, by the pen/back switch) in the boxes and bars.
    void SetColorValues();

  signals:
    // New Settings changed.
    void edited();

  private:
    WindowStyle& edited_;
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> txtRGB_{};
    std::array<QScrollBar*, 3> srlRGB_{};
    OrvelBtn* checkLock_;
    OrvelBtn* checkPenColor_;
    OrvelBtn* btnInvert_;
};

}  // namespace tintora
