#include "gui/controls/FrameLayout.h"

#include <QEvent>

#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"
#include "gui/controls/Twips.h"

namespace tintora {

namespace {

// Draws a tool button's picture again for each new palette, so that its glyphs keep their
// contrast with the face when the desktop turns dark or light.
class PictureFollower : public QObject {
  public:
    PictureFollower(OrvelBtn* button, ToolPicture picture) : QObject(button), picture_(picture) {
        button->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            auto* button = static_cast<OrvelBtn*>(watched);
            button->setPicture(toolPicture(picture_, button->palette()));
        }
        return false;
    }

  private:
    ToolPicture picture_;
};

}  // namespace

void placeAt(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsRect(left, top, width, height));
}

OrvelBtn* makeToolButton(QWidget* parent, const char* name, int controlStyle, ToolPicture picture,
                         int left, int top) {
    auto* button = new OrvelBtn(parent);
    button->setObjectName(name);
    button->setControlStyle(controlStyle);
    button->setPicture(toolPicture(picture, button->palette()));
    new PictureFollower(button, picture);
    placeAt(button, left, top, 345, 345);
    return button;
}

}  // namespace tintora
