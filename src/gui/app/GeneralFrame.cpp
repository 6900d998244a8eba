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
      btnAbout_(makeToolButton(this, "BtnAbout", 0, ToolPicture::About, 1860, 240)) {}

}  // namespace tintora
