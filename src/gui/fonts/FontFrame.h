#pragma once

#include <QGroupBox>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/icq/WindowStyle.h"

class QComboBox;
class QLineEdit;

namespace tintora {

class Dialogs;
class OrvelBtn;

// "Font Settings": the fonts list editor button, the favorite fonts list, the size box and
// the Bold, Italic, Strikethru and Underline toggles (CheckFontSettings(0) to (3)). It edits
// the font of New Settings, which its owner keeps; the favorite fonts come from fonts.ini
// in the program folder. Its owner tells it whether the dialogs stay on top.
class FontFrame : public QGroupBox {
    Q_OBJECT
  public:
    FontFrame(WindowStyle& edited, std::filesystem::path programFolder, Dialogs& dialogs,
              QWidget* parent = nullptr);

    OrvelBtn* BtnFont() const { return btnFont_; }
    QComboBox* CmbFont() const { return cmbFont_; }
    QLineEdit* TxtSize() const { return txtSize_; }
    OrvelBtn* CheckFontSettings(int index) const { return checkFontSettings_.at(index); }

    // The size box's text, and what it shows (its rule applies).
    std::string sizeText() const;
    void showSize(const std::string& text);
    // The four toggles, by index: bold, italic, strikethru, underline.
    void setEffects(const std::array<bool, 4>& on);

    // Keeps the size box within 6 to 20 and applies it.
    void TxtSize_Change();
    // Up and Down step the size by one.
    void TxtSize_KeyDown(int KeyCode);
    // Takes the stored value whole: one beyond 16 bits decodes as a large value.
    void LoadFontFX(std::int32_t FXVal);
    void RefreshFontFX();
    void CheckFontSettings_Change(int Index, bool NewValue);
    void CmbFont_Click();

    // Fills the list from fonts.ini, then selects the font of New Settings.
    void LoadFonts(bool askToAdd = true);
    // Selects the font of New Settings in the list, or offers to add it there (when
    // `askToAdd`). A font that stays out of the list is shown as the list's text, with no
    // entry chosen: the list shows the font a save writes.
    void SetFontValues(bool askToAdd = true);
    void BtnFont_Click();
    // "Always On Top": the fonts list editor follows it.
    void setOnTop(bool on) { onTop_ = on; }

  signals:
    // New Settings changed.
    void edited();
    // The size box took a new text, after its rule.
    void sizeChanged(const std::string& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // No favorite is chosen; the list shows New Settings' font name all the same.
    void showUnlisted();

    WindowStyle& edited_;
    std::filesystem::path programFolder_;
    Dialogs& dialogs_;
    bool onTop_ = false;
    OrvelBtn* btnFont_;
    QComboBox* cmbFont_;
    QLineEdit* txtSize_;
    std::array<OrvelBtn*, 4> checkFontSettings_{};
};

}  // namespace tintora
