#pragma once

#include <QPixmap>
#include <QWidget>

namespace tintora {

// The flat owner-drawn tool button used for every tool button and toggle of the main
// window. ControlStyle 0 is a push button raising Click, 1 a toggle holding Value and
// raising Change.
class OrvelBtn : public QWidget {
    Q_OBJECT
  public:
    explicit OrvelBtn(QWidget* parent = nullptr);

    bool Value() const { return value_; }
    void setValue(bool NewValue);
    int ControlStyle() const { return controlStyle_; }
    void setControlStyle(int NewStyle);
    qint32 BackColor() const { return backColor_; }
    void setBackColor(qint32 NewColor);
    QPixmap Picture() const { return picture_; }
    void setPicture(const QPixmap& NewPic);

  signals:
    void Click();
    void Change(bool NewValue);

  private:
    bool value_ = false;
    int controlStyle_ = 0;
    qint32 backColor_ = static_cast<qint32>(0x8000000F);
    QPixmap picture_;
};

}  // namespace tintora
