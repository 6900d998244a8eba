#pragma once

#include <QPixmap>
#include <QWidget>

#include <optional>

#include "gui/controls/SystemColor.h"

namespace tintora {

// The flat owner-drawn tool button used for every tool button and toggle of the main
// window. ControlStyle 0 is a push button raising Click, 1 a toggle holding Value and
// raising Change.
//
// The face is painted from the properties; the border looks that the pointer rules draw
// (raised, sunken, flat) stay on top of it until the next Paint, which shows everything
// flat but a toggle that is on, which is sunken at every paint, whatever the focus. Mouse arguments
// follow the Windows conventions: Button 1 left, 2 right, 4 middle (a mask in moves), Shift 1
// Shift, 2 Ctrl, 4 Alt; x and y in the control's pixels.
//
// The keyboard reaches it too: Tab stops at it, Space presses it (and Enter a push button).
// While it has the focus, once the keyboard has moved the focus in its window, a dotted ring
// shows inside its edge; a toggle that is on shows a ring of the palette's accent inside its
// sunken border. Both marks have at least 3:1 against the face. Assistive technology sees a
// button named by its accessible name (OrvelBtnAccessible).
class OrvelBtn : public QWidget {
    Q_OBJECT
  public:
    // The looks DrawState knows; any other number draws flat as well.
    enum Look { Raised = 0, Sunken = 1, Flat = 2 };

    explicit OrvelBtn(QWidget* parent = nullptr);

    // The handle of the control's own window, for capture and tooltips. In Qt that is the
    // widget itself: it stays a light-weight child, since a native child window would
    // no longer get its pointer moves through the main window on every platform.
    QWidget* hWnd() { return this; }

    bool Value() const { return value_; }
    void setValue(bool NewValue);
    int ControlStyle() const { return controlStyle_; }
    void setControlStyle(int NewStyle);
    qint32 BackColor() const { return backColor_; }
    void setBackColor(qint32 NewColor);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& NewPic);

    // Repaints the face, dropping whatever look the pointer rules drew.
    void Paint();

    // What a click does, for the keys and assistive technology: a push button raises Click,
    // a toggle flips and raises Change.
    void Press();
    // Whether the key is the Space that presses the control.
    static bool takesSpace(const QKeyEvent& event);

    QSize sizeHint() const override { return QSize(23, 23); }

  signals:
    void Click();
    void MouseDown(qint16 Button, qint16 Shift, float x, float y);
    void MouseUp(qint16 Button, qint16 Shift, float x, float y);
    void MouseMove(qint16 Button, qint16 Shift, float x, float y);
    void MouseHover(qint16 Button, qint16 Shift, float x, float y);
    void MouseOut(qint16 Button, qint16 Shift, float x, float y);
    void Change(bool NewValue);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    struct Ring {
        qint32 topLeft;
        qint32 bottomRight;
    };

    void UserControl_MouseDown(qint16 Button, qint16 Shift, float x, float y);
    void UserControl_MouseMove(qint16 Button, qint16 Shift, float x, float y);
    void UserControl_MouseUp(qint16 Button, qint16 Shift, float x, float y);
    void UserControl_LostFocus();

    void DrawState(int Look);
    void DrawBorder(qint32 TopLeftColor, qint32 BottomRightColor);
    void paintRing(QPainter& painter, const Ring& ring) const;
    // A toggle that is on: a ring of the palette's accent just inside the border, so that
    // on and off differ by more than a shade.
    void paintStateMark(QPainter& painter, const QColor& face) const;
    void paintFocusMark(QPainter& painter, const QColor& face) const;
    // Tells assistive technology that a toggle's state may have changed.
    void announceValue();
    QPoint picturePosition(QSize pictureSize) const;

    void SetCapture();
    void ReleaseCapture();

    bool value_ = false;
    int controlStyle_ = 0;
    qint32 backColor_ = kSysButtonFace;
    QPixmap picture_;

    bool MouseIsDown = false;
    bool PointerInside = false;
    bool PointerWasInside = false;
    // Whether the rules hold the pointer capture; the platform may refuse the grab.
    bool captureWanted_ = false;
    // Space is held down on the control; its release presses it.
    bool spaceIsDown_ = false;

    // The ring the pointer and focus rules drew since the last Paint.
    std::optional<Ring> drawnRing_;
};

}  // namespace tintora
