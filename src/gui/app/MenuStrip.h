#pragma once

#include <QWidget>

class QLabel;

namespace tintora {

class OrvelBtn;

// The thin strip along the bottom edge of the window that opens the pop-up menu, with its
// "<< menu" label to the right.
class MenuStrip : public QWidget {
    Q_OBJECT
  public:
    // Where the strip's area starts in the window, in twips: the label sits a little
    // higher than the strip.
    static constexpr int kLeft = 2430;
    static constexpr int kTop = 3525;

    explicit MenuStrip(QWidget* parent = nullptr);

    OrvelBtn* BtnPopUpMenu() const { return btnPopUpMenu_; }
    QLabel* menuLabel() const { return label_; }

  private:
    OrvelBtn* btnPopUpMenu_;
    QLabel* label_;
};

}  // namespace tintora
