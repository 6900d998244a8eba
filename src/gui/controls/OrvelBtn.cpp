#include "gui/controls/OrvelBtn.h"

#include <QAccessible>
#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gui/controls/OrvelBtnAccessible.h"

namespace tintora {

namespace {

qint16 buttonCode(Qt::MouseButtons buttons) {
    qint16 code = 0;
    if (buttons & Qt::LeftButton) {
        code |= 1;
    }
    if (buttons & Qt::RightButton) {
        code |= 2;
    }
    if (buttons & Qt::MiddleButton) {
        code |= 4;
    }
    return code;
}

qint16 shiftCode(Qt::KeyboardModifiers modifiers) {
    qint16 code = 0;
    if (modifiers & Qt::ShiftModifier) {
        code |= 1;
    }
    if (modifiers & Qt::ControlModifier) {
        code |= 2;
    }
    if (modifiers & Qt::AltModifier) {
        code |= 4;
    }
    return code;
}

// One pixel wide, from `from` up to but not including `to`; only the axis-aligned lines
// of the border are ever drawn.
void drawLine(QPainter& painter, QPoint from, QPoint to, const QColor& color) {
    if (from == to) {
        return;
    }
    const int stepX = to.x() > from.x() ? 1 : (to.x() < from.x() ? -1 : 0);
    const int stepY = to.y() > from.y() ? 1 : (to.y() < from.y() ? -1 : 0);
    const QPoint last(to.x() - stepX, to.y() - stepY);
    painter.fillRect(QRect(QPoint(std::min(from.x(), last.x()), std::min(from.y(), last.y())),
                           QPoint(std::max(from.x(), last.x()), std::max(from.y(), last.y()))),
                     color);
}

// Space and Enter count with Shift at most, as Ctrl or Alt make them other keys.
bool plainKey(const QKeyEvent& event) {
    return !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

}  // namespace

OrvelBtn::OrvelBtn(QWidget* parent) : QWidget(parent) {
    OrvelBtnAccessible::install();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    // A click takes the focus, as the LostFocus rule expects; Tab stops here as well.
    setFocusPolicy(Qt::StrongFocus);
    resize(sizeHint());
}

bool OrvelBtn::takesSpace(const QKeyEvent& event) {
    return event.key() == Qt::Key_Space && plainKey(event);
}

void OrvelBtn::setValue(bool NewValue) {
    const bool changed = value_ != NewValue;
    value_ = NewValue;
    emit Change(NewValue);
    // Change comes with every assignment; a reader hears only a state that changed.
    if (changed) {
        announceValue();
    }
    Paint();
}

void OrvelBtn::setControlStyle(int NewStyle) {
    controlStyle_ = NewStyle;
    Paint();
}

void OrvelBtn::setBackColor(qint32 NewColor) {
    // The face is cleared to BackColor on every paint, so the surface needs no background
    // color of its own.
    backColor_ = NewColor;
    Paint();
}

void OrvelBtn::setPicture(const QPixmap& NewPic) {
    picture_ = NewPic;
    Paint();
}

void OrvelBtn::Paint() {
    drawnRing_.reset();
    update();
}

void OrvelBtn::Press() {
    if (controlStyle_ == 1) {
        value_ = !value_;
        emit Change(value_);
        announceValue();
    } else {
        emit Click();
    }
    Paint();
}

void OrvelBtn::announceValue() {
    if (controlStyle_ != 1) {
        return;
    }
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void OrvelBtn::DrawState(int Look) {
    switch (Look) {
        case Raised:
            DrawBorder(kSysButtonHighlight, kSysButtonShadow);
            break;
        case Sunken:
            DrawBorder(kSysButtonShadow, kSysButtonHighlight);
            break;
        default:
            DrawBorder(backColor_, backColor_);
            break;
    }
}

void OrvelBtn::DrawBorder(qint32 TopLeftColor, qint32 BottomRightColor) {
    // Every ring covers the same pixels, so the latest one is all that shows.
    drawnRing_ = Ring{TopLeftColor, BottomRightColor};
    update();
}

void OrvelBtn::paintRing(QPainter& painter, const Ring& ring) const {
    const int W = width();
    const int H = height();
    const QPalette& pal = palette();
    const QColor topLeft = ResolveColor(ring.topLeft, pal);
    const QColor bottomRight = ResolveColor(ring.bottomRight, pal);
    drawLine(painter, QPoint(0, H), QPoint(0, 0), topLeft);
    drawLine(painter, QPoint(0, 0), QPoint(W - 1, 0), topLeft);
    drawLine(painter, QPoint(W - 1, 0), QPoint(W - 1, H - 1), bottomRight);
    drawLine(painter, QPoint(W - 1, H - 1), QPoint(-1, H - 1), bottomRight);
}

QPoint OrvelBtn::picturePosition(QSize pictureSize) const {
    // Centering leaves half a pixel when the sizes differ by an odd number; it is
    // dropped (rounded down), so the spare pixel always goes to the right and below,
    // the same for every size.
    const double x = width() / 2.0 - pictureSize.width() / 2.0;
    const double y = height() / 2.0 - pictureSize.height() / 2.0;
    return QPoint(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

void OrvelBtn::paintStateMark(QPainter& painter, const QColor& face) const {
    const QRect inside = rect().adjusted(1, 1, -1, -1);
    if (inside.width() < 3 || inside.height() < 3) {
        return;
    }
    painter.fillRect(inside, legibleOn(palette().color(QPalette::Highlight), face, kMarkContrast));
    painter.fillRect(inside.adjusted(1, 1, -1, -1), face);
}

void OrvelBtn::paintFocusMark(QPainter& painter, const QColor& face) const {
    // Dotted, one pixel in two, two pixels in from the edge: inside the state mark and
    // around a 16-pixel picture.
    const QRect ring = rect().adjusted(2, 2, -3, -3);
    if (ring.width() < 3 || ring.height() < 3) {
        return;
    }
    const QColor ink = legibleOn(palette().color(QPalette::ButtonText), face, kMarkContrast);
    const auto dot = [&](int x, int y) {
        if ((x + y) % 2 == 0) {
            painter.fillRect(QRect(x, y, 1, 1), ink);
        }
    };
    for (int x = ring.left(); x <= ring.right(); ++x) {
        dot(x, ring.top());
        dot(x, ring.bottom());
    }
    for (int y = ring.top() + 1; y < ring.bottom(); ++y) {
        dot(ring.left(), y);
        dot(ring.right(), y);
    }
}

void OrvelBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QColor face = ResolveColor(backColor_, palette());
    painter.fillRect(rect(), face);
    // A toggle that is on looks on at every paint: a look the pointer or focus rules drew
    // (flat, when the focus moves on) would otherwise stay, with nothing to repaint it.
    const bool on = controlStyle_ == 1 && value_;
    if (on) {
        paintRing(painter, Ring{kSysButtonShadow, kSysButtonHighlight});
        paintStateMark(painter, face);
    }
    if (!picture_.isNull()) {
        // The picture's own size in pixels, whole pixels rounded half to even.
        const QSizeF size = picture_.deviceIndependentSize();
        const QSize pixels(static_cast<int>(std::nearbyint(size.width())),
                           static_cast<int>(std::nearbyint(size.height())));
        painter.drawPixmap(QRect(picturePosition(pixels), pixels), picture_);
    }
    if (drawnRing_ && !on) {
        paintRing(painter, *drawnRing_);
    }
    // As the style does for its own buttons: once the keyboard has moved the focus in the
    // window, not after a click alone.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        paintFocusMark(painter, face);
    }
}

// The pointer capture is Qt's grab: while it holds, every pointer event of the program
// goes to the control, wherever the pointer is. Within the window Qt redirects the events
// itself, so this holds even where the platform refuses a system-wide grab (offscreen,
// some Wayland compositors); a leave is the fallback for the pointer leaving the window.
void OrvelBtn::SetCapture() {
    captureWanted_ = true;
    if (QWidget::mouseGrabber() != this) {
        grabMouse();
    }
}

void OrvelBtn::ReleaseCapture() {
    captureWanted_ = false;
    if (QWidget::mouseGrabber() == this) {
        releaseMouse();
    }
}

void OrvelBtn::UserControl_MouseDown(qint16 Button, qint16 Shift, float x, float y) {
    emit MouseDown(Button, Shift, x, y);
    if (Button == 1) {
        DrawState(Sunken);
        MouseIsDown = true;
    }
}

void OrvelBtn::UserControl_MouseMove(qint16 Button, qint16 Shift, float x, float y) {
    emit MouseMove(Button, Shift, x, y);
    const float W = static_cast<float>(width());
    const float H = static_cast<float>(height());
    PointerWasInside = PointerInside;
    PointerInside = x >= 0 && x <= W && y >= 0 && y <= H;
    if (PointerInside) {
        if (controlStyle_ == 1 && value_) {
            ReleaseCapture();
            return;
        }
        if (!PointerWasInside) {
            emit MouseHover(Button, Shift, x, y);
            if (controlStyle_ == 0 || (controlStyle_ == 1 && !value_)) {
                DrawState(MouseIsDown ? Sunken : Raised);
            }
        }
        SetCapture();
        return;
    }
    if (PointerWasInside) {
        emit MouseOut(Button, Shift, x, y);
        if (!(controlStyle_ == 0 || (controlStyle_ == 1 && !value_))) {
            ReleaseCapture();
            return;
        }
        if (!MouseIsDown) {
            ReleaseCapture();
            DrawState(Flat);
            return;
        }
        DrawState(Raised);
        SetCapture();
        return;
    }
    SetCapture();
}

void OrvelBtn::UserControl_MouseUp(qint16 Button, qint16 Shift, float x, float y) {
    emit MouseUp(Button, Shift, x, y);
    if (!MouseIsDown) {
        return;
    }
    ReleaseCapture();
    if (PointerInside) {
        if (controlStyle_ == 1) {
            value_ = !value_;
            emit Change(value_);
            announceValue();
            if (!value_) {
                DrawState(Raised);
            }
        } else {
            emit Click();
            DrawState(Raised);
        }
    } else if (controlStyle_ != 1 || !value_) {
        DrawState(Flat);
    }
    MouseIsDown = false;
}

void OrvelBtn::UserControl_LostFocus() {
    ReleaseCapture();
    DrawState(Flat);
}

void OrvelBtn::mousePressEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    UserControl_MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()),
                          static_cast<float>(pos.x()), static_cast<float>(pos.y()));
}

