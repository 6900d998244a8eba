#include "gui/controls/FrameLayout.h"

#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/controls/Twips.h"

namespace tintora {

void placeAt(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsRect(left, top, width, height));
}

OrvelBtn* makeToolButton(QWidget* parent, const char* name, int controlStyle, ToolPicture picture,
                         int left, int top) {
    auto* button = new OrvelBtn(parent);
    button->setObjectName(name);
    button->setControlStyle(controlStyle);
    button->setPicture(toolPicture(picture));
    placeAt(button, left, top, 345, 345);
    return button;
}

}  // namespace tintora
