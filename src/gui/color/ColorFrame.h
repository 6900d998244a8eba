#pragma once

#include <QGroupBox>
#include <array>
#include <cstdint>

#include "core/color/ColorLock.h"
#include "core/icq/WindowStyle.h"

class QKeyEvent;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace tintora {

class Clipboard;
class OrvelBtn;

// "Color Settings": a red, green and blue row of a text box and a scroll bar each, and the
// lock, pen/back and exchange buttons in a column at the right. It edits the back or pen
// color of New Settings, which its owner keeps; its owner tells it the Auto-Set state.
//
// The lock memory (reference bar and value) lives here: nothing outside the panel uses it.
// Colors the program puts in (a load, undo, a preset, a paste) don't take part in the
// lock, so they are shown and kept exactly whatever the reference bar.
class ColorFrame : public QGroupBox {
    Q_OBJECT
  public:
    ColorFrame(WindowStyle& edited, Clipboard& clipboard, QWidget* parent = nullptr);

    QLineEdit* TxtRGB(int index) const { return txtRGB_.at(index); }
    QScrollBar* SrlRGB(int index) const { return srlRGB_.at(index); }
    OrvelBtn* CheckLock() const { return checkLock_; }
    OrvelBtn* CheckPenColor() const { return checkPenColor_; }
    OrvelBtn* BtnInvert() const { return btnInvert_; }
    const ColorLock& lock() const { return lock_; }

    // The lock and pen/back toggles' states.
    bool locked() const;
    bool penColorEdit() const;
    void setLocked(bool on);
    void setPenColorEdit(bool on);
    // Whether switching between pen and back shows the other color in the bars.
    void setAutoSet(bool on) { autoSet_ = on; }

    // Shows the edited color (pen or back, by the pen/back switch) in the bars and,
    // through them, the boxes. The edited color stays exactly what it was.
    void SetColorValues();

    // False when the key is refused: only digits are typed into a box.
    static bool TxtRGB_KeyPress(const QKeyEvent& event);
    void TxtRGB_GotFocus(int Index);
    // Up and Down step the box by one; the key still goes on to the box.
    void TxtRGB_KeyDown(int Index, int KeyCode);
    void TxtRGB_Change(int Index);
    void SrlRGB_GotFocus(int Index);
    void SrlRGB_Change(int Index);
    void SrlRGB_Scroll(int Index);
    void CheckPenColor_Change(bool NewValue);
    void BtnInvert_Click();

  public slots:
    // The boxes as six hex digits on the clipboard, and back. A clipboard that cannot be
    // opened does nothing; a paste of anything but six characters does nothing.
    void MnuCopy_Click();
    void MnuPaste_Click();

  signals:
    // New Settings changed.
    void edited();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Loading;

    std::int32_t& editedColor();
    // The bar's value, or the thumb's place while it is dragged.
    int barValue(int index) const;
    // Qt's bar clamps; this one refuses a value outside 0..255 and stays where it is.
    bool setBar(int index, int value);
    // A key on a bar; true when it moved the bar.
    bool barKey(int index, int key);
    // The three boxes as the edited color.
    void applyBoxes();

    WindowStyle& edited_;
    bool autoSet_ = false;
    Clipboard& clipboard_;
    ColorLock lock_;
    int loading_ = 0;
    std::array<QLabel*, 3> labels_{};
    std::array<QLineEdit*, 3> txtRGB_{};
    std::array<QScrollBar*, 3> srlRGB_{};
    OrvelBtn* checkLock_;
    OrvelBtn* checkPenColor_;
    OrvelBtn* btnInvert_;
};

}  // namespace tintora
