#pragma once

#include <QGroupBox>
#include <array>
#include <cstdint>

#include "core/icq/WindowStyle.h"

class QComboBox;
class QLineEdit;

namespace tintora {

class OrvelBtn;

// "Font Settings": the fonts list editor button, the favorite fonts list, the size box and
// the Bold, Italic, Strikethru and Underline toggles (CheckFontSettings(0) to (3)). It edits
// the font of New Settings, which its owner keeps.
class FontFrame : public QGroupBox {
    Q_OBJECT
  public:
    FontFrame(WindowStyle& edited, QWidget* parent = nullptr);

    OrvelBtn* BtnFont() const { return btnFont_; }
    QComboBox* CmbFont() const { return cmbFont_; }
    QLineEdit* TxtSize() const { return txtSize_; }
    OrvelBtn* CheckFontSettings(int index) const { return checkFontSettings_.at(index); }

    // The size box as a number; text that is not one reads as 0.
    double sizeValue() const;

    void TxtSize_Change();
    // Takes the stored value whole: one beyond 16 bits decodes as a large value.
    void LoadFontFX(std::int32_t FXVal);
    void CheckFontSettings_Change(int Index, bool NewValue);
    // Selects the font of New Settings in the favorite fonts list.
    void SetFontValues();

  signals:
    // New Settings changed.
    void edited();

  private:
    WindowStyle& edited_;
    OrvelBtn* btnFont_;
    QComboBox* cmbFont_;
    QLineEdit* txtSize_;
    std::array<OrvelBtn*, 4> checkFontSettings_{};
};

}  // namespace tintora
