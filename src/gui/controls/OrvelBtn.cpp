// Placeholder so the tree links; the real control replaces it.
#include "gui/controls/OrvelBtn.h"

namespace tintora {

OrvelBtn::OrvelBtn(QWidget* parent) : QWidget(parent) {}
void OrvelBtn::setValue(bool NewValue) {
    value_ = NewValue;
    emit Change(NewValue);
    update();
}
void OrvelBtn::setControlStyle(int NewStyle) {
    controlStyle_ = NewStyle;
}
void OrvelBtn::setBackColor(qint32 NewColor) {
    backColor_ = NewColor;
}
void OrvelBtn::setPicture(const QPixmap& NewPic) {
    picture_ = NewPic;
}

}  // namespace tintora
