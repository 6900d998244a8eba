/*
 * Shows a frameless picture dialog with the program's version line on it and closes at the first
 * click or key. The constructor sets up the red background and the bold label, then Form_Load
 * sizes the dialog to its picture and places the label so that its right edge sits at a fixed x.
 * showEvent centers the dialog over its owner and paintEvent draws the picture over the red fill.
 * A click counts only when both the press and the release land on the picture outside the label.
 */
#include "gui/app/About.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/app/Version.h"
#include "gui/app/KeyCodes.h"
#include "gui/controls/AppFont.h"
#include "gui/controls/Pictures.h"
#include "gui/settings/SetOnTop.h"

namespace tintora {

namespace {

// Where the version line ends and starts, in the picture's pixels.
constexpr int kTitleRight = 260;
constexpr int kTitleTop = 166;

}  // namespace

About::About(QWidget* owner, bool onTop)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), lblTitle_(new QLabel("VerInfo", this)) {
    setObjectName("About");
    setFont(windowFont());
    // paintEvent fills the whole dialog with this Window color first, so red shows through any
    // transparent pixels of the picture.
    QPalette red = palette();
    red.setColor(QPalette::Window, QColor(255, 0, 0));
    setPalette(red);

    lblTitle_->setObjectName("LblTitle");
    QFont bold = windowFont();
    bold.setBold(true);
    lblTitle_->setFont(bold);
    lblTitle_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QPalette text = lblTitle_->palette();
    // The label's text takes the palette's ButtonText color.
    text.setColor(QPalette::WindowText, text.color(QPalette::ButtonText));
    lblTitle_->setPalette(text);
    // Without its own fill, the label lets the picture behind it show through.
    lblTitle_->setAutoFillBackground(false);
    Form_Load(onTop);
}

void About::Form_Load(bool onTop) {
    if (onTop)
        SetOnTop(this, true);
    picture_ = aboutPicture();
    // The device-independent size divides the pixel size by the pixel ratio: a 540×360 picture at
    // ratio 2 gives a 270×180 dialog.
    setFixedSize(picture_.deviceIndependentSize().toSize());
    lblTitle_->setText(QString::fromStdString(versionLine(programVersion())));
    // The label grows to the left: its right edge stays where it was placed.
    lblTitle_->adjustSize();
    // adjustSize must run first so the width is known: a label 90 wide goes to x = 260 − 90 = 170.
    lblTitle_->move(kTitleRight - lblTitle_->width(), kTitleTop);
}

void About::showEvent(QShowEvent* event) {
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    QDialog::showEvent(event);
}

void About::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    painter.drawPixmap(0, 0, picture_);
}

bool About::onPicture(const QPointF& at) const {
    // The version line has no click of its own: a click on it does nothing.
    return rect().contains(at.toPoint()) && childAt(at.toPoint()) != lblTitle_;
}

void About::mousePressEvent(QMouseEvent* event) {
    // Remembers whether the press began on the picture; mouseReleaseEvent needs it.
    pressed_ = onPicture(event->position());
    event->accept();
}

void About::mouseReleaseEvent(QMouseEvent* event) {
    // A press on the picture and a release on the label or off the dialog do not close it.
    const bool click = pressed_ && onPicture(event->position());
    pressed_ = false;
    event->accept();
    if (click)
        Form_Click();
}

void About::keyPressEvent(QKeyEvent* event) {
    event->accept();
    // Form_KeyDown ignores the code and the shift state, so every key closes the dialog.
    Form_KeyDown(virtualKeyCode(*event), shiftState(event->modifiers()));
}

void About::Form_Click() {
    accept();
}

void About::Form_KeyDown(int, int) {
    accept();
}

}  // namespace tintora
