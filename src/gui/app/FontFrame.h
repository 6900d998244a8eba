#pragma once

#include <QGroupBox>
#include <array>

class QComboBox;
class QLineEdit;

namespace tintora {

class OrvelBtn;

// "Font Settings": the fonts list editor button, the favorite fonts list, the size box and
// the Bold, Italic, Strikethru and Underline toggles (CheckFontSettings(0) to (3)).
class FontFrame : public QGroupBox {
    Q_OBJECT
  public:
    explicit FontFrame(QWidget* parent = nullptr);

    OrvelBtn* BtnFont() const { return btnFont_; }
    QComboBox* CmbFont() const { return cmbFont_; }
    QLineEdit* TxtSize() const { return txtSize_; }
    OrvelBtn* CheckFontSettings(int index) const { return checkFontSettings_.at(index); }

  private:
    OrvelBtn* btnFont_;
    QComboBox* cmbFont_;
    QLineEdit* txtSize_;
    std::array<OrvelBtn*, 4> checkFontSettings_{};
};

}  // namespace tintora
