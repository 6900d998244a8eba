/*
 * Lays out the strip's menu button and its bold, gray "<< menu" label at fixed twip places written
 * in window coordinates.
 */
#include "gui/app/MenuStrip.h"

#include <QLabel>

#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/SystemColor.h"

namespace tintora {

MenuStrip::MenuStrip(QWidget* parent)
    : QWidget(parent), btnPopUpMenu_(new OrvelBtn(this)), label_(new QLabel("<< menu", this)) {
    // Places are the window's, relative to this area's corner.
    btnPopUpMenu_->setObjectName("BtnPopUpMenu");
    // Subtracting the strip's corner puts the button at (0, 30) and the label at (1680, 0).
    placeAt(btnPopUpMenu_, 2430 - kLeft, 3555 - kTop, 1635, 180);

    label_->setObjectName("LblMenu");
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    QPalette gray = label_->palette();
    gray.setColor(QPalette::WindowText, GrayTextOn(gray));
    label_->setPalette(gray);
    placeAt(label_, 4110 - kLeft, 3525 - kTop, 840, 270);
}

}  // namespace tintora
