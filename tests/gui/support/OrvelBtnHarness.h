#pragma once

#include <QImage>
#include <QPalette>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <ostream>
#include <string>

#include "gui/controls/OrvelBtn.h"

namespace tintora::test {

// Distinct system colors, so a grabbed image tells the looks apart.
inline const QColor kFace(192, 192, 192);
inline const QColor kShadow(128, 128, 128);
inline const QColor kHighlight(255, 255, 255);

// A shown window holding one OrvelBtn (and a label beside it) whose events are logged.
// Pointer positions are in the window's coordinates and go through the window, so Qt
// picks the receiver as it does for a real pointer, the control's grab included.
class OrvelBtnHarness {
  public:
    explicit OrvelBtnHarness(int style = 0, bool value = false, QSize size = QSize(23, 23));

    OrvelBtn& button() { return *button_; }
    QWidget& window() { return host_; }
    QPoint inside() const;                               // the control's center
    QPoint outside() const;                              // over the label, inside the window
    QPoint farAway() const { return QPoint(-40, -30); }  // outside the window

    void move(QPoint at);
    // Presses and releases happen where the pointer is.
    void press(Qt::MouseButton button = Qt::LeftButton);
    void release(Qt::MouseButton button = Qt::LeftButton);

    // The log since the last call.
    QStringList takeEvents();
    // Pointer moves the label beside the control has received.
    int besideMoves() const { return besideMoves_; }
    QImage grab();
    // "raised", "sunken", "flat" or "mixed", from every pixel of the border ring.
    std::string look();

  private:
    QWidget host_;
    OrvelBtn* button_;
    QStringList events_;
    QPoint pointer_;
    int besideMoves_ = 0;
};

QPalette testPalette();
// The look the ring of an image shows, in the colors of testPalette().
std::string ringLook(const QImage& image);

}  // namespace tintora::test

// Readable failure messages for Qt strings.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
QT_END_NAMESPACE
