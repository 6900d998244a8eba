#include "gui/app/GeneralFrame.h"

#include "gui/app/FrameLayout.h"
#include "gui/controls/OrvelBtn.h"

namespace tintora {

GeneralFrame::GeneralFrame(QWidget* parent)
    : QGroupBox(tr("General"), parent),
      btnSaveSettings_(makeToolButton(this, "BtnSaveSettings", 0, 60, 240)),
      btnUndo_(makeToolButton(this, "BtnUndo", 0, 420, 240)),
      checkAutoSet_(makeToolButton(this, "CheckAutoSet", 1, 960, 240)),
      checkOnTop_(makeToolButton(this, "CheckOnTop", 1, 1320, 240)),
      btnAbout_(makeToolButton(this, "BtnAbout", 0, 1860, 240)) {}

}  // namespace tintora