void OrvelBtn::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a quick double click is a press like any other, so a toggle
    // clicked twice quickly flips twice.
    mousePressEvent(event);
}

void OrvelBtn::mouseMoveEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    UserControl_MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()),
                          static_cast<float>(pos.x()), static_cast<float>(pos.y()));
}

void OrvelBtn::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF pos = event->position();
    UserControl_MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()),
                        static_cast<float>(pos.x()), static_cast<float>(pos.y()));
}

void OrvelBtn::keyPressEvent(QKeyEvent* event) {
    // Like a push button of the toolkit: Space presses on its release, so that holding it
    // shows the button down; Enter presses a push button at once.
    if (takesSpace(*event)) {
        if (!event->isAutoRepeat() && !spaceIsDown_) {
            spaceIsDown_ = true;
            DrawState(Sunken);
        }
        event->accept();
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && controlStyle_ != 1 && plainKey(*event)) {
        if (!event->isAutoRepeat()) {
            Press();
        }
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void OrvelBtn::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && spaceIsDown_) {
        spaceIsDown_ = false;
        Press();
        event->accept();
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void OrvelBtn::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void OrvelBtn::focusOutEvent(QFocusEvent* event) {
    // A Space let go elsewhere presses nothing.
    spaceIsDown_ = false;
    // Switching to another program or opening a pop-up menu keeps the focus where it is.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        UserControl_LostFocus();
    }
    update();
    QWidget::focusOutEvent(event);
}

void OrvelBtn::leaveEvent(QEvent* event) {
    // While the capture holds, Qt reports no leave for the control; one arriving anyway
    // means the platform refused the grab or took it away, and this is the last word of
    // the pointer: handle it as a move to where the pointer went.
    if (captureWanted_ && PointerInside) {
        QPointF pos = mapFromGlobal(QCursor::pos().toPointF());
        if (QRectF(0, 0, width(), height()).contains(pos)) {
            pos = QPointF(-1, -1);
        }
        UserControl_MouseMove(buttonCode(QGuiApplication::mouseButtons()),
                              shiftCode(QGuiApplication::keyboardModifiers()),
                              static_cast<float>(pos.x()), static_cast<float>(pos.y()));
    }
    QWidget::leaveEvent(event);
}

void OrvelBtn::showEvent(QShowEvent* event) {
    Paint();
    QWidget::showEvent(event);
}

void OrvelBtn::resizeEvent(QResizeEvent* event) {
    Paint();
    QWidget::resizeEvent(event);
}

void OrvelBtn::changeEvent(QEvent* event) {
    // A new palette means new system colors: a repaint, as on a display-settings change.
    if (event->type() == QEvent::PaletteChange) {
        Paint();
    }
    QWidget::changeEvent(event);
}

}  // namespace tintora
