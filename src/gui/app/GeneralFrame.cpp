/*
 * Builds the General box's five tool buttons and passes the Auto-Set and Always On Top toggles'
 * Change signals on as the box's own signals, so the window listens to the box rather than to the
 * buttons. The state getters and setters read and set those two buttons' values directly and keep
 * no copy of their own.
 */
#include "gui/app/GeneralFrame.h"

#include "gui/controls/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"
#include "gui/controls/Pictures.h"

namespace tintora {

GeneralFrame::GeneralFrame(QWidget* parent)
    : QGroupBox(tr("General"), parent),
      btnSaveSettings_(makeToolButton(this, "BtnSaveSettings", 0, ToolPicture::Save, 60, 240)),
      btnUndo_(makeToolButton(this, "BtnUndo", 0, ToolPicture::Undo, 420, 240)),
      checkAutoSet_(makeToolButton(this, "CheckAutoSet", 1, ToolPicture::AutoSet, 960, 240)),
      checkOnTop_(makeToolButton(this, "CheckOnTop", 1, ToolPicture::OnTop, 1320, 240)),
      btnAbout_(makeToolButton(this, "BtnAbout", 0, ToolPicture::About, 1860, 240)) {
    // Signal-to-signal connections: the box re-emits each toggle's Change with the same value.
    connect(checkAutoSet_, &OrvelBtn::Change, this, &GeneralFrame::autoSetChanged);
    connect(checkOnTop_, &OrvelBtn::Change, this, &GeneralFrame::onTopChanged);
}

bool GeneralFrame::autoSet() const {
    return checkAutoSet_->Value();
}

bool GeneralFrame::onTop() const {
    return checkOnTop_->Value();
}

void GeneralFrame::setAutoSet(bool on) {
    checkAutoSet_->setValue(on);
}

void GeneralFrame::setOnTop(bool on) {
    checkOnTop_->setValue(on);
}

}  // namespace tintora
